#pragma once
// How long the moves of the landing rules take (PlayerManager), in seconds of game time. The game sets them from
// its tuning file; the defaults are the shipped values.
struct LandingTimings {
    float playerTurnTime = 0.5f;          // the player's racer turns on a turning piece
    float opponentTurnTime = 0.4f;        // an opponent does
    float turnMoveTime = 0.5f;            // the move to the turn's end point
    float faceStandingTime = 0.4f;        // the player's racer turns to face the way of what it stands on
    float teleportDelay = 0.6f;           // from landing on a teleport tile to the move
    float teleportMoveTime = 1.0f;        // the move to the destination tile
    float ruleAgainAfterTeleport = 0.5f;  // from the end of that move to the destination's rule
    float trapMoveTime = 0.5f;            // the trap slides under the caught racer
    float releaseTime = 0.5f;             // from the trap opening to the end of the move
};
