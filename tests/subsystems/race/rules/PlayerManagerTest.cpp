// Landing resolution: what a racer that has come to rest does on a teleport, a trap, a turn, plain ground or
// nothing; the fall test and the tile index, on the real Bullet world.
#include "subsystems/race/rules/PlayerManager.h"

#include <string>
#include <vector>

#include "subsystems/race/board/GroundHandler.h"
#include "subsystems/race/rules/RulesFixture.h"
#include "subsystems/race/rules/TrapManager.h"
#include "subsystems/racer/AnimationManager.h"

namespace rules_test {
namespace {

// Tests lay a track or slabs first, then add racers, call PlayerStopped directly and step time
// with Run. The outcome is read from channel counts, and racers of one test share the channels and
// gamePlayStarted, so a count sums over all of them.
class PlayerManagerTest : public RulesFixture {
protected:
    // AddRacer wires stopped to playerStopped, so its count is the number of moves that have
    // ended. The others count one outcome each, which lets a test also prove that an outcome did
    // not happen.
    CountedChannel stopped, positive, negative, trapped, fell;

    // Plain pointers into the scene, usable only while root lives.
    struct Racer {
        GameObject* root;
        PlayerManager* manager;
        engine::Animator* animator;
    };

    // A racer above `at`: its body (the root) 0.4 above the surface, its hip 0.5 higher, its left leg to the side.
    Racer AddRacer(Vector3 at, bool isPlayer, const std::string& name = "Racer") {
        // The y of `at` is ignored: the root goes to kTileTop + 0.4 whatever height is passed, so
        // callers may hand in {0, 0, 0} or a tile centre alike.
        GameObject* root = scene.CreateGameObject(name);
        root->SetTag(isPlayer ? "Player" : "Enemy");
        root->transform()->SetPosition({at.x, kTileTop + 0.4f, at.z});
        GameObject* hip = scene.CreateGameObject("Hips", root->transform());
        hip->transform()->SetLocalPosition({0, 0.5f, 0});
        if (isPlayer) hip->SetTag("Player");
        GameObject* leg = scene.CreateGameObject("LeftLeg", root->transform());
        // The leg is offset from the body on both x and z, so the trap test can tell a trap that
        // moved under the leg from one that moved under the body.
        leg->transform()->SetLocalPosition({-0.2f, 0, 0.1f});
        GameObject* rig = scene.CreateGameObject("Rig", root->transform());
        engine::Animator* animator = AddRecorder(*rig, {"idle"});
        // AnimationManager and PlayerManager get the same animator, so a trigger set through
        // either one shows up in Racer::animator.
        root->AddComponent<AnimationManager>()->animator = animator;

        auto* m = root->AddComponent<PlayerManager>();
        m->playerStopped = stopped.get();
        m->levelData = &levelData;
        m->body = root->transform();
        m->hip = hip->transform();
        m->animator = animator;
        m->leftLeg = leg->transform();
        // Ground is looked for on the track layer alone; StandingTest relies on this when it moves
        // a slab to layer 0.
        m->layer = engine::LayerMask::Of(kTrackLayer);
        m->OnNegativeTeleport = negative.get();
        m->OnPositiveTeleport = positive.get();
        m->OnGetTrapped = trapped.get();
        m->failDown = fell.get();
        m->isGamePlayStarted = &gamePlayStarted;
        return {root, m, animator};
    }

    // The trap is not tied to a tile yet: a test must set hasTrap and connectedTrap on the
    // TileManager before a racer can be caught by it.
    GameObject* AddTrap(Vector3 at) {
        GameObject* trap = scene.CreateGameObject("Trap");
        trap->transform()->SetPosition(at);
        auto* manager = trap->AddComponent<TrapManager>();
        manager->animator = AddRecorder(*trap, {"close", "open"});
        return trap;
    }

