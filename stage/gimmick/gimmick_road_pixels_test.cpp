// Screenshots of the gimmick road, drawn as `pom --screenshot-at` draws them (the
// game's art, SDL's software renderer), checked pixel by pixel: the cave's lit
// circle round Pom and its widening after a discharge, a model's dither mid-fade,
// the moving floors' pictures in each of their states and the jumping board's spring.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "engine/art/vector_art.h"
#include "engine/camera/camera.h"
#include "engine/camera/screen_size.h"
#include "engine/core/log.h"
#include "engine/draw/frame_builder.h"
#include "engine/draw/screenshot.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "foundation/graphics/graphics_settings.h"
#include "foundation/symbol.h"
#include "stage/cave/bili_bili_cave_info.h"
#include "stage/cave/bili_bili_light.h"
#include "stage/cave/cast_projection_hole_manager.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/gimmick/jumping_board.h"
#include "stage/gimmick/lift_down_floor.h"
#include "stage/gimmick/model_fade_base.h"
#include "tests/gimmick/gimmick_road_stage.h"

namespace gimmick_test {
namespace {

using engine::draw::PixelBuffer;
using engine::draw::Rgba8;

int Luma(Rgba8 c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

bool Same(Rgba8 a, Rgba8 b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

class GimmickRoadPixelsTest : public GimmickRoadStageTest {
protected:
    // The screen as the game's screenshot draws it.
    PixelBuffer Shoot() {
        engine::draw::SdlRenderer renderer;
        renderer.SetWorldScale(GraphicsSettings::renderingSettings().renderScaleFactor());
        renderer.SetSpriteArt(&Art());
        PixelBuffer out;
        std::string error;
        EXPECT_TRUE(engine::draw::RenderWorld(*world, engine::ScreenSize::width(), engine::ScreenSize::height(), out,
                                              &error, &renderer))
            << error;
        return out;
    }
    // The screen twice: as it is, and with `renderer` not drawn.
    std::pair<PixelBuffer, PixelBuffer> ShootWithAndWithout(engine::Renderer& renderer) {
        PixelBuffer with = Shoot();
        renderer.SetEnabled(false);
        PixelBuffer without = Shoot();
        renderer.SetEnabled(true);
        return {std::move(with), std::move(without)};
    }
    const engine::draw::DrawCommand* Command(const engine::draw::DrawList& list, const std::string& source) {
        for (const auto& c : list.commands) {
            if (c.source == source) return &c;
        }
        return nullptr;
    }
    engine::draw::DrawList List() const {
        return engine::draw::FrameBuilder().Build(*world, engine::ScreenSize::width(), engine::ScreenSize::height());
    }
    // Pom's screen point (his middle), in pixels from the bottom left.
    engine::Vector2 PomOnScreen() const {
        const engine::Vector3 p =
            manager->gameCamera()->WorldToScreenPoint(player->position() + engine::Vector3{0.0f, 0.5f, 0.0f});
        return {p.x, p.y};
    }

    // The art of the run's asset root, made once the run has set it.
    engine::art::VectorArt& Art() {
        if (!_art) _art.emplace();
        return *_art;
    }

private:
    std::optional<engine::art::VectorArt> _art;
};

// The distance right of `from` at which the darkness first covers the screen:
// the first pixel that the overlay changes.
int LitRadius(const PixelBuffer& with, const PixelBuffer& without, engine::Vector2 from) {
    const int y = static_cast<int>(std::lround(from.y));
    for (int x = static_cast<int>(std::lround(from.x)); x < with.width(); ++x) {
        if (!Same(with.At(x, y), without.At(x, y))) return x - static_cast<int>(std::lround(from.x));
    }
    return with.width();
}

TEST_F(GimmickRoadPixelsTest, TheCaveShowsALitCircleRoundPomThatWidensAfterADischarge) {
    ASSERT_TRUE(StartRun(PlayerType::Biribiri));
    BiliBiliCaveInfo* cave = manager->caveInfo();
    ASSERT_NE(cave, nullptr);
    ASSERT_TRUE(CastProjectionHoleManager::IsAlive());
    CastProjectionHoleManager* hole = CastProjectionHoleManager::Instance();
    engine::Renderer* dark = world->Find("CaveGroup")->transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>();
    ASSERT_NE(dark, nullptr);
    auto* lamp = Find<BiliBiliLight>("BiliBiliLight");
    ASSERT_NE(lamp, nullptr);
    // In the cave, clear of the lamp (its glow would thin the darkness).
    const float x = lamp->transform().position().x + 24.0f;
    auto hold = [&] { player->SetPosition({x, 0.001f}); };
    for (int i = 0; i < 90; ++i) {
        hold();
        Frame();
    }
    ASSERT_EQ(cave->state(), BiliBiliCaveInfo::State::None);
    const BiliBiliCaveParam& p = cave->Param();

    const engine::Vector2 pom = PomOnScreen();
    int restingRadius = 0;
    {
        const engine::draw::DrawList list = List();
        const engine::draw::DrawCommand* cmd = Command(list, "CaveDark");
        ASSERT_NE(cmd, nullptr);
        const auto [with, without] = ShootWithAndWithout(*dark);
        const int px = static_cast<int>(std::lround(pom.x)), py = static_cast<int>(std::lround(pom.y));
        EXPECT_TRUE(Same(with.At(px, py), without.At(px, py))) << "Pom's screen point is lit";
        EXPECT_GT(Luma(with.At(px, py)), 60) << "and shows Pom";
        // Just past the wipe radius, on each side: the cave's dark colour.
        const int r = static_cast<int>(std::ceil(cmd->holeRadius)) + 3;
        const engine::Color dc = p.defaultCaveColor();
        for (int dx : {r, -r}) {
            const Rgba8 c = with.At(static_cast<int>(std::lround(cmd->holeCenter.x)) + dx,
                                    static_cast<int>(std::lround(cmd->holeCenter.y)));
            EXPECT_LT(Luma(c), 40) << "dark at " << dx << " px from the circle's centre";
            EXPECT_LE(c.r, engine::draw::ToRgba8(engine::Color{dc.r, dc.g, dc.b, 1}).r + 22) << "the cave's colour over the field";
        }
        restingRadius = LitRadius(with, without, {cmd->holeCenter.x, cmd->holeCenter.y});
        EXPECT_NEAR(restingRadius, cmd->holeRadius, 3.0f) << "the lit circle ends at the wipe radius";
    }

    // A discharge away from the lamp: while the darkness thins, the circle widens.
    int discharges = 0;
    auto d = hub->onDischarge().Subscribe([&](engine::rx::Unit) { ++discharges; });
    Press({300.0f, 400.0f});
    for (int i = 0; i < 240 && discharges == 0; ++i) {
        hold();
        Frame();
        if (i == 120) Release({300.0f, 400.0f});
    }
    ASSERT_EQ(discharges, 1);
    Release({300.0f, 400.0f});
    // Into the discharge, while some darkness is still drawn.
    for (int i = 0; i < 60 && hole->orthographicSize() < 0.5f * (p.defaultWipeSize() + p.maxWipeSize()); ++i) {
        hold();
        Frame();
    }
    ASSERT_EQ(cave->state(), BiliBiliCaveInfo::State::Discharge);
    ASSERT_GT(cave->caveColor().value().a, 0.05f) << "the darkness has not cleared yet";
    const engine::draw::DrawList list = List();
        const engine::draw::DrawCommand* cmd = Command(list, "CaveDark");
    ASSERT_NE(cmd, nullptr);
    const auto [with, without] = ShootWithAndWithout(*dark);
    const int widened = LitRadius(with, without, {cmd->holeCenter.x, cmd->holeCenter.y});
    EXPECT_NEAR(widened, cmd->holeRadius, 3.0f);
    EXPECT_GT(widened, restingRadius + restingRadius / 4) << "the lit radius is larger after the discharge";
    EXPECT_NEAR(static_cast<float>(widened) / static_cast<float>(restingRadius),
                hole->orthographicSize() / p.defaultWipeSize(), 0.12f);
}

// How much of the darkness covers a pixel, as a share of the overlay's full alpha: the
// overlay of colour `dark` blends over what lies under it (`without`).
float DarkShare(Rgba8 with, Rgba8 without, engine::Color dark) {
    const Rgba8 d = engine::draw::ToRgba8(dark.WithAlpha(1.0f));
    float best = 0.0f, share = 0.0f;
    for (auto [w, b, c] : {std::tuple{with.r, without.r, d.r}, {with.g, without.g, d.g}, {with.b, without.b, d.b}}) {
        const float span = static_cast<float>(c) - static_cast<float>(b);
        if (std::abs(span) > std::abs(best)) {
            best = span;
            share = (static_cast<float>(w) - static_cast<float>(b)) / span;
        }
    }
    return std::abs(best) < 24.0f ? -1.0f : share / dark.a;
}

// The cave at rest, Pom held clear of the lamp; the overlay's draw command.
class CaveMaskTest : public GimmickRoadPixelsTest {
protected:
    void Rest() {
        ASSERT_TRUE(StartRun(PlayerType::Biribiri));
        cave = manager->caveInfo();
        ASSERT_NE(cave, nullptr);
        dark = world->Find("CaveGroup")->transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>();
        ASSERT_NE(dark, nullptr);
        auto* lamp = Find<BiliBiliLight>("BiliBiliLight");
        ASSERT_NE(lamp, nullptr);
        const float x = lamp->transform().position().x + 24.0f;
        for (int i = 0; i < 90; ++i) {
            player->SetPosition({x, 0.001f});
            Frame();
        }
        ASSERT_EQ(cave->state(), BiliBiliCaveInfo::State::None);
    }
    // The share of darkness along the line right of the circle's centre at `f` radii.
    float ShareAt(const PixelBuffer& with, const PixelBuffer& without, const engine::draw::DrawCommand& cmd, float f,
                  float dy = 0.0f) {
        const int x = static_cast<int>(std::lround(cmd.holeCenter.x + f * cmd.holeRadius));
        const int y = static_cast<int>(std::lround(cmd.holeCenter.y + dy * cmd.holeRadius));
        return DarkShare(with.At(x, y), without.At(x, y), cave->Param().defaultCaveColor());
    }

    BiliBiliCaveInfo* cave = nullptr;
    engine::Renderer* dark = nullptr;
};

TEST_F(CaveMaskTest, TheCaveCutsThePublishedRoundMask) {
    Rest();
    const engine::Texture* bound = engine::Shader::GetGlobalTexture(Symbol::ShaderProperty::_HoleMaskTex);
    ASSERT_NE(bound, nullptr) << "the hole manager publishes its mask";
    EXPECT_EQ(bound->name(), CastProjectionHoleManager::Instance()->holeTexture());
    EXPECT_EQ(bound->file(), "Graphics/Texture/HoleMask.svg");
    const engine::draw::DrawList list = List();
    const engine::draw::DrawCommand* cmd = Command(list, "CaveDark");
    ASSERT_NE(cmd, nullptr);
    ASSERT_TRUE(cmd->holeMask.isValid()) << list.ToText();
    EXPECT_EQ(cmd->holeMask.name(), bound->name());
    ASSERT_GT(cmd->holeRadius, 40.0f);
    const auto [with, without] = ShootWithAndWithout(*dark);
    // The disk fills the mask's square: clear inside, dark past its rim, all round.
    for (float f : {0.0f, 0.5f, 0.95f, -0.95f}) EXPECT_NEAR(ShareAt(with, without, *cmd, f), 0.0f, 0.06f) << f;
    for (float f : {1.05f, -1.05f}) EXPECT_NEAR(ShareAt(with, without, *cmd, f), 1.0f, 0.06f) << f;
    EXPECT_NEAR(ShareAt(with, without, *cmd, 0.0f, 0.95f), 0.0f, 0.06f);
}

TEST_F(CaveMaskTest, TheHoleTakesTheShapeAndSoftnessOfWhateverMaskIsBound) {
    Rest();
    const engine::Texture published = *engine::Shader::GetGlobalTexture(Symbol::ShaderProperty::_HoleMaskTex);
    // A cross: a shape no circle gives (two bars a fifth of the square wide).
    engine::Texture cross(40, 40);
    cross.SetName("Test/Cross");
    for (int i = 0; i < 40; ++i)
        for (int j = 16; j < 24; ++j) {
            cross.SetPixel(i, j, engine::Color::white());
            cross.SetPixel(j, i, engine::Color::white());
        }
    engine::Shader::SetGlobalTexture(Symbol::ShaderProperty::_HoleMaskTex, &cross);
    engine::draw::DrawList list = List();
    const engine::draw::DrawCommand* cmd = Command(list, "CaveDark");
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->holeMask.name(), "Test/Cross");
    {
        const auto [with, without] = ShootWithAndWithout(*dark);
        EXPECT_NEAR(ShareAt(with, without, *cmd, 0.8f), 0.0f, 0.06f) << "lit along the cross's bar";
        EXPECT_NEAR(ShareAt(with, without, *cmd, 0.5f, 0.5f), 1.0f, 0.06f) << "dark inside the circle, off the cross";
    }

    // A soft disk: opaque to half the radius, fading out to the rim.
    engine::Texture soft(64, 64);
    soft.SetName("Test/Soft");
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float r = std::hypot((x + 0.5f) / 64.0f - 0.5f, (y + 0.5f) / 64.0f - 0.5f) / 0.5f;
            soft.SetPixel(x, y, engine::Color::white().WithAlpha(std::clamp(2.0f - 2.0f * r, 0.0f, 1.0f)));
        }
    engine::Shader::SetGlobalTexture(Symbol::ShaderProperty::_HoleMaskTex, &soft);
    list = List();
    cmd = Command(list, "CaveDark");
    ASSERT_NE(cmd, nullptr);
    const auto [with, without] = ShootWithAndWithout(*dark);
    EXPECT_NEAR(ShareAt(with, without, *cmd, 0.3f), 0.0f, 0.06f);
    EXPECT_NEAR(ShareAt(with, without, *cmd, 0.75f), 0.5f, 0.1f) << "half dark halfway down the ramp";
    EXPECT_NEAR(ShareAt(with, without, *cmd, 1.05f), 1.0f, 0.06f);
    float last = -1.0f;
    for (float f = 0.55f; f < 0.96f; f += 0.1f) {
        const float share = ShareAt(with, without, *cmd, f);
        EXPECT_GT(share, last) << "darker towards the rim at " << f;
        last = share;
    }
    engine::Shader::SetGlobalTexture(Symbol::ShaderProperty::_HoleMaskTex, &published);
}

TEST_F(CaveMaskTest, WithoutABoundMaskTheHoleIsAHardCircleAndSaysSo) {
    Rest();
    const engine::Texture published = *engine::Shader::GetGlobalTexture(Symbol::ShaderProperty::_HoleMaskTex);
    (void)List();  // a frame with the mask: the next one without it is reported
    engine::Shader::SetGlobalTexture(Symbol::ShaderProperty::_HoleMaskTex, nullptr);
    engine::ScopedLogCapture log;
    const engine::draw::DrawList list = List();
    const engine::draw::DrawCommand* cmd = Command(list, "CaveDark");
    ASSERT_NE(cmd, nullptr);
    EXPECT_FALSE(cmd->holeMask.isValid());
    const auto [with, without] = ShootWithAndWithout(*dark);
    EXPECT_NEAR(ShareAt(with, without, *cmd, 0.0f), 0.0f, 0.06f);
    EXPECT_NEAR(ShareAt(with, without, *cmd, 0.95f), 0.0f, 0.06f) << "no soft rim";
    EXPECT_NEAR(ShareAt(with, without, *cmd, 1.05f), 1.0f, 0.06f);
    EXPECT_TRUE(log.Contains("no \"_HoleMaskTex\" is bound")) << "one clear line";
    engine::Shader::SetGlobalTexture(Symbol::ShaderProperty::_HoleMaskTex, &published);
}

TEST_F(GimmickRoadPixelsTest, AModelMidFadeDrawsAboutTheDitherShareOfItsPixels) {
    ASSERT_TRUE(StartRun());
    auto* fade = Find<ModelFadeMaterialInstance>("FadeModel");
    ASSERT_NE(fade, nullptr);
    engine::Renderer* body = fade->transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>();
    ASSERT_NE(body, nullptr);
    const auto covered = [&](float& share) {
        const engine::draw::DrawList list = List();
        const engine::draw::DrawCommand* cmd = Command(list, "Body");
        ASSERT_NE(cmd, nullptr);
        const auto [with, without] = ShootWithAndWithout(*body);
        // The model's pixels: those it changes when fully drawn, counted inside its rect.
        int drawn = 0, total = 0;
        // Its outline's bounds (a quad without a sprite draws as a polygon).
        ASSERT_FALSE(cmd->points.empty());
        float x0 = cmd->points[0].x, x1 = x0, y0 = cmd->points[0].y, y1 = y0;
        for (engine::Vector2 q : cmd->points) {
            x0 = std::min(x0, q.x);
            x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y);
            y1 = std::max(y1, q.y);
        }
        const engine::Rect r = engine::Rect::MinMaxRect(x0, y0, x1, y1);
        ASSERT_GT(r.width, 8.0f);
        for (int y = static_cast<int>(r.yMin()) + 2; y < static_cast<int>(r.yMax()) - 2; ++y) {
            for (int x = static_cast<int>(r.xMin()) + 2; x < static_cast<int>(r.xMax()) - 2; ++x) {
                ++total;
                if (!Same(with.At(x, y), without.At(x, y))) ++drawn;
            }
        }
        ASSERT_GT(total, 0);
        share = static_cast<float>(drawn) / static_cast<float>(total);
    };
    float full = 0.0f;
    covered(full);
    EXPECT_GT(full, 0.95f) << "before the fade every pixel of the model is drawn";
    fade->StartFadeOut(0.5f);
    Frame(15);
    const float alpha = fade->fadeValue();
    ASSERT_GT(alpha, 0.3f);
    ASSERT_LT(alpha, 0.7f);
    float mid = 0.0f;
    covered(mid);
    EXPECT_NEAR(mid, alpha, 0.07f) << "mid-fade: about the dither share";
    Frame(30);
    ASSERT_EQ(fade->fadeValue(), 0.0f);
    float none = 1.0f;
    covered(none);
    EXPECT_LT(none, 0.01f) << "faded out: nothing drawn";
}

// Where the pictures of `sprite` and `other` differ, laid on the command's rect at
// its size: the share of those pixels that the frame shows in `sprite`'s colours
// (tinted as the command is), and how many there are. Only the picture's columns
// from `fromShare` to `toShare` of its width are looked at.
std::pair<float, int> ShowsPicture(const PixelBuffer& frame, const engine::draw::DrawCommand& cmd,
                                   engine::art::VectorArt& art, const std::string& sprite, const std::string& other,
                                   float fromShare, float toShare = 1.0f) {
    const int w = static_cast<int>(std::lround(cmd.rect.width)), h = static_cast<int>(std::lround(cmd.rect.height));
    const PixelBuffer* a = art.Find(sprite, w, h);
    const PixelBuffer* b = art.Find(other, w, h);
    if (a == nullptr || b == nullptr) return {0.0f, 0};
    const int x0 = static_cast<int>(std::lround(cmd.rect.xMin())), y0 = static_cast<int>(std::lround(cmd.rect.yMin()));
    auto tint = [&](Rgba8 p) {
        return Rgba8{static_cast<std::uint8_t>(std::lround(p.r * cmd.color.r)),
                     static_cast<std::uint8_t>(std::lround(p.g * cmd.color.g)),
                     static_cast<std::uint8_t>(std::lround(p.b * cmd.color.b)), 255};
    };
    int differing = 0, shown = 0;
    // Inside a patch of one colour: a pixel off by one still shows it.
    auto flat = [](const PixelBuffer& p, int x, int y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (p.At(x + dx, y + dy).a < 255 || !Same(p.At(x + dx, y + dy), p.At(x, y), 8)) return false;
        return true;
    };
    for (int y = 2; y < h - 2; ++y) {
        const int x1 = std::min(w - 2, static_cast<int>(static_cast<float>(w) * toShare));
        for (int x = std::max(2, static_cast<int>(static_cast<float>(w) * fromShare)); x < x1; ++x) {
            const Rgba8 pa = a->At(x, y), pb = b->At(x, y);
            if (Same(pa, pb, 48) || !flat(*a, x, y) || !frame.Contains(x0 + x, y0 + y)) continue;
            ++differing;
            shown += Same(frame.At(x0 + x, y0 + y), tint(pa), 24) ? 1 : 0;
        }
    }
    return {differing > 0 ? static_cast<float>(shown) / static_cast<float>(differing) : 0.0f, differing};
}

TEST_F(GimmickRoadPixelsTest, EachMovingFloorDrawsItsOwnPictureForEachOfItsStates) {
    ASSERT_TRUE(StartRun());
    auto* up = Find<LiftUpFloor>("LiftUpFloor_01");
    auto* down = Find<LiftDownFloor>("LiftDownFloor_01");
    auto* drop = Find<DropFloor>("DropFloor_01");
    ASSERT_TRUE(up != nullptr && down != nullptr && drop != nullptr);
    struct Case {
        engine::Component* floor;
        std::string pictures[3];  // waiting, moving, stopped
        float startX;             // where Pom starts it, from its middle
        float waitX;              // where Pom waits before it
        float holdX;              // where Pom is held while it moves on
        bool waitsInView;         // the rising floor waits down in the soil, below the view
        std::function<int()> state;
    };
    const Case cases[] = {
        {up, {"Stage/LiftUpFloor", "Stage/LiftUpFloorMoving", "Stage/LiftUpFloorRest"}, -2.5f, -4.5f, -4.5f, false,
         [&] { return static_cast<int>(up->state()); }},
        {down, {"Stage/LiftDownFloor", "Stage/LiftDownFloorMoving", "Stage/LiftDownFloorRest"}, -2.5f, -4.5f, -4.5f, true,
         [&] { return static_cast<int>(down->state()); }},
        // Pom lands on the drop floor's left end and rides it down.
        {drop, {"Stage/DropFloor", "Stage/DropFloorFalling", "Stage/DropFloorDropped"}, -1.6f, -3.2f, -1.6f, true,
         [&] { return drop->isDropped() ? 2 : drop->isFalling() ? 1 : 0; }}};
    for (const Case& c : cases) {
        const std::string name = c.floor->gameObject().name();
        SCOPED_TRACE(name);
        const float x = c.floor->transform().position().x;
        const auto* box = c.floor->GetComponent<engine::BoxCollider2D>();
        const engine::Camera* camera = manager->gameCamera();
        // Holds Pom still at `dx` from the floor (the camera settles on him) for `frames`
        // or until `done`.
        auto hold = [&](float dx, int frames, const std::function<bool()>& done) {
            for (int i = 0; i < frames && !done(); ++i) {
                player->SetPosition({x + dx, player->position().y});
                Frame();
            }
        };
        for (int phase = 0; phase < 3; ++phase) {
            if (phase == 0) {
                PlacePom(x + c.waitX);
                hold(c.waitX, 90, [] { return false; });
            } else if (phase == 1) {
                PlacePom(x + c.startX, 0.02f, 0);
                ASSERT_TRUE(RunUntil([&] { return c.state() >= 1; }, 60));
                Frame();  // the animator takes the new state
                // Until its top is in view.
                hold(c.holdX, 120, [&] {
                    return camera->WorldToScreenPoint({x, box->bounds().max.y, 0.0f}).y > 80.0f || c.state() != 1;
                });
            } else {
                hold(c.holdX, 600, [&] { return c.state() == 2; });
                Frame(2);
            }
            ASSERT_EQ(c.state(), phase);
            const engine::draw::DrawList list = List();
            const engine::draw::DrawCommand* cmd = Command(list, name);
            ASSERT_NE(cmd, nullptr) << "phase " << phase << "\n" << list.ToText();
            EXPECT_EQ(cmd->op, engine::draw::DrawOp::Image);
            EXPECT_EQ(cmd->sprite, c.pictures[phase]) << "phase " << phase;
            // Over its box on the screen.
            const engine::Aabb2D b = box->bounds();
            const float y = (b.min.y + b.max.y) * 0.5f;
            const engine::Vector3 l = camera->WorldToScreenPoint({b.min.x, y, 0.0f});
            const engine::Vector3 r = camera->WorldToScreenPoint({b.max.x, y, 0.0f});
            EXPECT_NEAR(cmd->rect.center().x, (l.x + r.x) * 0.5f, 0.05f * (r.x - l.x)) << "phase " << phase;
            EXPECT_NEAR(cmd->rect.width, r.x - l.x, 0.1f * (r.x - l.x)) << "phase " << phase;
            if (phase == 0 && !c.waitsInView) continue;
            // Where its picture differs from the other states', the screen shows this one's
            // (right of its middle, clear of Pom).
            const PixelBuffer frame = Shoot();
            ASSERT_TRUE(cmd->rect.xMin() >= 0 && cmd->rect.xMax() <= frame.width() && cmd->rect.yMin() >= 0 &&
                        cmd->rect.yMax() <= frame.height())
                << "phase " << phase << " off the screen at [" << cmd->rect.x << " " << cmd->rect.y << " "
                << cmd->rect.width << " " << cmd->rect.height << "]";
            for (int other = 0; other < 3; ++other) {
                if (other == phase) continue;
                const auto [share, pixels] =
                    ShowsPicture(frame, *cmd, Art(), c.pictures[phase], c.pictures[other], 0.5f);
                EXPECT_GT(pixels, 30) << c.pictures[phase] << " and " << c.pictures[other] << " look alike";
                EXPECT_GT(share, 0.85f) << "phase " << phase << " against " << c.pictures[other];
            }
        }
    }
}

TEST_F(GimmickRoadPixelsTest, TheJumpingBoardSpringsUpInItsLaunchPictureThenRests) {
    ASSERT_TRUE(StartRun());
    auto* board = Find<JumpingBoard>("JumpingBoard_01");
    ASSERT_NE(board, nullptr);
    int launches = 0;
    auto s = hub->onJumpingBoardJump().Subscribe([&](const JumpingBoardParam*) { ++launches; });
    const std::string name = board->gameObject().name();
    const std::string rest = "Stage/JumpingBoard", launch = "Stage/JumpingBoardLaunch";
    // The board's left part, clear of Pom as he runs on and launches from its right.
    auto shows = [&](const std::string& picture, const std::string& other) {
        const engine::draw::DrawList list = List();
        const engine::draw::DrawCommand* cmd = Command(list, name);
        ASSERT_NE(cmd, nullptr) << list.ToText();
        EXPECT_EQ(cmd->sprite, picture);
        const auto [share, pixels] = ShowsPicture(Shoot(), *cmd, Art(), picture, other, 0.0f, 0.4f);
        EXPECT_GT(pixels, 30);
        EXPECT_GT(share, 0.85f) << picture << " against " << other;
    };
    // Held a little way off while the camera settles on him.
    PlacePom(board->transform().position().x - 3.0f);
    for (int i = 0; i < 30; ++i) {
        player->SetPosition({board->transform().position().x - 3.0f, player->position().y});
        Frame();
    }
    ASSERT_EQ(launches, 0);
    shows(rest, launch);
    ASSERT_TRUE(RunUntil([&] { return launches > 0; }, 120));
    Frame(2);  // the animator takes the trigger
    shows(launch, rest);
    Frame(40);
    const engine::draw::DrawList later = List();
    ASSERT_NE(Command(later, name), nullptr);
    EXPECT_EQ(Command(later, name)->sprite, rest) << "back at rest once the spring has played";
}

}  // namespace
}  // namespace gimmick_test
