/*
 * Pins the id hash to literal numbers, so that the zlib version and the constexpr version can't
 * drift apart or change the ids unnoticed.
 */
#include "engine/anim/animator_ids.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimatorIds, SignedCrc32OfNames) {
    struct Case {
        const char* name;
        std::int32_t id;
    };
    const Case cases[] = {
        {"On", -1674441366},
        {"Base Layer.On", -1280371761},
        {"StateID", 1106997947},
        {"Base Layer.Shot", 575307223},
        {"Base Layer.Idle", 1432961145},
        {"PowerUpLayer.EnablePowerUp", 195334889},
        {"PowerUpLayer.DisablePowerUp", 244397897},
        {"", 0},
    };
    // Both versions must give the same number, including negative results and the empty name.
    for (const auto& c : cases) {
        EXPECT_EQ(StringToHash(c.name), c.id) << c.name;
        EXPECT_EQ(ConstStringToHash(c.name), c.id) << c.name;
    }
    // Evaluated by the compiler, so a mismatch stops the build.
    static_assert(ConstStringToHash("On") == -1674441366);
}

TEST(AnimatorIds, FullPathJoinsLayerAndStateWithADot) {
    EXPECT_EQ(StateFullPathHash(kBaseLayerName, "On"), -1280371761);
    EXPECT_EQ(StateFullPathHash("PowerUpLayer", "EnablePowerUp"), 195334889);
    EXPECT_NE(StateFullPathHash("BaseLayer", "On"), -1280371761);  // the base layer's name has a space
}

}  // namespace
}  // namespace engine