    // Checks the landing area, not the whole tile: 0.5 to 2 units past the centre and up to 1 unit
    // to either side, with 1e-4 for rounding. With a centre at z 20 it accepts z 20.5 to 22, so a
    // racer standing exactly on the centre fails.
    static bool OnTile(Vector3 p, int position) {
        const Vector3 c = TileCentre(position);
        return p.z >= c.z + 0.5f - 1e-4f && p.z <= c.z + 2.0f + 1e-4f && std::abs(p.x - c.x) <= 1.0f + 1e-4f;
    }
};

// `number` is a signed step in tiles, and `destination` is from + number clamped to 0 ..
// trackLength - 1.
struct TeleportCase {
    const char* what;
    int trackLength;
    int from;
    TileType type;
    int number;
    int destination;
};

class TeleportTest : public PlayerManagerTest, public ::testing::WithParamInterface<TeleportCase> {};

// Time is counted from PlayerStopped: at 0.5 s the racer has not left, at 1.7 s it has landed, and
// at 2.2 s the rule of the destination tile has run. The checks between the steps pin the order
// channel, move, end of move.
TEST_P(TeleportTest, ATeleportTileMovesTheRacerToItsClampedDestinationAndRaisesItsChannelAtOnce) {
    const TeleportCase& c = GetParam();
    std::vector<TileData> tiles = NormalTiles(c.trackLength);
    // All other tiles stay normal, so the destination ends the move instead of sending the racer
    // on.
    tiles[static_cast<size_t>(c.from)] = {c.type, c.number};
    BuildTrack(tiles);
    Racer r = AddRacer(TileCentre(c.from), false);
    // Taken before the move, because the landing must change x and z only.
    const float height = r.root->transform()->position().y;

    r.manager->PlayerStopped();
    // Checked before any time passes: the channel is raised inside PlayerStopped itself, and only
    // the one that matches the tile's type.
    EXPECT_EQ(positive.raised, c.type == TileType::PositiveTeleport ? 1 : 0) << c.what;
    EXPECT_EQ(negative.raised, c.type == TileType::NegativeTeleport ? 1 : 0) << c.what;
    EXPECT_EQ(stopped.raised, 0) << "the move is not over yet";

    Run(0.5f);
    EXPECT_NEAR(r.root->transform()->position().z, TileCentre(c.from).z, 1e-4f) << "the move waits 0.6 s";
    Run(1.2f);
    const Vector3 landed = r.root->transform()->position();
    EXPECT_TRUE(OnTile(landed, c.destination)) << c.what << ": landed at z " << landed.z << " x " << landed.x;
    EXPECT_FLOAT_EQ(landed.y, height) << "the body keeps its height";
    EXPECT_TRUE(r.animator->IsTriggerSet("idle"));

    EXPECT_EQ(stopped.raised, 0) << "the destination's rule runs 0.5 s after the move";
    Run(0.5f);
    EXPECT_EQ(stopped.raised, 1) << "a normal destination ends the move";
}

// The first two cases need the clamp: 8 + 5 = 13 becomes 9 on a track of 10, and 2 - 4 = -2
// becomes 0. The other two land unclamped, 3 + 2 = 5 and 6 - 3 = 3.
INSTANTIATE_TEST_SUITE_P(
    Destinations, TeleportTest,
    ::testing::Values(
        TeleportCase{"forward past the end stops on the last tile", 10, 8, TileType::PositiveTeleport, 5, 9},
        TeleportCase{"back past the start stops on the first tile", 10, 2, TileType::NegativeTeleport, -4, 0},
        TeleportCase{"forward within the track", 10, 3, TileType::PositiveTeleport, 2, 5},
        TeleportCase{"back within the track", 10, 6, TileType::NegativeTeleport, -3, 3}));

// The path is 1 + 3 = 4, then 4 - 2 = 2, where a normal tile ends the move. Each leg takes the
// same 1.7 s to land and 0.5 s more until the next tile's rule has run, so stopped is raised once
// for the whole chain.
TEST_F(PlayerManagerTest, ATeleportOntoAnotherTeleportChainsAndRaisesEachTilesChannel) {
    std::vector<TileData> tiles = NormalTiles(8);
    tiles[1] = {TileType::PositiveTeleport, 3};
    tiles[4] = {TileType::NegativeTeleport, -2};
    BuildTrack(tiles);
    Racer r = AddRacer(TileCentre(1), true);

    r.manager->PlayerStopped();
    Run(1.7f);
    EXPECT_TRUE(OnTile(r.root->transform()->position(), 4));
    EXPECT_EQ(positive.raised, 1);
    // The racer already stands on tile 4, but that tile's rule is still waiting, so its channel
    // must be silent here.
    EXPECT_EQ(negative.raised, 0);
    Run(0.5f);
    EXPECT_EQ(negative.raised, 1) << "landing on the second teleport raises its own channel";
    EXPECT_EQ(stopped.raised, 0);
    Run(1.7f);
    EXPECT_TRUE(OnTile(r.root->transform()->position(), 2));
    Run(0.5f);
    EXPECT_EQ(stopped.raised, 1);
    EXPECT_EQ(positive.raised, 1);
}

TEST_F(PlayerManagerTest, LandingSpotsStayWithinTheirBoundsAheadOfTheDestination) {
    std::vector<TileData> tiles = NormalTiles(4);
    tiles[0] = {TileType::PositiveTeleport, 2};
    BuildTrack(tiles);
    // The minima start above and the maxima below what a landing can give, so the first racer
    // replaces all four.
    float minAhead = 10, maxAhead = -10, minSide = 10, maxSide = -10;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // A fixed seed per round makes the 40 drawn spots the same on every run.
        engine::Random::InitState(seed);
        Racer r = AddRacer(TileCentre(0), false);
        r.manager->PlayerStopped();
        // Long enough to land on tile 2, yet before that tile's rule runs, so the spot is read
        // while the landing is still the last thing that happened.
        Run(1.64f);
        const Vector3 p = r.root->transform()->position();
        const float ahead = p.z - TileCentre(2).z, side = p.x - TileCentre(2).x;
        minAhead = std::min(minAhead, ahead), maxAhead = std::max(maxAhead, ahead);
        minSide = std::min(minSide, side), maxSide = std::max(maxSide, side);
        // The racer is removed at once, so the next one starts on an empty tile 0 and no delayed
        // rule of this one runs during later rounds.
        engine::DestroyImmediate(r.root);
    }
    EXPECT_GE(minAhead, 0.5f - 1e-4f);
    EXPECT_LE(maxAhead, 2.0f + 1e-4f);
    EXPECT_GE(minSide, -1.0f - 1e-4f);
    EXPECT_LE(maxSide, 1.0f + 1e-4f);
    // The spot may vary by 1.5 units ahead and 2 units sideways; the 40 draws must cover more than
    // 0.8 and 1.0 of that, which a constant or a barely varying spot would not.
    EXPECT_GT(maxAhead - minAhead, 0.8f) << "the spot is drawn, not fixed";
    EXPECT_GT(maxSide - minSide, 1.0f);
}

TEST_F(PlayerManagerTest, ATrapCatchesTheFirstRacerAndLetsASecondOneEndItsMove) {
    std::vector<GameObject*> tiles = BuildTrack(NormalTiles(3));
    // The trap starts one unit off the tile centre on both axes, so finding it at the leg later
    // proves that it moved.
    GameObject* trap = AddTrap(TileCentre(1) + Vector3{1, 0, 1});
    auto& tile = Live(tiles[1]->GetComponent<TileManager>());
    // hasTrap decides whether a landing racer is caught and connectedTrap says by which object, so
    // a test has to set both.
    tile.hasTrap = true;
    tile.connectedTrap = trap;

    Racer first = AddRacer(TileCentre(1), true, "First");
    first.manager->PlayerStopped();
    // The flag is cleared within PlayerStopped, before the trap has closed, so a racer landing in
    // the meantime is not caught as well.
    EXPECT_FALSE(tile.hasTrap) << "a trap catches one racer";
    EXPECT_EQ(trapped.raised, 0) << "the trap first moves under the racer";
    Run(0.54f);
    const Vector3 leg = Live(first.manager->leftLeg).position();
    const Vector3 at = trap->transform()->position();
    EXPECT_NEAR(at.x, leg.x, 1e-4f);
    EXPECT_NEAR(at.z, leg.z, 1e-4f);
    // The trap takes x and z from the leg but not its height, which is kTileTop + 0.4; it lies at
    // 0.
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_TRUE(Live(trap->GetComponent<TrapManager>()->animator).IsTriggerSet("close"));
    EXPECT_EQ(trapped.raised, 1);
    EXPECT_EQ(stopped.raised, 0) << "a caught racer stays until it is freed";

    // The first racer is still caught on this tile. As hasTrap is now false, the second is treated
    // as on plain ground and its move ends within the same call.
    Racer second = AddRacer(TileCentre(1) + Vector3{0.5f, 0, 0}, false, "Second");
    second.manager->PlayerStopped();
    EXPECT_EQ(stopped.raised, 1) << "the second racer is not caught";
    EXPECT_EQ(trapped.raised, 1);
}

TEST_F(PlayerManagerTest, FreeingOpensTheTrapAndEndsTheMoveHalfASecondLater) {
    std::vector<GameObject*> tiles = BuildTrack(NormalTiles(3));
    GameObject* trap = AddTrap(TileCentre(1));
    auto& tile = Live(tiles[1]->GetComponent<TileManager>());
    tile.hasTrap = true;
    tile.connectedTrap = trap;
    Racer r = AddRacer(TileCentre(1), true);
    r.manager->PlayerStopped();
    // Capture has to be complete before FreeTrap is called: the trap needs about half a second to
    // move under the leg and close.
    Run(0.6f);
    ASSERT_EQ(trapped.raised, 1);

    r.manager->FreeTrap();
    EXPECT_TRUE(Live(trap->GetComponent<TrapManager>()->animator).IsTriggerSet("open"));
    EXPECT_TRUE(r.animator->IsTriggerSet("idle")) << "the racer stands idle again";
    // Both links to the trap are dropped at the release, although the trap object itself stays in
    // the scene for a while longer.
    EXPECT_FALSE(tile.hasTrap);
    EXPECT_FALSE(tile.connectedTrap);
    // The two runs, 0.46 s and then 0.52 s in total, enclose the half second between the release
    // and the end of the move.
    Run(0.46f);
    EXPECT_EQ(stopped.raised, 0);
    Run(0.06f);
    EXPECT_EQ(stopped.raised, 1);
    // Brings the time since the release to 1.12 s, just past the second after which the trap is
    // removed.
    Run(0.6f);
    EXPECT_EQ(scene.Find("Trap"), nullptr) << "the opened trap is gone a second after the release";
}

TEST_F(PlayerManagerTest, ATrappedTileWhoseTrapWasDestroyedReleasesTheRacer) {
    std::vector<GameObject*> tiles = BuildTrack(NormalTiles(3));
    GameObject* trap = AddTrap(TileCentre(1));
    auto& tile = Live(tiles[1]->GetComponent<TileManager>());
    tile.hasTrap = true;
    tile.connectedTrap = trap;
    // Destroyed after linking, so the tile still says hasTrap while the object it points to is
    // gone. The racer must not wait for a capture that can never finish, or its turn would never
    // end.
    engine::DestroyImmediate(trap);

    Racer r = AddRacer(TileCentre(1), false);
    r.manager->PlayerStopped();
    EXPECT_TRUE(r.animator->IsTriggerSet("idle"));
    EXPECT_FALSE(tile.hasTrap);
    EXPECT_FALSE(tile.connectedTrap);
    // Nobody was caught, so the trapped channel stays silent, but the end of the move comes with
    // the same half-second delay as after a normal release.
    EXPECT_EQ(trapped.raised, 0);
    Run(0.46f);
    EXPECT_EQ(stopped.raised, 0);
    Run(0.06f);
    EXPECT_EQ(stopped.raised, 1);
}

// turnSeconds differs between player and opponent, while the move to the end point takes 0.5 s for
// both.
struct TurnCase {
    const char* what;
    bool isPlayer;
    TurnDirection direction;
    float turnSeconds;
    float yaw;  // expected, in [0, 360)
};

class TurnTest : public PlayerManagerTest, public ::testing::WithParamInterface<TurnCase> {};

// The turn and the move to End run side by side, and the move ends with the longer of the two. The
// opponent is checked at 0.34, 0.44 and 0.56 s, the player at 0.44, 0.54 and 0.56 s.
TEST_P(TurnTest, ATurningPieceTurnsTheRacerAQuarterAndMovesItToTheEndPoint) {
    const TurnCase& c = GetParam();
    GameObject* piece = AddSlab("Turn", "Turn", {0, 0, 0}, {4, 0.2f, 4});
    GameObject* end = scene.CreateGameObject("End", piece->transform());
    // The height of 2 is there to be ignored: the racer is expected at y 0.4, while x 3 and z 1
    // are taken over.
    end->transform()->SetLocalPosition({3, 2, 1});
    auto* handler = piece->AddComponent<GroundHandler>();
    handler->turn = c.direction;
    handler->End = end->transform();
    Racer r = AddRacer({0, 0, 0}, c.isPlayer);

    r.manager->PlayerStopped();
    Run(c.turnSeconds - 0.06f);
    EXPECT_GT(std::abs(r.root->transform()->eulerAngles().y - c.yaw), 0.5f) << c.what << ": still turning";
    Run(0.1f);
    EXPECT_NEAR(r.root->transform()->eulerAngles().y, c.yaw, 1e-3f) << c.what;
    // Only the opponent, at 0.44 s, is still on its way here; for the player 0.54 s have passed,
    // so the move may already have ended.
    if (c.turnSeconds < 0.5f) {
        EXPECT_EQ(stopped.raised, 0) << "the move to the end point takes 0.5 s";
    }
    Run(0.5f - c.turnSeconds + 0.02f);
    const Vector3 p = r.root->transform()->position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_NEAR(p.y, 0.4f, 1e-4f) << "the end point's height is fixed";
    EXPECT_NEAR(p.z, 1, 1e-4f);
    EXPECT_EQ(stopped.raised, 1);
}

// Both racers start at yaw 0. A right turn adds 90, and a left turn gives -90, which reads as 270
// in the range 0 to 360.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnTest,
    ::testing::Values(TurnCase{"the player turns right in 0.5 s", true, TurnDirection::Right, 0.5f, 90},
                      TurnCase{"an opponent turns left in 0.4 s", false, TurnDirection::Left, 0.4f, 270}));

