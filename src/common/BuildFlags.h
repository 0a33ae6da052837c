#pragma once
// What kind of build is running. A development build (the CMake option TILELEAP_DEVELOPMENT_BUILD) keeps developer
// aids such as the debug-draw overlay; a release build drops them. There is no scene editor: isEditor is always false,
// so editor debug drawing only happens through the overlay, and only while a development build has it switched on.
#include <optional>

namespace Korvane {

class BuildFlags {
public:
    static constexpr bool isEditor = false;

    static bool isDevelopmentBuild();
    // Tests check both kinds of build in one binary; nullopt goes back to the compiled-in value.
    static void OverrideDevelopmentBuild(std::optional<bool> value);

    // The debug-draw overlay: on only when asked for and the build is a development build.
    static bool debugDrawOverlay();
    static void SetDebugDrawOverlay(bool on);

private:
    static inline std::optional<bool> developmentOverride_;
    static inline bool overlayRequested_ = false;
};

}  // namespace Korvane
