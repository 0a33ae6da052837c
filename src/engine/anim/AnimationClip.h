#pragma once
// A procedural clip: keyframe curves over normalised time (0 = start, 1 = one full play) that pose named bones.
// Rotations are Euler degrees (z, then x, then y, as everywhere in the engine) applied on top of the bone's rest
// rotation; positions are offsets added to the bone's rest position. A clip therefore fits any skeleton whose
// bones carry the names, whatever their rest pose.
//
//   AnimationClip clip = MakeClip("Wave", 1.0f, true);
//   clip.Rotate("RightUpperArm", {{0, {0, 0, 0}}, {0.5f, {-150, 0, 20}}, {1, {0, 0, 0}}});
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class CurveInterpolation {
    Linear,
    Smooth,  // eases in and out of every key, so a pose holds briefly at each key
};

struct Keyframe {
    float time = 0;        // normalised, 0..1
    Vector3 value{0, 0, 0};
};

struct BoneTrack {
    std::string bone;
    std::vector<Keyframe> rotation;  // Euler degrees on top of the rest rotation; empty: rest rotation
    std::vector<Keyframe> position;  // offset from the rest position; empty: rest position
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds for one full play at speed 1
    bool loop = true;  // false: the last pose holds once the clip has played through
    CurveInterpolation interpolation = CurveInterpolation::Smooth;
    std::vector<BoneTrack> tracks;

    // Builders: add (or extend) the track of one bone.
    AnimationClip& Rotate(std::string_view bone, std::vector<Keyframe> keys);
    AnimationClip& Move(std::string_view bone, std::vector<Keyframe> keys);

    // Where in the clip a normalised time falls: the fraction for looping clips, clamped to 0..1 otherwise.
    float Phase(float normalizedTime) const;
};

AnimationClip MakeClip(std::string name, float lengthSeconds, bool loop,
                       CurveInterpolation interpolation = CurveInterpolation::Smooth);

// The value of a curve at a phase (0..1); before the first key it is the first value, after the last the last.
Vector3 SampleCurve(const std::vector<Keyframe>& keys, float phase, CurveInterpolation interpolation);

// Problems that would make the clip misbehave, each naming the clip, the bone and the reason; empty when sound.
std::vector<std::string> ValidateClip(const AnimationClip& clip);

}  // namespace engine
