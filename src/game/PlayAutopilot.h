#pragma once
// `tileleap play --headless --autoplay`: the simulator's autopilot plays the game on for as many frames as asked,
// going on to the next level after a win and retrying after a loss, so that progress is played and saved as a
// player's would be (the crash-safety trial kills such runs at random moments). Asked to play one level only, it
// leaves the level's end panel showing instead (a picture of it, a run that ends there).
#include <functional>

class GameScene;
namespace engine {
class HeadlessApp;
}

// Runs `frames` frames of 1/60 s with the autopilot on the player's racer of every level that arrives; `done`, when
// given, is asked after every frame and ends the run early (a recorded race ends with its result).
void RunAutoplay(GameScene& game, engine::HeadlessApp& app, int frames, bool playOn = true,
                 const std::function<bool()>& done = {});
