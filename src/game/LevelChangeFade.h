#pragma once
// What covers the screen over level changes: the shader fade when the renderer draws its shader (the game's own
// choice), or the one named, whatever the renderer (a replay covers as the recorded run did, so that its levels
// arrive on the same frames).
enum class LevelChangeFade { ByRenderer, Shader, Tween };
