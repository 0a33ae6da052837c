/*
 * Flattens the nested tuning table into rows once, then edits the live record through the pointers
 * those rows hold. A setter bounds the value with Kept, compares it with the stored one, writes it
 * and only then calls the listener. The row list is not changed after construction, so a pointer
 * from Find stays good as long as the model does.
 */
#include "game/dev/TuningPanelModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/settings/DurableFile.h"
#include "game/tuning/TuningFileText.h"

namespace {

// A group's own fields go out before its subgroups. That keeps the rows of a group together, which
// the panel relies on for its headings.
void Flatten(const TuningGroup& group, const std::string& path, std::vector<TuningRow>& out) {
    for (const TuningField& f : group.fields)
        out.push_back({path + "/" + std::string(f.key), path, f, TuningMomentOf(path + "/" + std::string(f.key))});
    for (const TuningGroup& g : group.groups)
        Flatten(g, path.empty() ? std::string(g.key) : path + "/" + std::string(g.key), out);
}

}  // namespace

TuningPanelModel::TuningPanelModel(Tuning& live, Changed onChanged) : live_(live), onChanged_(std::move(onChanged)) {
    const TuningGroup table = TuningTable(live_);
    for (const TuningGroup& section : table.groups) Flatten(section, std::string(section.key), rows_);
}

const TuningRow* TuningPanelModel::Find(std::string_view path) const {
    for (const TuningRow& row : rows_)
        if (row.path == path) return &row;
    return nullptr;
}

// With a range open at 0, an input of -3 is clamped to 0 and then raised to the smallest positive
// float, about 1.4e-45. The step is taken in float because the next double would round back to 0
// when stored.
double TuningPanelModel::Kept(const TuningRow& row, double value) const {
    const TuningField& f = row.field;
    // NaN has to go before the clamp, which would let it through. Infinities are caught here too,
    // so even a positive one lands on the low end.
    if (!std::isfinite(value)) value = f.lo;
    value = std::clamp(value, f.lo, f.hi);
    // A range open at its low end must stay above it: the nearest float above.
    if (f.loOpen && value <= f.lo) value = std::nextafter(static_cast<float>(f.lo), std::numeric_limits<float>::max());
    return value;
}

bool TuningPanelModel::SetNumber(const TuningRow& row, double value) {
    // Copied before the write, because the listener is handed the whole record as it was.
    const Tuning before = live_;
    if (auto* number = std::get_if<float*>(&row.field.value)) {
        const auto kept = static_cast<float>(Kept(row, value));
        // The comparison uses the bounded value, so dragging on past the end of a range announces
        // nothing.
        if (**number == kept) return true;
        **number = kept;
    } else if (auto* integer = std::get_if<int32_t*>(&row.field.value)) {
        // Rounded before the range is applied: 2.5 becomes 3, since std::round takes halves away
        // from zero.
        const auto kept = static_cast<int32_t>(std::lround(Kept(row, std::round(value))));
        if (**integer == kept) return true;
        **integer = kept;
    } else {
        return false;
    }
    if (onChanged_) onChanged_(row, before);
    return true;
}

bool TuningPanelModel::SetVector(const TuningRow& row, engine::Vector3 value) {
    auto* vector = std::get_if<engine::Vector3*>(&row.field.value);
    if (!vector) return false;
    const Tuning before = live_;
    engine::Vector3 kept;
    // Each component is bounded on its own, so a vector that leaves the range can change direction
    // as well as length.
    for (int i = 0; i < 3; ++i) kept[i] = static_cast<float>(Kept(row, value[i]));
    if (**vector == kept) return true;
    **vector = kept;
    if (onChanged_) onChanged_(row, before);
    return true;
}

bool TuningPanelModel::Save(const std::filesystem::path& path, std::string& error) const {
    std::filesystem::path temp = path;
    temp += ".saving";
    // The temporary file gets the full name plus the ending, "tuning.json.saving", and so lies in
    // the same folder as its target.
    const engine::durable::FileResult result = engine::durable::ReplaceDurably(path, temp, TuningFileText(live_));
    if (result.ok) return true;
    error = result.error.empty() ? path.string() + ": could not be written" : result.error;
    return false;
}
