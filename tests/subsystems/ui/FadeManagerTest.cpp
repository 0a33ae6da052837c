// The tween fade: every overload's timing, what it raises or calls in between and after, and the start-up cover.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "subsystems/ui/FadeManager.h"

using namespace engine;
using Korvane::VoidChannel;

namespace {

// A frame time that is exact in binary, so that "after 0.5 s" is exactly 16 frames and no frame is off by one.
constexpr float kFrame = 1.0f / 32.0f;

// One channel raise or callback, with the clock and the opacity at that moment, so a case can
// check when it came and also how covered the screen was.
struct Event {
    std::string what;
    float at;  // game seconds when it happened
    float alpha;  // the image's opacity at that moment
    bool operator==(const Event&) const = default;
};

// The image starts transparent, and both the channel and the callbacks write to one event list,
// which therefore keeps their relative order. Members are public because the functions in the case
// table are not members of the fixture, yet use its channel and Callback. In this class FadeOut
// takes the image to opaque and FadeIn to transparent, the reverse of the shader fade's naming.
class FadeManagerTest : public ::testing::Test {
public:
    void SetUp() override {
        GameObject* object = engine.activeScene().CreateGameObject("fade");
        image = object->AddComponent<Image>();
        image->color = Color(0.2f, 0.4f, 0.6f, 0.0f);
        fade = object->AddComponent<FadeManager>();
        fade->fadeImage = image;
        fade->fadeDuration = 1.0f;
        channel.AddListener([this] { Record("channel"); });
    }
    // Reads the image's colour, so it must not run once the image has been destroyed.
    void Record(const std::string& what) { events.push_back({what, Time::time(), image->color.a}); }
    // The returned function holds its own copy of the text but refers to the fixture, so it must
    // not outlive it.
    std::function<void()> Callback(const std::string& what) {
        return [this, what] { Record(what); };
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame instead of cutting down: 0.5 s is 16 frames
        // and 0.96875 s is 31.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
    // Dereferences the image directly, so it cannot be used after a case destroys it.
    float alpha() const { return image->color.a; }

    Engine engine;
    Image* image = nullptr;
    FadeManager* fade = nullptr;
    VoidChannel channel;
    std::vector<Event> events;
};

// One overload under test: the opacity to start from, the call to make and what should follow. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct FadeCase {
    const char* name;
    float startAlpha;
    std::function<void(FadeManagerTest&, FadeManager&)> start;
    // Times must ascend, because the runner ticks only the difference from one sample to the next.
    // The last one also decides how long the case runs, so it must not come before the last
    // expected event.
    std::vector<std::pair<float, float>> alphaAt;  // (seconds after the start, expected opacity)
    std::vector<Event> events;                     // everything raised or called, with its time and opacity
};

}  // namespace

// Runs one case: start the fade on the first frame, sample the opacity at the given times, then compare the events.
class FadeOverloads : public FadeManagerTest, public ::testing::WithParamInterface<FadeCase> {};

// The opacity is set before the start-up tick, and the start time is taken after it, so the sample
// and event times in the table count from the call itself. Opacities are compared within 1e-4
// because they come out of floating-point interpolation.
TEST_P(FadeOverloads, EachOverloadFadesOverItsTimeAndReportsInTheFrameItsFadeCompletes) {
    const FadeCase& c = GetParam();
    image->color.a = c.startAlpha;
    engine.Tick(kFrame);  // start-up; the clock now reads one frame
    const float t0 = Time::time();
    c.start(*this, *fade);
    float elapsed = 0;
    for (const auto& [at, expected] : c.alphaAt) {
        // For samples at 1, 1.5 and 2 s this ticks 32, 16 and 16 frames.
        Seconds(at - elapsed);
        elapsed = at;
        EXPECT_NEAR(alpha(), expected, 1e-4f) << "at " << at << " s";
    }
    // Recorded times are absolute game time; taking off the start time puts them on the table's
    // scale.
    for (Event& e : events) e.at -= t0;
    // A wrong count has to stop the test here, since the loop below indexes the expected list by
    // the recorded one's size.
    ASSERT_EQ(events.size(), c.events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].what, c.events[i].what);
        EXPECT_NEAR(events[i].at, c.events[i].at, 1e-4f) << events[i].what;
        EXPECT_NEAR(events[i].alpha, c.events[i].alpha, 1e-4f) << events[i].what;
    }
}

