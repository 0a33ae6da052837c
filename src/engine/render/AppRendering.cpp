#include "engine/render/AppRendering.h"

#include <ctime>
#include <system_error>

#include "engine/app/ScreenshotFiles.h"
#include "engine/app/SdlApplication.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// Where the picture of a press now goes. The folder is chosen at each press: the player may make a pictures folder
// while the game runs. The data folder's screenshots/ is made the first time; a folder that cannot be made is
// reported when the picture cannot be written there.
fs::path NextPicture(const fs::path& dataFolder) {
    const fs::path folder = ChooseScreenshotFolder(ThisMachinesPictureFolders(dataFolder), IsFolder);
    std::error_code error;
    fs::create_directories(folder, error);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return NextScreenshotPath(folder, local, Exists);
}

}  // namespace

void ConnectToApplication(RenderSystem& render, SdlApplication& app, Engine& engine, fs::path dataFolder) {
    render.AttachToEngine(
        engine, [&app](int& w, int& h) { app.GetDrawableSize(w, h); }, [&app] { app.SwapBuffers(); });
    app.onScreenshotKey = [&render, dataFolder = std::move(dataFolder)] {
        render.RequestScreenshot(NextPicture(dataFolder).string());
    };
}

}  // namespace engine
