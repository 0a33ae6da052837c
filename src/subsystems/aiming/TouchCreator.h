#pragma once
// Builds a synthetic touch record, one property at a time, for tools that feed made-up touches. Nothing in the
// game uses it. The platform's record keeps finger, position, movement and phase; the time since the last change,
// the tap count and the unfiltered position have no place there and are kept beside it.
#include <map>
#include <string>

#include "engine/input/Input.h"

class TouchCreator {
public:
    // The record's members by name, each written through its own setter (filled once, on first use).
    static const std::map<std::string, bool (*)(TouchCreator&, float, float)>& fields();

    float deltaTime() const { return deltaTime_; }
    void SetDeltaTime(float value) { deltaTime_ = value; }
    int tapCount() const { return tapCount_; }
    void SetTapCount(int value) { tapCount_ = value; }
    engine::TouchPhase phase() const { return touch.phase; }
    void SetPhase(engine::TouchPhase value) { touch.phase = value; }
    engine::Vector2 deltaPosition() const { return touch.deltaPosition; }
    void SetDeltaPosition(engine::Vector2 value) { touch.deltaPosition = value; }
    int fingerId() const { return touch.fingerId; }
    void SetFingerId(int value) { touch.fingerId = value; }
    engine::Vector2 position() const { return touch.position; }
    void SetPosition(engine::Vector2 value) { touch.position = value; }
    engine::Vector2 rawPosition() const { return rawPosition_; }
    void SetRawPosition(engine::Vector2 value) { rawPosition_ = value; }

    // Writes the member with this name (x, and y for 2-vectors); false for a name the record does not have or a
    // value out of its range (a phase other than the five), which leaves the record as it was.
    bool SetField(const std::string& name, float x, float y = 0);

    // A copy of the record built so far.
    engine::Touch Create() const { return touch; }

private:
    engine::Touch touch{};
    float deltaTime_ = 0;
    int tapCount_ = 0;
    engine::Vector2 rawPosition_{0, 0};
};
