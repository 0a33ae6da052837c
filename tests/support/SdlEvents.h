#pragma once
// The keyboard and window events SDL would send, made by hand, and a way to put one on SDL's queue, for the tests of
// what reads SDL's events (the SDL input back end, the application, the window's pause, the overlay's keys).
#include <SDL.h>

namespace test_support {

// `type` is SDL_KEYDOWN or SDL_KEYUP; `repeat` marks a key held down, as SDL's auto-repeat sends it.
inline SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// `what` is one of SDL_WINDOWEVENT_*: focus lost or gained, hidden, shown, minimised, restored, close.
inline SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

inline void Push(SDL_Event e) { SDL_PushEvent(&e); }

}  // namespace test_support