// A given time is the length of one half, so FadeComplete(0.5f) is opaque at 0.5 s and clear at 1
// s. An event between comes at the turn, at opacity 1; an event after comes at the end of the
// second half, at opacity 0. Samples one frame early show that the fade is not finished too soon:
// 0.46875 s of a 0.5 s FadeIn is 15 of 16 frames, leaving 0.0625. Where both a channel and a
// callback are given, the channel comes first. An empty callback is accepted, and the second half
// still runs.
INSTANTIATE_TEST_SUITE_P(
    FadeManager, FadeOverloads,
    ::testing::Values(
        FadeCase{"FadeOutOverTheDuration", 0, [](auto&, FadeManager& f) { f.FadeOut(); }, {{0.5f, 0.5f}, {1, 1}}, {}},
        FadeCase{"FadeOutOverAGivenTime", 0, [](auto&, FadeManager& f) { f.FadeOut(0.5f); }, {{0.25f, 0.5f}, {0.5f, 1}}, {}},
        FadeCase{"FadeOutThenChannel", 0, [](FadeManagerTest& fx, FadeManager& f) { f.FadeOut(fx.channel); },
                 {{0.96875f, 0.96875f}, {1, 1}}, {{"channel", 1, 1}}},
        FadeCase{"FadeOutThenCallback", 0, [](FadeManagerTest& fx, FadeManager& f) { f.FadeOut(fx.Callback("done")); },
                 {{1, 1}}, {{"done", 1, 1}}},
        FadeCase{"FadeOutOverATimeThenCallback", 0,
                 [](FadeManagerTest& fx, FadeManager& f) { f.FadeOut(0.25f, fx.Callback("done")); }, {{0.25f, 1}},
                 {{"done", 0.25f, 1}}},
        FadeCase{"FadeOutOverATimeWithNoCallback", 0, [](auto&, FadeManager& f) { f.FadeOut(0.25f, nullptr); },
                 {{0.25f, 1}}, {}},
        FadeCase{"FadeInOverTheDuration", 1, [](auto&, FadeManager& f) { f.FadeIn(); }, {{0.5f, 0.5f}, {1, 0}}, {}},
        FadeCase{"FadeInOverAGivenTime", 1, [](auto&, FadeManager& f) { f.FadeIn(2.0f); }, {{1, 0.5f}, {2, 0}}, {}},
        FadeCase{"FadeInThenChannel", 1, [](FadeManagerTest& fx, FadeManager& f) { f.FadeIn(fx.channel); }, {{1, 0}},
                 {{"channel", 1, 0}}},
        FadeCase{"FadeInThenCallback", 1, [](FadeManagerTest& fx, FadeManager& f) { f.FadeIn(fx.Callback("done")); },
                 {{1, 0}}, {{"done", 1, 0}}},
        FadeCase{"FadeInOverATimeThenCallback", 1,
                 [](FadeManagerTest& fx, FadeManager& f) { f.FadeIn(0.5f, fx.Callback("done")); }, {{0.5f, 0}},
                 {{"done", 0.5f, 0}}},
        FadeCase{"FadeInOverATimeThenChannelThenCallback", 1,
                 [](FadeManagerTest& fx, FadeManager& f) { f.FadeIn(0.5f, fx.channel, fx.Callback("callback")); },
                 {{0.46875f, 0.0625f}, {0.5f, 0}}, {{"channel", 0.5f, 0}, {"callback", 0.5f, 0}}},
        FadeCase{"FadeCompleteOverTheDurationRaisesNothing", 0, [](auto&, FadeManager& f) { f.FadeComplete(); },
                 {{1, 1}, {1.5f, 0.5f}, {2, 0}}, {}},
        FadeCase{"FadeCompleteOverAGivenTime", 0, [](auto&, FadeManager& f) { f.FadeComplete(0.5f); },
                 {{0.5f, 1}, {1, 0}}, {}},
        FadeCase{"EventBetweenOverAGivenTime", 0,
                 [](FadeManagerTest& fx, FadeManager& f) { f.FadeCompleteWithEventBetween(2.0f, fx.channel); },
                 {{2, 1}, {3, 0.5f}, {4, 0}}, {{"channel", 2, 1}}},
        FadeCase{"EventBetweenOverTheDuration", 0,
                 [](FadeManagerTest& fx, FadeManager& f) { f.FadeCompleteWithEventBetween(fx.channel); },
                 {{1, 1}, {2, 0}}, {{"channel", 1, 1}}},
        FadeCase{"CallbackBetweenOverTheDuration", 0,
                 [](FadeManagerTest& fx, FadeManager& f) { f.FadeCompleteWithEventBetween(fx.Callback("between")); },
                 {{2, 0}}, {{"between", 1, 1}}},
        FadeCase{"CallbackBetweenOverAGivenTime", 0,
                 [](FadeManagerTest& fx, FadeManager& f) { f.FadeCompleteWithEventBetween(0.5f, fx.Callback("between")); },
                 {{1, 0}}, {{"between", 0.5f, 1}}},
        FadeCase{"NoCallbackBetweenStillFadesBack", 0,
                 [](auto&, FadeManager& f) { f.FadeCompleteWithEventBetween(0.5f, FadeManager::Callback{}); },
                 {{0.5f, 1}, {1, 0}}, {}},
        FadeCase{"EventAfterOverTheDuration", 0,
                 [](FadeManagerTest& fx, FadeManager& f) { f.FadeCompleteWithEventAfter(fx.channel); }, {{1, 1}, {2, 0}},
                 {{"channel", 2, 0}}},
        FadeCase{"CallbackAfterOverTheDuration", 0,
                 [](FadeManagerTest& fx, FadeManager& f) { f.FadeCompleteWithEventAfter(fx.Callback("after")); },
                 {{2, 0}}, {{"after", 2, 0}}},
        FadeCase{"EventAfterOverAGivenTime", 0,
                 [](FadeManagerTest& fx, FadeManager& f) { f.FadeCompleteWithEventAfter(0.25f, fx.channel); },
                 {{0.25f, 1}, {0.5f, 0}}, {{"channel", 0.5f, 0}}},
        FadeCase{"CallbackAfterOverAGivenTime", 0,
                 [](FadeManagerTest& fx, FadeManager& f) { f.FadeCompleteWithEventAfter(0.25f, fx.Callback("after")); },
                 {{0.5f, 0}}, {{"after", 0.5f, 0}}}),
    [](const ::testing::TestParamInfo<FadeCase>& caseInfo) { return std::string(caseInfo.param.name); });

