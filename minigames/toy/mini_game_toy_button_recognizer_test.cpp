/*
 * Drives the recognizer with hand-placed fingers on a headless platform and checks the resulting
 * point and toy flag. Touch converts centimetres to pixels, passes them through the touch poller
 * and runs Recognize, and Cm converts the answer back. The fixture tests cover clustering, the
 * touch limit and the tolerances of both platforms; the last two tests cover a zero DPI and the
 * geometry helpers directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/world.h"
#include "engine/platform/headless_platform.h"
#include "engine/platform/touch.h"
#include "foundation/input/touch_input.h"
#include "minigames/toy/mini_game_toy_button_recognizer.h"

namespace {

using engine::Vector2;

constexpr float kDpi = 254.0f;  // 100 pixels per centimetre

// Touches in centimetres, fed through the real touch poller.
class ToyRecognizerTest : public ::testing::Test {
protected:
    void Open(int platformId) {
        engine::PlatformConfig config;
        config.dpi = kDpi;
        config.platformId = platformId;
        _platform = std::make_unique<engine::HeadlessPlatform>(config);
        // The platform must be current before the recognizer sets itself up, because the DPI and
        // the tolerances are read from it then.
        engine::Platform::SetCurrent(_platform.get());
        _world = std::make_unique<engine::World>();
        engine::GameObject* obj = _world->CreateGameObject("Toy");
        _touch = obj->AddComponent<TouchInput>();
        _recognizer = obj->AddComponent<MiniGameToyButtonRecognizer>();
    }
    void SetUp() override { Open(engine::kPlatformIdAndroid); }
    void TearDown() override {
        // The world goes first, while the platform is still current, because the recognizer's
        // OnDestroy looks it up to switch multi-touch off.
        _world.reset();
        engine::Platform::SetCurrent(nullptr);
    }
    // One frame with these fingers down (ids 0, 1, ... unless given).
    void Touch(const std::vector<Vector2>& cm, std::vector<int> ids = {}) {
        std::vector<engine::Touch> touches;
        // Fingers from the previous call are ended before the new ones begin, so each call is a
        // fresh press and leaves no old finger behind.
        for (const TouchInput::TouchInfo& down : _touch->touchInfos()) {
            touches.push_back({down.fingerId, down.position, {}, engine::TouchPhase::Ended});
        }
        for (std::size_t i = 0; i < cm.size(); ++i) {
            engine::Touch t;
            t.fingerId = ids.empty() ? static_cast<int>(i) : ids[i];
            t.position = cm[i] * 100.0f;
            t.phase = engine::TouchPhase::Began;
            touches.push_back(t);
        }
        _touch->Poll(touches, false);
        _recognizer->Recognize(*_touch);
    }
    Vector2 Cm() const { return _recognizer->touchPosition() * 0.01f; }

    // The nominal toy: short edge 1.6, long edges 2.7 (apex at the top).
    static std::vector<Vector2> Triangle(Vector2 at, float shortCm = 1.6f, float longCm = 2.7f) {
        // Height of the isosceles triangle by Pythagoras: the nominal edges give sqrt(7.29 -
        // 0.64), about 2.58 cm.
        const float h = std::sqrt(longCm * longCm - (shortCm / 2) * (shortCm / 2));
        return {at + Vector2(-shortCm / 2, 0), at + Vector2(shortCm / 2, 0), at + Vector2(0, h)};
    }

    std::unique_ptr<engine::HeadlessPlatform> _platform;
    std::unique_ptr<engine::World> _world;
    TouchInput* _touch = nullptr;
    MiniGameToyButtonRecognizer* _recognizer = nullptr;
};

TEST_F(ToyRecognizerTest, TheNominalTriangleIsTheToyAtItsCircumcentre) {
    Touch(Triangle({5, 5}));
    ASSERT_TRUE(_recognizer->isToyButton());
    // The circumradius of an isosceles triangle is the long edge squared over twice the height:
    // 7.29 / 5.16, about 1.41 cm, inside the radius range of both platforms.
    const float radius = 2.7f * 2.7f / (2 * std::sqrt(2.7f * 2.7f - 0.8f * 0.8f));
    EXPECT_NEAR(radius, 1.41f, 0.01f);
    for (Vector2 p : Triangle({5, 5})) EXPECT_NEAR((p - Cm()).magnitude(), radius, 1e-3f);
    EXPECT_TRUE(_recognizer->isTrg());
}

TEST_F(ToyRecognizerTest, FingersMergeBelowTheThresholdAndAverageByTouchCount) {
    Touch({{1, 1}});
    EXPECT_FALSE(_recognizer->isToyButton());
    EXPECT_NEAR(Cm().x, 1.0f, 1e-4f);

    Touch({{1, 1}, {1.5f, 1}});  // 0.5 cm apart: one cluster at the mean
    EXPECT_NEAR(Cm().x, 1.25f, 1e-4f);
    Touch({{1, 1}, {1.9f, 1}});  // 0.9 cm: two clusters, mean of both
    EXPECT_NEAR(Cm().x, 1.45f, 1e-4f);

    // Finger ids 0 and 32 share a bit of the id set; the mean still halves.
    Touch({{2, 2}, {2.4f, 2}}, {0, 32});
    EXPECT_NEAR(Cm().x, 2.2f, 1e-4f);
    EXPECT_NEAR(Cm().y, 2.0f, 1e-4f);
}

TEST_F(ToyRecognizerTest, CollinearAndOutOfRangeTouchesAreFingers) {
    // The edges are 2, 2 and 4 cm. The 4 cm edge exceeds the Android long limit of 3.95 cm, so the
    // triple is dropped before a circumcentre is computed, and the mean x of 3 remains.
    Touch({{1, 1}, {3, 1}, {5, 1}});
    EXPECT_FALSE(_recognizer->isToyButton());
    EXPECT_NEAR(Cm().x, 3.0f, 1e-4f);
    Touch(Triangle({5, 5}, 1.6f, 5.0f));
    EXPECT_FALSE(_recognizer->isToyButton());
}

TEST_F(ToyRecognizerTest, TheToyWinsBesideAFingerAndOnlyEightTouchesCount) {
    std::vector<Vector2> touches = Triangle({10, 5});
    // The extra finger lies more than 7 cm from each corner, so no triple containing it passes the
    // edge ranges. The mean of all four would have x = 8; the expected 10 shows that the
    // circumcentre replaced it.
    touches.push_back({2, 2});
    Touch(touches);
    ASSERT_TRUE(_recognizer->isToyButton());
    EXPECT_NEAR(Cm().x, 10.0f, 1e-3f);

    std::vector<Vector2> nine;
    // Eight touches 3 cm apart stay separate clusters, and their mean x is 84 / 8 = 10.5; with the
    // ninth it would be about 20.4. The spacing also exceeds the 2.75 cm limit for a short edge,
    // so no toy is found.
    for (int i = 0; i < 8; ++i) nine.push_back({static_cast<float>(i) * 3, 20});
    nine.push_back({100, 20});
    Touch(nine);
    EXPECT_NEAR(Cm().x, 10.5f, 1e-3f) << "the ninth touch is ignored";
}

TEST_F(ToyRecognizerTest, PlatformTolerancesDiffer) {
    // The circumradius here is about 1.54 cm, which both platforms accept, and the long edges also
    // fit both. The 2.6 cm short edge alone decides the outcome.
    const std::vector<Vector2> wide = Triangle({5, 5}, 2.6f, 2.7f);
    Touch(wide);
    EXPECT_TRUE(_recognizer->isToyButton()) << "Android allows a short edge up to 2.75 cm";
    // Tolerances are fixed at set-up, so changing the platform takes a new world and a new
    // recognizer.
    TearDown();
    Open(engine::kPlatformIdIos);
    Touch(wide);
    EXPECT_FALSE(_recognizer->isToyButton()) << "iOS allows up to 2.5 cm";
    Touch(Triangle({5, 5}, 1.6f * 1.05f, 2.7f * 1.05f));
    EXPECT_TRUE(_recognizer->isToyButton()) << "5 % long still passes";
}

TEST(ToyRecognizer, ZeroDpiNeverSeesTheToyButFingersPlay) {
    engine::PlatformConfig config;  // dpi 0
    engine::HeadlessPlatform platform(config);
    engine::Platform::SetCurrent(&platform);
    {
        // The inner block destroys the world before the current platform is cleared.
        engine::World world;
        engine::GameObject* obj = world.CreateGameObject("Toy");
        auto* touch = obj->AddComponent<TouchInput>();
        auto* recognizer = obj->AddComponent<MiniGameToyButtonRecognizer>();
        std::vector<engine::Touch> touches;
        // At 100 pixels per centimetre these points would form a toy, with edges of 1.6 and about
        // 2.72 cm. With a scale of 0 the lengths divide to infinity, which no edge range accepts,
        // so only the mean is left.
        for (Vector2 p : {Vector2(500, 500), Vector2(660, 500), Vector2(580, 760)}) {
            touches.push_back({static_cast<int>(touches.size()), p, {}, engine::TouchPhase::Began});
        }
        touch->Poll(touches, false);
        recognizer->Recognize(*touch);
        EXPECT_FALSE(recognizer->isToyButton());
        EXPECT_TRUE(recognizer->isValidPosition());
        EXPECT_NEAR(recognizer->touchPosition().x, 580.0f, 1e-3f);
    }
    engine::Platform::SetCurrent(nullptr);
}

TEST(ToyRecognizer, CircumcentreOfCollinearPointsFails) {
    Vector2 c;
    // Here the determinant is 2 * 4 - 2 * 4 = 0, which takes the failing branch.
    EXPECT_FALSE(MiniGameToyButtonRecognizer::CalcButtonTriangleCenter(c, {0, 0}, {1, 1}, {2, 2}));
    EXPECT_EQ(c, Vector2(0, 0));
    ASSERT_TRUE(MiniGameToyButtonRecognizer::CalcButtonTriangleCenter(c, {0, 0}, {2, 0}, {0, 2}));
    EXPECT_NEAR(c.x, 1.0f, 1e-6f);
    EXPECT_NEAR(c.y, 1.0f, 1e-6f);
    EXPECT_EQ(MiniGameToyButtonRecognizer::Combination(8, 3), 56);
}

}  // namespace
