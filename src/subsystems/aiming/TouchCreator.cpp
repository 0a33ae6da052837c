/*
 * Sets the members of a touch record by name through a table of small functions. SetField finds
 * the entry and passes both numbers on; the entry converts what it needs, calls the matching
 * setter and decides the result.
 */
#include "subsystems/aiming/TouchCreator.h"

const std::map<std::string, bool (*)(TouchCreator&, float, float)>& TouchCreator::fields() {
    // The lambdas capture nothing, so they can be stored as plain function pointers; the record
    // comes in as their first argument.
    static const std::map<std::string, bool (*)(TouchCreator&, float, float)> table = {
        {"deltaTime", [](TouchCreator& t, float x, float) { t.SetDeltaTime(x); return true; }},
        {"tapCount", [](TouchCreator& t, float x, float) { t.SetTapCount(static_cast<int>(x)); return true; }},
        {"phase", [](TouchCreator& t, float x, float) {
             // Only the five phases the platform knows.
             if (!(x >= 0 && x <= static_cast<float>(engine::TouchPhase::Canceled))) return false;
             // The negated test above also turns NaN away before this conversion to int, which
             // drops fractions: 2.7 becomes phase 2.
             t.SetPhase(static_cast<engine::TouchPhase>(static_cast<int>(x)));
             return true;
         }},
        {"deltaPosition", [](TouchCreator& t, float x, float y) { t.SetDeltaPosition({x, y}); return true; }},
        {"fingerId", [](TouchCreator& t, float x, float) { t.SetFingerId(static_cast<int>(x)); return true; }},
        {"position", [](TouchCreator& t, float x, float y) { t.SetPosition({x, y}); return true; }},
        {"rawPosition", [](TouchCreator& t, float x, float y) { t.SetRawPosition({x, y}); return true; }},
    };
    return table;
}

bool TouchCreator::SetField(const std::string& name, float x, float y) {
    const auto& table = fields();
    const auto it = table.find(name);
    if (it == table.end()) return false;
    return it->second(*this, x, y);
}
