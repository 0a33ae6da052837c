#pragma once
// What the tuning panel edits: the running game's tuning record as a flat list of rows, one per key of the tuning
// file (TuningFields.cpp), each with its path, its accepted range and the moment a change takes effect. A change is
// kept inside the key's range and then announced with the record as it was before, so that whoever applies it to the
// running game can see what moved. The panel's ImGui drawing reads and writes only through this.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/dev/TuningMoment.h"
#include "game/tuning/Tuning.h"
#include "game/tuning/TuningFields.h"

struct TuningRow {
    std::string path;   // "aiming/aimingSpeed_per_screen"
    std::string group;  // "aiming", "ragdoll/hips": the rows of one group follow each other
    TuningField field;  // points into the live record
    TuningMoment moment = TuningMoment::NextStart;
};

class TuningPanelModel {
public:
    using Changed = std::function<void(const TuningRow& row, const Tuning& before)>;

    // `live` must outlive the model.
    TuningPanelModel(Tuning& live, Changed onChanged);

    const std::vector<TuningRow>& rows() const { return rows_; }
    // The row of a path; null when there is none.
    const TuningRow* Find(std::string_view path) const;
    const Tuning& live() const { return live_; }

    // Sets a number (a float, or an integer rounded to the nearest) or a vector, kept inside the row's range; a
    // value that does not change the record announces nothing. False for a row of another kind.
    bool SetNumber(const TuningRow& row, double value);
    bool SetVector(const TuningRow& row, engine::Vector3 value);

    // Writes the live record as the tuning file at `path` (durably: the old file or the new one, never a mix).
    // False with a message naming the file and the reason.
    bool Save(const std::filesystem::path& path, std::string& error) const;

private:
    double Kept(const TuningRow& row, double value) const;

    Tuning& live_;
    Changed onChanged_;
    std::vector<TuningRow> rows_;
};
