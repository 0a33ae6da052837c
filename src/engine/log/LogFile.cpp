/*
 * Moves the last run's log aside, opens a fresh file and wraps it in a sink that stops at a byte
 * cap. The sink owns the file handle, and base_sink's mutex guards its count and flag.
 */
#include "engine/log/LogFile.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/base_sink.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

class CappedFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    CappedFileSink(std::FILE* file, size_t maxBytes) : file_(file), maxBytes_(maxBytes) {}
    ~CappedFileSink() override {
        if (file_) std::fclose(file_);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        // Once full, even a line short enough to fit is dropped, so the file has no gaps before
        // its closing notice.
        if (full_) return;
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        // Lines are written whole or not at all: with a cap of 100 and 90 written, 10 bytes fit
        // but 11 do not. The notice itself is not counted and may go past the cap.
        if (written_ + line.size() > maxBytes_) {
            full_ = true;
            const char kLast[] = "[the log file is full; later lines of this run go to the terminal only]\n";
            std::fwrite(kLast, 1, sizeof kLast - 1, file_);
            std::fflush(file_);
            return;
        }
        written_ += std::fwrite(line.data(), 1, line.size(), file_);
    }
    void flush_() override { std::fflush(file_); }

private:
    std::FILE* file_;
    size_t maxBytes_;
    size_t written_ = 0;
    bool full_ = false;
};

}  // namespace

std::shared_ptr<spdlog::sinks::sink> OpenLogFileSink(const std::filesystem::path& folder, std::string& outError,
                                                     size_t maxBytes) {
    const std::filesystem::path current = folder / kLogFileName;
    std::error_code ec;
    if (std::filesystem::is_regular_file(current, ec)) {
        std::filesystem::rename(current, folder / kPreviousLogFileName, ec);
        // Stops here because opening the file for writing would erase the log that could not be
        // moved.
        if (ec) {
            outError = "cannot keep the last run's log as '" + (folder / kPreviousLogFileName).string() +
                       "': " + ec.message();
            return nullptr;
        }
    }
    std::FILE* file = std::fopen(current.c_str(), "we");
    if (!file) {
        outError = "cannot write the log file '" + current.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    return std::make_shared<CappedFileSink>(file, maxBytes);
}

}  // namespace engine