// Half of the 0.5 s fade has passed, so alpha is 0.5 while red, green and blue keep the values
// from SetUp.
TEST_F(FadeManagerTest, AFadeKeepsTheImagesOwnColourAndChangesOnlyItsAlpha) {
    engine.Tick(kFrame);
    fade->FadeOut(0.5f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
}

TEST_F(FadeManagerTest, StartFadedCoversTheScreenBeforeTheFirstFrameInTheImagesOwnColour) {
    // The flag is set after the component was added but before the first tick, which is when it
    // takes effect. Alpha goes from 0 to 1 with no fade call.
    fade->startFaded = true;
    engine.Tick(kFrame);
    EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 1.0f));
}

TEST_F(FadeManagerTest, TheSecondHalfOfFadeCompleteReadsTheDurationAgainWhenItStarts) {
    engine.Tick(kFrame);
    fade->FadeComplete();
    Seconds(0.5f);
    // The running first half keeps its 1 s and is opaque at 1 s. The second half then takes the
    // new 2 s, so one second into it the opacity is 0.5 and after two it is 0.
    fade->fadeDuration = 2.0f;
    Seconds(0.5f);
    EXPECT_NEAR(alpha(), 1.0f, 1e-4f);
    Seconds(1.0f);
    EXPECT_NEAR(alpha(), 0.5f, 1e-4f);
    Seconds(1.0f);
    EXPECT_NEAR(alpha(), 0.0f, 1e-4f);
}

TEST_F(FadeManagerTest, AFadeRunsOnGameTimeAndHoldsWhileTheGameIsPaused) {
    engine.Tick(kFrame);
    fade->FadeOut(channel);
    Seconds(0.5f);
    Time::SetTimeScale(0);
    // These 96 frames pass at time scale 0. The fade stays at the 0.5 it had reached and needs the
    // other 0.5 s of game time before the channel is raised.
    Seconds(3.0f);
    EXPECT_NEAR(alpha(), 0.5f, 1e-4f);
    EXPECT_TRUE(events.empty());
    Time::SetTimeScale(1);
    Seconds(0.5f);
    EXPECT_EQ(events.size(), 1u);
}

// InQuad squares the fraction of time gone, so halfway gives 0.5 * 0.5 = 0.25 where a linear fade
// would give 0.5.
TEST_F(FadeManagerTest, TheEaseTypeShapesEveryFade) {
    fade->fadeEaseType = Ease::InQuad;
    engine.Tick(kFrame);
    fade->FadeOut(1.0f);
    Seconds(0.5f);
    EXPECT_NEAR(alpha(), 0.25f, 1e-4f);
}

// Creating another manager silently takes over the shared instance, although the first one still
// exists.
TEST_F(FadeManagerTest, TheInstanceIsTheMostRecentlyCreatedFadeManager) {
    EXPECT_EQ(FadeManager::Instance.Get(), fade);
    auto* second = engine.activeScene().CreateGameObject("second")->AddComponent<FadeManager>();
    EXPECT_EQ(FadeManager::Instance.Get(), second);
}

TEST_F(FadeManagerTest, AFadeWhoseImageIsDestroyedStopsWithoutReporting) {
    engine.Tick(kFrame);
    fade->FadeOut(0.5f, Callback("done"));
    Seconds(0.25f);
    // The fade is halfway when its image goes. The callback must not follow, both because the fade
    // never completed and because recording would read the destroyed image.
    DestroyImmediate(image);
    Seconds(1.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(FadeManagerTest, TheSecondHalfOfAChainIsDroppedWhenTheFadeManagerIsGone) {
    engine.Tick(kFrame);
    fade->FadeCompleteWithEventBetween(0.5f, channel);
    Seconds(0.25f);
    DestroyImmediate(fade);
    // In all 1.25 s pass, more than the 1 s the whole chain needs, so an opacity still at 1 means
    // the second half never started, not that it is unfinished.
    Seconds(1.0f);
    // The first half ran to the end (its tween belongs to the image); nothing fades back.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_NEAR(alpha(), 1.0f, 1e-4f);
}