// A racer remembers the piece that last turned it. Without that, each short hop on a turning piece
// would add another quarter and send it off the track.
TEST_F(PlayerManagerTest, ComingToRestAgainOnThePieceItJustTurnedOnIsNoSecondTurn) {
    GameObject* piece = AddSlab("Turn", "Turn", {0, 0, 0}, {4, 0.2f, 4});
    GameObject* end = scene.CreateGameObject("End", piece->transform());
    end->transform()->SetLocalPosition({0, 0.4f, 1});
    auto* handler = piece->AddComponent<GroundHandler>();
    handler->turn = TurnDirection::Right;
    handler->End = end->transform();
    Racer r = AddRacer({0, 0, 0}, false);
    r.manager->PlayerStopped();
    Run(0.6f);
    ASSERT_EQ(stopped.raised, 1);
    ASSERT_NEAR(r.root->transform()->eulerAngles().y, 90, 1e-3f);

    // A short hop that lands on the same piece: the move ends at once, the racer keeps facing down the track.
    r.manager->PlayerStopped();
    // Longer than an opponent's 0.4 s turn, so a wrong second turn would be complete and read 180
    // instead of 90.
    Run(0.6f);
    EXPECT_EQ(stopped.raised, 2);
    EXPECT_NEAR(r.root->transform()->eulerAngles().y, 90, 1e-3f);

    // Once it has stood anywhere else (the ground there faces it down its own way), the piece turns it again.
    AddSlab("Ground", "Ground", {10, 0, 0}, {4, 0.2f, 4});
    // The slab covers x 8 to 12 and the turning piece x -2 to 2, so only the plain ground is under
    // the racer here. It faces the racer back to yaw 0 at once.
    r.root->transform()->SetPosition({10, 0, 0});
    r.manager->PlayerStopped();
    r.root->transform()->SetPosition({0, 0, 0});
    r.manager->PlayerStopped();
    Run(0.6f);
    // The new turn starts from the yaw 0 given by the ground, so 90 means exactly one more
    // quarter. Had the ground not turned the racer back, it would end at 180.
    EXPECT_NEAR(r.root->transform()->eulerAngles().y, 90, 1e-3f);
    // Two moves from before, one ended on the plain ground and one on the piece.
    EXPECT_EQ(stopped.raised, 4);
}

