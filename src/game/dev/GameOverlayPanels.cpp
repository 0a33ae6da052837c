// The development overlay's panels, drawn with Dear ImGui inside the overlay's frame: one window with what to draw,
// the live tuning and the slider panel's shared floats. Values are read from and written through the models only.
#include <imgui.h>

#include <cfloat>
#include <cmath>

#include "engine/log/Log.h"
#include "game/LevelCatalog.h"
#include "game/dev/GameOverlay.h"

namespace {

// Applied with ImGuiCond_FirstUseEver, so this is only a starting place: a window that has been
// dragged stays where it was put.
const ImVec2 kWindowPos{8, 8};
constexpr float kWindowWidth = 400;
constexpr float kTuningHeight = 300;  // the tuning rows scroll inside this
constexpr float kValueWidth = 90;
constexpr float kTagWidth = 92;  // the moment's column, before the key

// The legend and the rows' tags share these colours, so a row can be matched to its moment by
// colour alone. White is reached only by a value outside the enum.
ImVec4 MomentColor(TuningMoment moment) {
    switch (moment) {
        case TuningMoment::Now: return {0.45f, 0.9f, 0.45f, 1};
        case TuningMoment::NextLeap: return {0.5f, 0.8f, 1.0f, 1};
        case TuningMoment::NextLevel: return {1.0f, 0.8f, 0.35f, 1};
        case TuningMoment::NextStart: return {1.0f, 0.5f, 0.45f, 1};
    }
    return {1, 1, 1, 1};
}

void MomentTag(TuningMoment moment) {
    // The name is a string_view, which need not end in a zero, so its length goes in as the
    // precision of %.*s, which must be an int.
    ImGui::TextColored(MomentColor(moment), "[%.*s]", static_cast<int>(TuningMomentName(moment).size()),
                       TuningMomentName(moment).data());
}

// The key after its group: "aimingSpeed_per_screen".
std::string_view KeyOf(const TuningRow& row) { return std::string_view(row.path).substr(row.group.size() + 1); }

// Drag speed: about a hundredth of the value per pixel, so that small and large values both tune finely.
float DragSpeed(double value) { return static_cast<float>(std::max(std::abs(value), 0.1) * 0.01); }

}  // namespace

