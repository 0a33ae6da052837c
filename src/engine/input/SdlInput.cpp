/*
 * Collects SDL events as they arrive and turns them into one InputFrame at each Poll. HandleEvent
 * converts positions to bottom-left pixels and sends mouse, finger and key events to the pointer,
 * the finger table and the key latches; event types its switch does not name go to the gamepads.
 * Mouse and fingers share the one pointer through owner_: whichever presses first keeps it until
 * it lifts or CancelEverything runs. Poll resets as it reads, zeroing the press counts and freeing
 * finished finger slots, so a second call in the same frame would report different values.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

namespace engine {

// Both Enter keys map to Return and so share one latch: letting go of either releases it. None
// makes HandleEvent drop the key.
KeyCode KeyCodeFromSdl(int32_t sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_a: return KeyCode::A;
        case SDLK_d: return KeyCode::D;
        case SDLK_s: return KeyCode::S;
        case SDLK_w: return KeyCode::W;
        case SDLK_r: return KeyCode::R;
        case SDLK_p: return KeyCode::P;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_F12: return KeyCode::F12;
        default: return KeyCode::None;
    }
}

void SdlInput::Pointer::Press() {
    // Ignoring a press while held, and a release while not, keeps the two strictly alternating, so
    // the counts never differ by more than one press still held.
    if (held) return;
    held = true;
    ++presses;
}

void SdlInput::Pointer::Release() {
    if (!held) return;
    held = false;
    ++releases;
}

// Only the counts are reset; held carries over. A press before one poll and its release before the
// next give held with 1 press, then not held with 0 presses and 1 release.
void SdlInput::Pointer::Report(InputFrame& frame) {
    frame.pointerHeld = held;
    frame.pointerPresses = presses;
    frame.pointerReleases = releases;
    presses = releases = 0;
}

void SdlInput::SetScreenSize(Vector2 drawablePixels) {
    // A zero or negative size keeps the last good one, so screen_ stays positive and MouseToPixels
    // can divide by it when window_ is unset.
    if (drawablePixels.x > 0 && drawablePixels.y > 0) screen_ = drawablePixels;
}

void SdlInput::SetWindowSize(Vector2 windowCoordinates) { window_ = windowCoordinates; }

// With a 400x800 window and an 800x1600 drawable, the mouse at (100, 200) scales to (200, 400),
// and the flip gives (200, 1200).
Vector2 SdlInput::MouseToPixels(float x, float y) const {
    const Vector2 window = (window_.x > 0 && window_.y > 0) ? window_ : screen_;
    const float px = x * screen_.x / window.x;
    const float py = y * screen_.y / window.y;
    return {px, screen_.y - py};
}

// SDL gives touches as fractions of the window, so window_ plays no part: (0.5, 0.25) on 540x960
// becomes (270, 720).
Vector2 SdlInput::TouchToPixels(float x, float y) const { return {x * screen_.x, (1.0f - y) * screen_.y}; }

// Skips fingers that ended or were canceled but still wait for Poll to report them, so if SDL
// reuses the id before then, the new touch gets its own slot.
SdlInput::Finger* SdlInput::FindFinger(int64_t sdlId) {
    for (Finger& f : fingers_)
        if (f.used && !f.ended && !f.canceled && f.sdlId == sdlId) return &f;
    return nullptr;
}

void SdlInput::FingerDown(int64_t sdlId, Vector2 position) {
    if (FindFinger(sdlId)) return;  // a repeated down for a finger already down
    // The slot's index becomes the touch's fingerId in Poll, so a finger must stay in its slot for
    // its whole life.
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        if (f.used) continue;
        f = Finger{};
        f.used = true;
        f.sdlId = sdlId;
        f.position = f.reported = position;
        f.began = true;
        // Fingers that land while the pointer is owned never inherit it: when the owner lifts,
        // only a new press takes it.
        if (owner_ == PointerOwner::None) {
            owner_ = PointerOwner::Finger;
            ownerFinger_ = static_cast<int>(i);
            pointer_.Press();
            pointerPosition_ = position;
        }
        return;
    }
    // Every slot is taken: the extra finger is not tracked.
}

void SdlInput::FingerMotion(int64_t sdlId, Vector2 position) {
    Finger* f = FindFinger(sdlId);
    if (!f) return;
    // Stays set until the next Poll, so a finger that moves and comes back between polls is
    // reported as Moved with a zero delta.
    if (position != f->position) f->moved = true;
    f->position = position;
    if (owner_ == PointerOwner::Finger && ownerFinger_ == static_cast<int>(f - fingers_.data()))
        pointerPosition_ = position;
}

void SdlInput::FingerUp(int64_t sdlId, Vector2 position) {
    Finger* f = FindFinger(sdlId);
    if (!f) return;
    if (position != f->position) f->moved = true;
    f->position = position;
    // The slot stays in use so that Poll can still report Ended with the final position.
    f->ended = true;
    if (owner_ == PointerOwner::Finger && ownerFinger_ == static_cast<int>(f - fingers_.data())) {
        pointerPosition_ = position;
        pointer_.Release();
        owner_ = PointerOwner::None;
        ownerFinger_ = -1;
    }
}

// Ends everything held without waiting for SDL's up events. Those that come later do nothing:
// FindFinger skips canceled fingers, and a mouse release needs owner_ to be Mouse.
void SdlInput::CancelEverything() {
    for (Finger& f : fingers_)
        if (f.used && !f.ended) f.canceled = true;
    pointer_.Release();
    owner_ = PointerOwner::None;
    ownerFinger_ = -1;
    for (LatchedButton& key : keys_) key.Release();
    gamepads_.ReleaseEverything();
}

void SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            pointerPosition_ = MouseToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (owner_ == PointerOwner::None) {
                owner_ = PointerOwner::Mouse;
                pointer_.Press();
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (owner_ != PointerOwner::Mouse) break;
            pointerPosition_ = MouseToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            pointer_.Release();
            owner_ = PointerOwner::None;
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || owner_ == PointerOwner::Finger) break;
            pointerPosition_ = MouseToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const Vector2 position = TouchToPixels(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN) FingerDown(event.tfinger.fingerId, position);
            else if (event.type == SDL_FINGERMOTION) FingerMotion(event.tfinger.fingerId, position);
            else FingerUp(event.tfinger.fingerId, position);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyCodeFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            LatchedButton& button = keys_[static_cast<size_t>(key)];
            if (event.type == SDL_KEYUP) button.Release();
            else if (!event.key.repeat) button.Press();
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelEverything();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelEverything();
            break;
        default:
            gamepads_.HandleEvent(event);
            break;
    }
}

void SdlInput::Poll(InputFrame& frame) {
    frame.screenSize = screen_;
    pointer_.Report(frame);
    frame.pointerPosition = pointerPosition_;
    for (size_t k = 0; k < keys_.size(); ++k) frame.keys[k] = keys_[k].Report();
    gamepads_.Poll(frame);

    frame.touches.clear();
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        if (!f.used) continue;
        Touch touch;
        touch.fingerId = static_cast<int>(i);
        touch.position = f.position;
        touch.deltaPosition = f.position - f.reported;
        // Began is tested first, so a tap that lands and lifts between two polls shows Began now
        // and Ended on the next poll. Movement before that first report is left out of the deltas,
        // as reported then jumps to the current position.
        if (f.began) {
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = {0, 0};
        } else if (f.canceled) {
            touch.phase = TouchPhase::Canceled;
        } else if (f.ended) {
            touch.phase = TouchPhase::Ended;
        } else {
            touch.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        frame.touches.push_back(touch);

        // Must be worked out before began is cleared below; otherwise a short tap's slot would be
        // freed before its Ended or Canceled was reported.
        const bool finished = !f.began && (f.ended || f.canceled);
        f.reported = f.position;
        f.began = false;
        f.moved = false;
        if (finished) f = Finger{};
    }
}

}  // namespace engine
