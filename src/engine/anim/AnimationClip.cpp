/*
 * Builds, samples and checks keyframe clips. Rotate and Move fill one track per bone name, Phase
 * turns a running play time into a place in the clip, and SampleCurve reads a curve there.
 * Sampling relies on keys sorted by time without checking it; ValidateClip reports breaches as
 * text and changes nothing.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

// The reference points into the vector, so it holds only until another track is added.
BoneTrack& TrackFor(std::vector<BoneTrack>& tracks, std::string_view bone) {
    for (BoneTrack& track : tracks)
        if (track.bone == bone) return track;
    tracks.push_back(BoneTrack{std::string(bone), {}, {}});
    return tracks.back();
}

void CheckKeys(const AnimationClip& clip, const BoneTrack& track, const std::vector<Keyframe>& keys,
               const char* channel, std::vector<std::string>& out) {
    for (size_t i = 0; i < keys.size(); ++i) {
        const Keyframe& key = keys[i];
        // Written as a negated range so that a NaN time, which fails both comparisons, is reported
        // too.
        if (!(key.time >= 0 && key.time <= 1)) {
            out.push_back(fmt::format("clip '{}', bone '{}', {} key {}: time {} is outside 0..1", clip.name,
                                      track.bone, channel, i, key.time));
        } else if (i > 0 && key.time < keys[i - 1].time) {
            out.push_back(fmt::format("clip '{}', bone '{}', {} key {}: time {} comes before the previous key's {}",
                                      clip.name, track.bone, channel, i, key.time, keys[i - 1].time));
        }
        if (!std::isfinite(key.value.x) || !std::isfinite(key.value.y) || !std::isfinite(key.value.z))
            out.push_back(fmt::format("clip '{}', bone '{}', {} key {}: value is not a finite number", clip.name,
                                      track.bone, channel, i));
    }
}

}  // namespace

AnimationClip& AnimationClip::Rotate(std::string_view bone, std::vector<Keyframe> keys) {
    // Replaces the bone's whole rotation curve and leaves its position curve alone.
    TrackFor(tracks, bone).rotation = std::move(keys);
    return *this;
}

AnimationClip& AnimationClip::Move(std::string_view bone, std::vector<Keyframe> keys) {
    TrackFor(tracks, bone).position = std::move(keys);
    return *this;
}

AnimationClip MakeClip(std::string name, float lengthSeconds, bool loop, CurveInterpolation interpolation) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.length = lengthSeconds;
    clip.loop = loop;
    clip.interpolation = interpolation;
    return clip;
}

float AnimationClip::Phase(float normalizedTime) const {
    if (!std::isfinite(normalizedTime)) return 0;
    if (loop) {
        // 2.25 gives 0.25 and -0.25 gives 0.75; 2.0 gives 1, while 0 stays 0.
        const float phase = normalizedTime - std::floor(normalizedTime);
        // Exactly at the end of a play the pose is the last key's, not the first's again.
        return (phase == 0 && normalizedTime > 0) ? 1.0f : phase;
    }
    return normalizedTime < 0 ? 0 : (normalizedTime > 1 ? 1 : normalizedTime);
}

Vector3 SampleCurve(const std::vector<Keyframe>& keys, float phase, CurveInterpolation interpolation) {
    if (keys.empty()) return {0, 0, 0};
    if (phase <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& b = keys[i];
        // A phase exactly on a key belongs to the segment ending there. Of two later keys at the
        // same time, the first gives the value at that time and the second takes over just after
        // it, which makes a jump.
        if (phase > b.time) continue;
        const Keyframe& a = keys[i - 1];
        const float span = b.time - a.time;
        float t = span > 0 ? (phase - a.time) / span : 1.0f;
        // Smoothstep has zero slope at both keys: 0.25 becomes 0.15625, 0.5 stays 0.5.
        if (interpolation == CurveInterpolation::Smooth) t = t * t * (3 - 2 * t);
        return a.value + (b.value - a.value) * t;
    }
    return keys.back().value;
}

std::vector<std::string> ValidateClip(const AnimationClip& clip) {
    std::vector<std::string> out;
    if (!(clip.length > 0) || !std::isfinite(clip.length))
        out.push_back(fmt::format("clip '{}': length {} must be a positive number of seconds", clip.name, clip.length));
    for (const BoneTrack& track : clip.tracks) {
        if (track.bone.empty()) out.push_back(fmt::format("clip '{}': a track has no bone name", clip.name));
        CheckKeys(clip, track, track.rotation, "rotation", out);
        CheckKeys(clip, track, track.position, "position", out);
    }
    return out;
}

}  // namespace engine