void GameOverlay::DrawPanels() {
    ImGui::SetNextWindowPos(kWindowPos, ImGuiCond_FirstUseEver);
    // As tall as what is open, so that the race shows below a folded panel.
    ImGui::SetNextWindowSizeConstraints(ImVec2(kWindowWidth, 0), ImVec2(kWindowWidth, FLT_MAX));
    if (ImGui::Begin("Development (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        DrawLayers();
        DrawTuning();
        DrawSharedFloats();
    }
    // ImGui wants End for each Begin, also when Begin returns false for a folded window, so this
    // stays outside the if.
    ImGui::End();
}

void GameOverlay::DrawLayers() {
    if (!ImGui::CollapsingHeader("Debug drawing", ImGuiTreeNodeFlags_DefaultOpen)) return;
    OverlayLayers& l = lines_.layers;
    ImGui::Checkbox("Gizmo aids", &l.gizmos);
    ImGui::SameLine();
    ImGui::Checkbox("Colliders", &l.colliders);
    ImGui::Checkbox("Contacts", &l.contacts);
    ImGui::SameLine();
    ImGui::Checkbox("Probe arcs", &l.probeArcs);
    // An unset callback converts to false; the box is then greyed out and the call below is
    // skipped.
    const bool wired = static_cast<bool>(options_.showTrajectoryDrawings);
    ImGui::BeginDisabled(!wired);
    if (ImGui::Checkbox("Trajectory drawings", &trajectoryDrawings_) && wired)
        options_.showTrajectoryDrawings(trajectoryDrawings_);
    ImGui::EndDisabled();
    if (!wired) {
        ImGui::SameLine();
        ImGui::TextDisabled("(not wired)");
    }
    ImGui::TextDisabled("%d lines", lineCount_);
}

void GameOverlay::DrawTuning() {
    // ImGuiCond_Once opens the header the first time only, so that it can still be folded by hand
    // afterwards.
    if (options_.tuningOpen) ImGui::SetNextItemOpen(true, ImGuiCond_Once);
    if (!ImGui::CollapsingHeader("Tuning")) return;
    ImGui::TextUnformatted("A change takes effect:");
    for (TuningMoment m : {TuningMoment::Now, TuningMoment::NextLeap, TuningMoment::NextLevel, TuningMoment::NextStart}) {
        if (m != TuningMoment::Now) ImGui::SameLine();
        MomentTag(m);
    }
    if (ImGui::Button("Save to tuning.json")) {
        const auto path = AssetsFolder() / "tuning.json";
        std::string error;
        // Either outcome leaves its text in saveStatus_, which stays under the button until the
        // next press. It is drawn through "%s" because a path or a message may hold percent signs.
        if (tuning_.Save(path, error)) {
            saveStatus_ = "saved to " + path.string();
            engine::Log::Info("tuning {}", saveStatus_);
        } else {
            saveStatus_ = error;
            engine::Log::Error("tuning not saved: {}", error);
        }
    }
    if (!saveStatus_.empty()) ImGui::TextWrapped("%s", saveStatus_.c_str());

    ImGui::BeginChild("rows", ImVec2(0, kTuningHeight), true);
    std::string_view openSection, shownGroup;
    bool sectionOpen = false;
    // Rows of one group follow each other, so comparing a row with the one before is enough to
    // know when a new section or subheading starts. For "ragdoll/hips" the slash is at 7 and the
    // section is "ragdoll"; "aiming" has no slash, and substr then takes all of it.
    for (const TuningRow& row : tuning_.rows()) {
        const std::string_view group = row.group;
        const std::string_view section = group.substr(0, group.find('/'));
        if (section != openSection) {
            // Only a TreeNode that returned true has pushed onto ImGui's stack, so only an open
            // section is popped; the last one is popped after the loop.
            if (sectionOpen) ImGui::TreePop();
            openSection = section;
            // Rows that sit directly in the section have group equal to section, so starting from
            // it gives them no subheading.
            shownGroup = section;
            // Of the sections, only the one holding the first row is opened at the start.
            if (options_.tuningOpen && &row == &tuning_.rows().front()) ImGui::SetNextItemOpen(true, ImGuiCond_Once);
            sectionOpen = ImGui::TreeNode(std::string(section).c_str());
        }
        if (!sectionOpen) continue;
        if (group != shownGroup) {
            shownGroup = group;
            // Drops the section and its slash: "ragdoll/hips" loses 8 characters and shows as
            // "hips".
            ImGui::TextDisabled("%s", std::string(group.substr(section.size() + 1)).c_str());
        }
        DrawTuningRow(row);
    }
    if (sectionOpen) ImGui::TreePop();
    ImGui::EndChild();
}

void GameOverlay::DrawTuningRow(const TuningRow& row) {
    const TuningField& f = row.field;
    // The value widgets all carry the hidden label "##v"; the path on the ID stack is what keeps
    // one row's drag from acting on another.
    ImGui::PushID(row.path.c_str());
    ImGui::SetNextItemWidth(kValueWidth * (std::holds_alternative<engine::Vector3*>(f.value) ? 1.6f : 1.0f));
    constexpr ImGuiSliderFlags kClamp = ImGuiSliderFlags_AlwaysClamp;
    const float lo = static_cast<float>(f.lo), hi = static_cast<float>(f.hi);
    if (auto* number = std::get_if<float*>(&f.value)) {
        // ImGui edits a copy, and the model alone writes the record, so that range and
        // announcement are not bypassed. DragSpeed gives 0.5 per pixel at a value of 50, and 0.001
        // at 0.02, where the floor of 0.1 applies and lets a value of zero be dragged too.
        float v = **number;
        if (ImGui::DragFloat("##v", &v, DragSpeed(v), lo, hi, "%.4g", kClamp)) tuning_.SetNumber(row, v);
    } else if (auto* integer = std::get_if<int32_t*>(&f.value)) {
        int v = **integer;
        // At 0.2 per pixel, five pixels of drag make one whole step.
        if (ImGui::DragInt("##v", &v, 0.2f, static_cast<int>(f.lo), static_cast<int>(f.hi), "%d", kClamp))
            tuning_.SetNumber(row, v);
    } else if (auto* vector = std::get_if<engine::Vector3*>(&f.value)) {
        engine::Vector3 v = **vector;
        // DragFloat3 reads and writes three floats in a row from &v.x, and the one range holds for
        // each component. The speed comes from a third of the length: (3, 4, 0) has length 5 and
        // moves about 0.017 per pixel.
        if (ImGui::DragFloat3("##v", &v.x, DragSpeed(glm::length(v) / 3), lo, hi, "%.3g", kClamp))
            tuning_.SetVector(row, v);
    }
    ImGui::SameLine();
    // The key is placed from the tag's start, not its end, so keys line up whether the tag says
    // "now" or "next level". Vector rows have a wider value and so start their own column further
    // right.
    const float tagAt = ImGui::GetCursorPosX();
    MomentTag(row.moment);
    ImGui::SameLine(tagAt + kTagWidth);
    const std::string_view key = KeyOf(row);
    ImGui::TextUnformatted(key.data(), key.data() + key.size());
    ImGui::PopID();
}

void GameOverlay::DrawSharedFloats() {
    if (!ImGui::CollapsingHeader("Slider panel floats")) return;
    for (SharedFloatHook* hook : {&options_.material, &options_.zDelta}) {
        ImGui::PushID(hook->label);
        Korvane::FloatVariable* variable = hook->variable;
        // Without a variable the slider shows the low end of its range, greyed out, and the null
        // check after SliderFloat keeps SetValue from being reached.
        float v = variable ? variable->Value() : hook->min;
        ImGui::BeginDisabled(variable == nullptr);
        ImGui::SetNextItemWidth(kValueWidth * 1.6f);
        if (ImGui::SliderFloat(hook->label, &v, hook->min, hook->max, "%.3f") && variable) variable->SetValue(v);
        ImGui::EndDisabled();
        if (!variable) {
            ImGui::SameLine();
            ImGui::TextDisabled("(not wired)");
        }
        ImGui::PopID();
    }
}
