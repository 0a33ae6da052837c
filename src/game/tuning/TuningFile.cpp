/*
 * Fills a tuning record from JSON text, starting at the built-in values and overwriting a member
 * only when its key is present and its value is accepted. GameTuning picks the path,
 * LoadTuningFile gets the text, ParseTuningFile parses it, and ReadGroup walks the JSON alongside
 * the field tree, whose pointers lead into the result. Errors collect in the result, and
 * GameTuning logs them.
 */
#include "game/tuning/TuningFile.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "game/AssetsFolder.h"
#include "game/level/DataFileText.h"
#include "game/level/JsonFieldReader.h"
#include "game/level/JsonText.h"
#include "game/tuning/TuningFields.h"

namespace {

using nlohmann::json;

void ReadField(JsonFieldReader& r, const json& value, const std::string& path, const TuningField& field) {
    if (auto* number = std::get_if<float*>(&field.value)) {
        if (auto v = r.Number(value, path, field.lo, field.hi, field.loOpen)) **number = static_cast<float>(*v);
    } else if (auto* integer = std::get_if<int32_t*>(&field.value)) {
        // The bounds are stored as doubles and the casts drop any fraction, so a lo of 0.5 would
        // become 0; loOpen plays no part for integers.
        if (auto v = r.Integer(value, path, static_cast<int64_t>(field.lo), static_cast<int64_t>(field.hi)))
            **integer = *v;
    } else if (auto* vector = std::get_if<engine::Vector3*>(&field.value)) {
        if (auto v = r.Vector(value, path, field.lo, field.hi, field.loOpen)) **vector = *v;
    }
}

// Keys left out keep the values the record already has.
void ReadGroup(JsonFieldReader& r, const json& j, const std::string& path, const TuningGroup& group) {
    // Subgroup keys are listed too, or the object check would report them as unknown.
    std::vector<std::string_view> known;
    for (const TuningField& f : group.fields) known.push_back(f.key);
    for (const TuningGroup& g : group.groups) known.push_back(g.key);
    if (!r.Object(j, path, std::span<const std::string_view>(known))) return;
    for (const TuningField& f : group.fields)
        if (const json* value = JsonFieldReader::Optional(j, f.key))
            ReadField(r, *value, JsonPointerChild(path, f.key), f);
    for (const TuningGroup& g : group.groups)
        if (const json* value = JsonFieldReader::Optional(j, g.key))
            ReadGroup(r, *value, JsonPointerChild(path, g.key), g);
}

}  // namespace

TuningLoadResult ParseTuningFile(std::string_view text, std::string_view fileName) {
    TuningLoadResult result;
    JsonFieldReader reader(fileName, result.errors);
    const std::optional<json> root = ParseDataFileJson(text, kMaxTuningFileBytes, reader);
    // The table points into this result's record, so the walk has to finish before result is
    // returned.
    if (root) ReadGroup(reader, *root, "", TuningTable(result.tuning));
    return result;
}

TuningLoadResult LoadTuningFile(const std::filesystem::path& path) {
    const DataFileText file = ReadDataFileText(path, kMaxTuningFileBytes);
    if (file.text) return ParseTuningFile(*file.text, path.string());
    TuningLoadResult result;
    result.missing = file.missing;
    JsonFieldReader(path.string(), result.errors).Error("", file.reason);
    return result;
}

bool IsTuningFileName(const std::filesystem::path& path) { return path.filename() == "tuning.json"; }

const Tuning& GameTuning() {
    static std::optional<std::filesystem::path> readFrom;
    static Tuning tuning;
    const std::filesystem::path path = AssetsFolder() / "tuning.json";
    if (readFrom == path) return tuning;
    TuningLoadResult result = LoadTuningFile(path);
    // Remembered even when the load failed, so a missing or faulty file is reported once and not
    // at every call.
    readFrom = path;
    tuning = result.tuning;
    // Returns before the loop below, since the missing file also left a line in errors and would
    // be reported twice.
    if (result.missing) {
        engine::Log::Warning("{}: no tuning file; playing with the built-in tuning", path.string());
        return tuning;
    }
    for (const std::string& error : result.errors) engine::Log::Error("{}", error);
    if (!result.ok()) engine::Log::Warning("{}: the values in error keep their built-in tuning", path.string());
    return tuning;
}