struct StandingCase {
    const char* what;
    const char* tag;  // nullptr: nothing under the racer
    bool onTrackLayer;
    float gap;        // units between two such slabs, the racer above the middle of the gap; 0: one slab under it
    const char* standingOn;  // the piece the rule stands the racer on; nullptr: none
};

class StandingTest : public PlayerManagerTest, public ::testing::WithParamInterface<StandingCase> {};

// Whatever lies below, the move must end, or the race would wait for this racer forever. The
// search also reaches sideways: with a gap of 1.6 the slab edges are 0.8 away and a piece is
// found, with 3.4 they are 1.7 away and none is.
TEST_P(StandingTest, TheMoveEndsOnTheTrackPieceUnderOrNearTheRacerAndEvenWithNoneNearIt) {
    const StandingCase& c = GetParam();
    if (c.tag) {
        // Half a slab plus half the gap puts the inner edges at equal distance from the racer: for
        // a gap of 1.6 the centres are at -2.8 and 2.8, the edges at -0.8 and 0.8.
        const float half = 2.0f + c.gap * 0.5f;  // centre of each 4-unit slab
        GameObject* left = AddSlab("Left", c.tag, {c.gap > 0 ? -half : 0.0f, 0, 0}, {4, 0.2f, 4});
        // Layer 0 is outside the mask set in AddRacer. Moving one slab is enough, as the case that
        // uses this has no gap and so no second slab.
        if (!c.onTrackLayer) left->SetLayer(0);
        if (c.gap > 0) AddSlab("Right", c.tag, {half, 0, 0}, {4, 0.2f, 4});
    }
    Racer r = AddRacer({0, 0, 0}, false);
    r.manager->PlayerStopped();
    Run(0.2f);
    EXPECT_EQ(stopped.raised, 1) << c.what << ": the racer gets its turn back";
    const GameObject* standing = r.manager->standingObject.Get();
    if (c.standingOn) {
        // An assert, because the next line reads through the pointer.
        ASSERT_NE(standing, nullptr) << c.what;
        EXPECT_EQ(standing->tag(), c.standingOn) << c.what;
    } else {
        EXPECT_EQ(standing, nullptr) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, StandingTest,
    ::testing::Values(StandingCase{"plain ground ends the move at once", "Ground", true, 0.0f, "Ground"},
                      StandingCase{"a seam between two pieces", "Ground", true, 0.2f, "Ground"},
                      StandingCase{"the strip between two pieces", "Ground", true, 1.6f, "Ground"},
                      StandingCase{"nothing under the racer", nullptr, true, 0.0f, nullptr},
                      StandingCase{"an object of another tag", "Untagged", true, 0.0f, nullptr},
                      StandingCase{"ground off the raycast layer", "Ground", false, 0.0f, nullptr},
                      StandingCase{"pieces too far on either side", "Ground", true, 3.4f, nullptr}));

TEST_F(PlayerManagerTest, ThePlayerTurnsToTheStandingObjectOverTimeAndAnOpponentAtOnce) {
    GameObject* ground = AddSlab("Ground", "Ground", {0, 0, 0}, {20, 0.2f, 4});
    // The turn also decides where the slab lies: its 20 units now run along z, so both racers at z
    // -3 and 3 stand on it. Unturned it would reach only from -2 to 2.
    ground->transform()->SetEulerAngles({0, 90, 0});
    Racer opponent = AddRacer({0, 0, -3}, false, "Opponent");
    Racer player = AddRacer({0, 0, 3}, true, "Player");
    opponent.manager->PlayerStopped();
    player.manager->PlayerStopped();
    // Read before any time passes: the opponent has its new yaw already, the player has not begun
    // to turn.
    EXPECT_NEAR(opponent.root->transform()->eulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(player.root->transform()->eulerAngles().y, 0, 1e-3f);
    Run(0.44f);
    EXPECT_NEAR(player.root->transform()->eulerAngles().y, 90, 1e-3f);
}

struct FallCase {
    const char* what;
    bool isPlayer;
    float hipHeight;
    int raised;
};

class FallTest : public PlayerManagerTest, public ::testing::WithParamInterface<FallCase> {};

// Height is judged at the hip and not at the body, which stays at its normal height throughout.
TEST_P(FallTest, AHipStrictlyBelowMinusOneIsAFallRaisedOnceAndOnlyThePlayersStopsPlay) {
    const FallCase& c = GetParam();
    Racer r = AddRacer({50, 0, 0}, c.isPlayer);
    // Set in world space and before play starts, so the first frame of play already sees the final
    // height.
    Live(r.manager->hip).SetPosition({50, c.hipHeight, 0});
    gamePlayStarted.SetValue(true);
    // Spans many frames with the hip still down, so a count of 1 shows that the fall is not raised
    // again each frame.
    Run(0.5f);
    EXPECT_EQ(fell.raised, c.raised) << c.what;
    // Play goes on if nothing fell or if an opponent did: a player with raised 1 gives false, an
    // opponent with raised 1 gives true.
    EXPECT_EQ(gamePlayStarted.Value(), c.raised == 0 || !c.isPlayer) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Heights, FallTest,
                         ::testing::Values(FallCase{"exactly at -1 is no fall", true, -1.0f, 0},
                                           FallCase{"just below -1 is a fall", true, -1.001f, 1},
                                           FallCase{"far below", true, -30.0f, 1},
                                           FallCase{"an opponent's fall, the race goes on", false, -30.0f, 1}));

TEST_F(PlayerManagerTest, TheTileIndexFollowsTheHipOverNormalTilesOnlyAndOnlyDuringPlay) {
    // The numbers differ from the positions on purpose: the racer over position 0 must report 4,
    // so the index comes from the tile's data and not from its place in the list.
    std::vector<TileData> tiles = {{TileType::Normal, 4}, {TileType::PositiveTeleport, 2}, {TileType::Normal, 6}};
    BuildTrack(tiles);
    AddSlab("Ground", "Ground", {0, 0, 3 * kTileLength}, {kTileWidth, 0.2f, kTileLength});
    Racer r = AddRacer(TileCentre(0), false);
    engine::Transform& hip = Live(r.manager->hip);

    Run(0.04f);
    EXPECT_EQ(r.manager->currentTileIndex, 0) << "nothing is read before gameplay starts";
    gamePlayStarted.SetValue(true);
    struct Step {
        const char* what;
        Vector3 hip;
        int index;
    };
    // The order matters, since each step starts from the index the one before left: 4, 4, 6, 6, 6,
    // 6. The last step is over the tile numbered 4 again, so staying at 6 shows that a height of
    // 25 is out of reach, while 15 was not.
    const Step steps[] = {
        {"over a normal tile", TileCentre(0) + Vector3{0, 3, 0}, 4},
        {"over a teleport tile the index stays", TileCentre(1) + Vector3{0, 3, 0}, 4},
        {"high in flight over the next normal tile", TileCentre(2) + Vector3{0, 15, 0}, 6},
        {"over plain ground the index stays", TileCentre(3) + Vector3{0, 1, 0}, 6},
        {"over nothing the index stays", {40, 1, 0}, 6},
        {"out of the ray's reach the index stays", TileCentre(0) + Vector3{0, 25, 0}, 6},
    };
    for (const Step& s : steps) {
        hip.SetPosition(s.hip);
        // A single frame is enough, so the index follows the hip without delay.
        Frame();
        EXPECT_EQ(r.manager->currentTileIndex, s.index) << s.what;
    }
}

}  // namespace
}  // namespace rules_test
