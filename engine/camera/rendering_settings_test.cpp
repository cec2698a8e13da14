/*
 * Checks the scale factors, the raising of a sample count of 0 to 1, and that formats are switched
 * off one at a time.
 */
#include "engine/camera/rendering_settings.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RenderingSettings, RecordsAndReturnsChoices) {
    RenderingSettings s;
    EXPECT_EQ(s.renderScale(), RenderScale::High);
    EXPECT_EQ(s.renderScaleFactor(), 1.0f);
    s.SetRenderScale(RenderScale::Middle);
    EXPECT_EQ(s.renderScaleFactor(), 0.75f);
    s.SetRenderScale(RenderScale::Low);
    EXPECT_EQ(s.renderScaleFactor(), 0.5f);

    EXPECT_TRUE(s.SupportsFormat(RenderTextureFormat::RGB111110Float));
    s.SetFormatSupported(RenderTextureFormat::RGB111110Float, false);
    EXPECT_FALSE(s.SupportsFormat(RenderTextureFormat::RGB111110Float));
    // Clearing bit 22 must leave bit 2 set.
    EXPECT_TRUE(s.SupportsFormat(RenderTextureFormat::ARGBHalf));
    s.SetMSAASamples(0);
    EXPECT_EQ(s.msaaSamples(), 1);
}

}  // namespace
}  // namespace engine
