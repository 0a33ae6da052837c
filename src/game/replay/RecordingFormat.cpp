/*
 * Turns key, button, axis and touch phase enums into the names a recording uses, and back. Each
 * enum has one table indexed by its value, so writing a name is a lookup by index and reading one
 * is a search through the same table. The two directions cannot drift apart, as long as each table
 * keeps its enum's order.
 */
#include "game/replay/RecordingFormat.h"

#include <iterator>

namespace recording_format {

namespace {

// Names by the enums' order, None first where there is one.
constexpr const char* kKeys[] = {"None", "Space", "Escape", "Return", "Left", "Right", "Up", "Down",
                                 "A",    "D",     "S",      "W",      "R",    "P",     "F11", "F12"};
constexpr const char* kButtons[] = {"None",          "South",     "East",       "West",     "North",
                                    "Back",          "Start",     "LeftShoulder", "RightShoulder", "LeftStick",
                                    "RightStick",    "DpadUp",    "DpadDown",   "DpadLeft", "DpadRight"};
constexpr const char* kAxes[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
constexpr const char* kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};

// These catch a name missing from a table or one too many, not two names swapped: the order has to
// be kept by hand.
static_assert(std::size(kKeys) == static_cast<size_t>(engine::KeyCode::Count));
static_assert(std::size(kButtons) == static_cast<size_t>(engine::GamepadButton::Count));
static_assert(std::size(kAxes) == static_cast<size_t>(engine::GamepadAxis::Count));
// Counted from the last phase, Canceled, which is index 4 of five names.
static_assert(std::size(kPhases) == static_cast<size_t>(engine::TouchPhase::Canceled) + 1);

template <class Enum, size_t N>
const char* NameIn(const char* const (&names)[N], Enum value) {
    // A negative value becomes a huge index here, so it ends as "?" too, which no table holds and
    // no search finds.
    const auto index = static_cast<size_t>(value);
    return index < N ? names[index] : "?";
}

// `first` skips None: a recording never names it.
template <class Enum, size_t N>
std::optional<Enum> FindIn(const char* const (&names)[N], std::string_view name, size_t first) {
    // Starting at 1, the text "None" gives nullopt like any unknown name; axes and phases have no
    // None and start at 0.
    for (size_t i = first; i < N; ++i)
        if (name == names[i]) return static_cast<Enum>(i);
    return std::nullopt;
}

}  // namespace

const char* KeyName(engine::KeyCode key) { return NameIn(kKeys, key); }
std::optional<engine::KeyCode> KeyFromName(std::string_view name) { return FindIn<engine::KeyCode>(kKeys, name, 1); }
const char* ButtonName(engine::GamepadButton button) { return NameIn(kButtons, button); }
std::optional<engine::GamepadButton> ButtonFromName(std::string_view name) {
    return FindIn<engine::GamepadButton>(kButtons, name, 1);
}
const char* AxisName(engine::GamepadAxis axis) { return NameIn(kAxes, axis); }
std::optional<engine::GamepadAxis> AxisFromName(std::string_view name) {
    return FindIn<engine::GamepadAxis>(kAxes, name, 0);
}
const char* PhaseName(engine::TouchPhase phase) { return NameIn(kPhases, phase); }
std::optional<engine::TouchPhase> PhaseFromName(std::string_view name) {
    return FindIn<engine::TouchPhase>(kPhases, name, 0);
}

}  // namespace recording_format
