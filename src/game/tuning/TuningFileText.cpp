#include "game/tuning/TuningFileText.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "game/tuning/TuningFields.h"

namespace {

// A float as the shortest decimal that reads back as it; whole numbers without a decimal point.
std::string Number(float value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text - 1, value);
    if (ec != std::errc{}) return nlohmann::json(static_cast<double>(value)).dump();
    *end = '\0';
    const double shortest = std::strtod(text, nullptr);
    const auto whole = static_cast<long long>(shortest);
    if (static_cast<double>(whole) == shortest) return std::to_string(whole);
    return nlohmann::json(shortest).dump();
}

std::string Value(const TuningField& field) {
    if (auto* number = std::get_if<float*>(&field.value)) return Number(**number);
    if (auto* integer = std::get_if<int32_t*>(&field.value)) return std::to_string(**integer);
    const engine::Vector3& v = **std::get_if<engine::Vector3*>(&field.value);
    // Vectors stay on one line. Built by appending (GCC 12 warns falsely on a chain of + here).
    std::string text = "[";
    text += Number(v.x);
    text += ", ";
    text += Number(v.y);
    text += ", ";
    text += Number(v.z);
    text += "]";
    return text;
}

void WriteGroup(const TuningGroup& group, int depth, std::string& out) {
    const std::string indent(static_cast<size_t>(2 * (depth + 1)), ' ');
    out += "{\n";
    const size_t count = group.fields.size() + group.groups.size();
    size_t written = 0;
    auto key = [&](std::string_view name) {
        out += indent;
        out += nlohmann::json(std::string(name)).dump();
        out += ": ";
    };
    auto next = [&] { out += ++written < count ? ",\n" : "\n"; };
    for (const TuningField& f : group.fields) {
        key(f.key);
        out += Value(f);
        next();
    }
    for (const TuningGroup& g : group.groups) {
        key(g.key);
        WriteGroup(g, depth + 1, out);
        next();
    }
    out += std::string(static_cast<size_t>(2 * depth), ' ') + "}";
}

}  // namespace

std::string TuningFileText(const Tuning& tuning) {
    Tuning copy = tuning;  // the table points into a record it may write; this one is only read
    std::string text;
    WriteGroup(TuningTable(copy), 0, text);
    return text + "\n";
}
