#pragma once
// What a player sees of the finish from the start: a gate over the track's end (two posts, a chequered banner
// across their tops and a chequered line on the track) and, beyond it, the winner's spot and the chair the late
// arrivals sit on, a crown turning on its back. Visual only: no colliders, so the finish volume alone decides.
//
//   EndTrack                 the finish volume
//     FinishGate
//       Post L, Post R       gold posts just outside the track's edges, each with a ball on top
//       Banner               a red bar over the volume, chequered on both faces
//       FinishLine           a chequered strip on the track across the volume's middle
//   Chair                    its origin is the chair point
//     Seat, Back             the late arrivals' seat, one unit along the chair's forward
//     WinnersSpot            a gold disc on the ground where the winner ends (the chair point)
//     WinnersCrown           a crown turning on the seat's back
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace FinishNames {
inline constexpr const char* kGate = "FinishGate";
inline constexpr const char* kPostLeft = "Post L";
inline constexpr const char* kPostRight = "Post R";
inline constexpr const char* kBanner = "Banner";
inline constexpr const char* kLine = "FinishLine";
inline constexpr const char* kSpot = "WinnersSpot";
inline constexpr const char* kCrown = "WinnersCrown";
}  // namespace FinishNames

// The gate under the finish object, sized to its volume (`size`, centred on the object).
void BuildFinishGate(engine::GameObject& finish, engine::Vector3 size);
// The seat, the winner's spot and the crown under the chair object (its origin is the chair point).
void BuildWinnersChair(engine::GameObject& chair);
