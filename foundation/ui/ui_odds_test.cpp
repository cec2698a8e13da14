/*
 * Exercises the UI helpers in small worlds built by each test: view lookup and camera switching,
 * the gauge, the shuffle and swap, the debug text overlay, and the saving and copying of UI
 * components. The tests share no objects and need no order among themselves. Within a test the
 * order matters, since later checks rest on the state earlier calls left behind, such as the
 * active camera, a pending animator state, the position of a random generator or a filled text
 * buffer.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/ui/debug.h"
#include "foundation/ui/debug_text_font.h"
#include "foundation/ui/nu_util.h"
#include "foundation/ui/ui_common_gauge.h"
#include "foundation/ui/ui_framework_components.h"
#include "foundation/ui/ui_utility.h"

namespace {

using engine::GameObject;
using engine::Vector2;

TEST(UIUtilityTest, ViewLookupAndCanvasCamera) {
    engine::World world;
    // No scene of that name exists yet, so the lookup ends at FindLoadedScene with null and never
    // reaches the root objects.
    EXPECT_EQ(UIUtility::GetUIViewFromScene<engine::ui::Canvas>(GameScenes::KIV_TopBaseUI), nullptr);

    engine::Scene* scene = world.CreateScene("KIV_TopBaseUI");
    // A root without a Canvas comes first, so the lookup must step over it. Both "First" and
    // "Second" carry a Canvas, and the earlier root has to win.
    world.CreateGameObject("Plain", scene);
    GameObject* first = world.CreateGameObject("First", scene);
    auto* canvas = first->AddComponent<engine::ui::Canvas>();
    world.CreateGameObject("Second", scene)->AddComponent<engine::ui::Canvas>();
    world.CreateGameObject("Child", &first->transform())->AddComponent<engine::ui::Button>();
    EXPECT_EQ(UIUtility::GetUIViewFromScene<engine::ui::Canvas>(GameScenes::KIV_TopBaseUI), canvas);
    EXPECT_EQ(UIUtility::GetUIViewFromScene<engine::ui::Button>(GameScenes::KIV_TopBaseUI), nullptr);  // roots only

    CameraAsUICamera a(world.CreateGameObject("CamA")->AddComponent<engine::Camera>());
    CameraAsUICamera b(world.CreateGameObject("CamB")->AddComponent<engine::Camera>());
    // The canvas has no earlier UI camera here, so this call switches nothing off; it only makes
    // camera a the one that the next calls compare with.
    UIUtility::SetCanvasCamera(*canvas, &a);
    UIUtility::SetCanvasCamera(*canvas, &a);  // the same camera stays on
    EXPECT_TRUE(a.camera()->gameObject().activeSelf());
    UIUtility::SetCanvasCamera(*canvas, &b);
    // Replacing a by b deactivates the object of a, while b keeps the active state it had.
    EXPECT_FALSE(a.camera()->gameObject().activeSelf());
    EXPECT_TRUE(b.camera()->gameObject().activeSelf());
    EXPECT_EQ(canvas->worldCamera(), &b);
}

TEST(UICommonGaugeTest, LabelFillAndPowerUpState) {
    EXPECT_EQ(UICommonGauge::kEnablePowerUpState, 195334889);
    EXPECT_EQ(UICommonGauge::kDisablePowerUpState, 244397897);
    engine::World world;
    GameObject* o = world.CreateGameObject("Gauge");
    auto* gauge = o->AddComponent<UICommonGauge>();
    // The test wires the gauge's parts by hand, because Set writes the label to _text, the fill to
    // _image and drives the state through _animator.
    gauge->_image = engine::Ref<engine::ui::Image>(world.CreateGameObject("Fill", &o->transform())->AddComponent<engine::ui::Image>());
    gauge->_text = engine::Ref<engine::ui::Text>(world.CreateGameObject("Label", &o->transform())->AddComponent<engine::ui::Text>());
    auto* animator = o->AddComponent<engine::Animator>();
    gauge->_animator = engine::Ref<engine::Animator>(animator);

    struct Case {
        int now, max;
        bool canRankUp;
        const char* label;
        float fill;
    };
    // The fill is now divided by max and held within 0..1, while the label keeps the raw numbers:
    // 1/4 gives 0.25, 7/5 would be 1.4 and stops at 1, -2/4 would be -0.5 and stops at 0. A max of
    // 0 counts as full, so there is no division by zero to show.
    for (const Case& c : {Case{3, 0, false, "3/0", 1.0f}, Case{7, 5, true, "7/5", 1.0f}, Case{1, 4, false, "1/4", 0.25f},
                          Case{-2, 4, true, "-2/4", 0.0f}}) {
        SCOPED_TRACE(c.label);
        gauge->Set(c.now, c.max, c.canRankUp);
        EXPECT_EQ(gauge->_text->text(), c.label);
        EXPECT_FLOAT_EQ(gauge->_image->fillAmount(), c.fill);
        EXPECT_EQ(gauge->pendingState(), 0);  // shown: played at once
    }

    // Set while hidden: the state waits until the gauge is shown.
    o->SetActive(false);
    gauge->Set(1, 2, true);
    EXPECT_EQ(gauge->pendingState(), UICommonGauge::kEnablePowerUpState);
    o->SetActive(true);
    // Activating the object is enough to use up the waiting state; no second Set is needed, and 0
    // again means that nothing waits.
    EXPECT_EQ(gauge->pendingState(), 0);
}

TEST(NuUtilTest, ShuffleIsFisherYatesAndDrawsNothingForShortArrays) {
    // Two generators with the same seed yield the same sequence. Shuffle uses r, and reference
    // replays what it should have drawn, so any extra or missing draw shows up as a mismatch.
    engine::Random r(7), reference(7);
    std::vector<int> one{42};
    Nu::Util::Shuffle(one, r);
    EXPECT_EQ(one, std::vector<int>{42});
    std::vector<int> none;
    Nu::Util::Shuffle(none, r);
    // This comparison takes one number from each generator, so both remain in step for the longer
    // shuffle below.
    EXPECT_EQ(r.NextUInt(), reference.NextUInt());  // nothing was drawn

    std::vector<int> values{0, 1, 2, 3, 4, 5, 6, 7}, expected = values;
    Nu::Util::Shuffle(values, r);
    // The expected order is computed by hand: j runs from the last index down to 1 and swaps with
    // an index drawn from 0..j. Eight values therefore take seven draws, and index 0 needs none. A
    // shuffle running upwards would use the same draws but give another order.
    for (int j = static_cast<int>(expected.size()) - 1; j >= 1; --j) {
        std::swap(expected[static_cast<std::size_t>(reference.Range(0, j + 1))], expected[static_cast<std::size_t>(j)]);
    }
    EXPECT_EQ(values, expected);

    int a = 1, b = 2;
    Nu::Util::Swap(a, b);
    // One number checks both variables: a = 2 and b = 1 give 2 * 10 + 1 = 21, whereas unswapped
    // values would give 12.
    EXPECT_EQ(a * 10 + b, 21);
}

TEST(DebugTest, FormatAndOverlayBuffers) {
    EXPECT_EQ(FormatIndexed("{0}/{1}", {"3", "0"}), "3/0");
    // Doubled braces become single ones, so the outer pairs around {0} leave "{a}". An index
    // without an argument, {2}, and a name that is no number, {x}, stay as written.
    EXPECT_EQ(FormatIndexed("{{{0}}} {2} {x}", {"a"}), "{a} {2} {x}");

    EXPECT_FALSE(Debug::IsEnable());  // no platform: a release build
    // The capture has to exist before the calls, or their output would go unnoticed. With
    // debugging disabled, even a failed Assert writes no line and lets the test run on.
    engine::ScopedLogCapture logs;
    Debug::Log("quiet");
    Debug::Assert(false, "quiet too");
    EXPECT_TRUE(logs.lines().empty());

    engine::World world;
    GameObject* o = world.CreateGameObject("Debug");
    auto* font = o->AddComponent<DebugTextFont>();
    font->_text = engine::Ref<engine::ui::Text>(o->AddComponent<engine::ui::Text>());
    // Add and AddFormat append to the same buffer, so the two pieces reach the text joined, as
    // "fps 60", on the next Tick.
    font->Add("fps ");
    font->AddFormat("{0}", {"60"});
    world.Tick();
    EXPECT_EQ(font->_text->text(), "fps 60");
    EXPECT_EQ(font->buffer(), "");
    // The buffer lasts for one frame: with nothing added since the last Tick, the text is blanked
    // rather than left showing old output.
    world.Tick();
    EXPECT_EQ(font->_text->text(), "");
    o->SetActive(false);
    // While the object is inactive, added text is dropped at once, so it can't pile up and appear
    // when the overlay is shown again.
    font->Add("hidden");
    EXPECT_EQ(font->buffer(), "");
}

TEST(UiSerializationTest, UiComponentsRoundTripThroughTheirFields) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Main();
    // Both registrations are needed before anything is saved: the engine's own components and
    // those of the UI framework are looked up by name in the same registry.
    engine::RegisterEngineComponents(registry);
    RegisterUiFrameworkComponents(registry);
    for (const char* name : {"Canvas", "CanvasScaler", "CanvasGroup", "RectTransform", "Image", "Text", "Button",
                             "EventSystem", "ScrollRect", "GridLayoutGroup", "AdditiveUISceneDefaultAnm",
                             "BasicAdditiveUISceneState", "NextTapUIView", "UICommonGauge", "DebugTextFont"}) {
        EXPECT_TRUE(registry.Contains(name)) << name;
    }

    engine::World world;
    GameObject* root = world.CreateGameObject("Panel");
    auto* rect = root->AddComponent<engine::ui::RectTransform>();
    // The fields get distinct values, so that a swapped pair, such as anchor minimum and maximum
    // or x and y, would fail a check below.
    rect->SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta({-10.0f, 20.0f});
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas->SetSortingLayerName("ForFade");
    canvas->SetSortingOrder(5);
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1334.0f, 750.0f});
    root->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.5f);
    auto* image = root->AddComponent<engine::ui::Image>();
    image->SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    image->SetRaycastTarget(false);
    image->SetType(engine::ui::ImageType::Filled);
    image->SetFillAmount(0.25f);
    image->SetSprite("UI/Gauge");
    root->AddComponent<engine::ui::Button>()->SetInteractable(false);
    root->AddComponent<engine::ui::EventSystem>()->SetPixelDragThreshold(4.0f);
    GameObject* content = world.CreateGameObject("Content", &root->transform());
    auto* contentRect = content->AddComponent<engine::ui::RectTransform>();
    auto* text = content->AddComponent<engine::ui::Text>();
    text->SetText("<b>hi</b>");
    text->SetFontSize(30.0f);
    auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
    grid->SetCellSize({50.0f, 60.0f});
    grid->SetPadding({1.0f, 2.0f, 3.0f, 4.0f});
    grid->SetConstraint(engine::ui::GridConstraint::FixedColumnCount, 3);
    auto* scroll = root->AddComponent<engine::ui::ScrollRect>();
    // This field refers to a component on the child object, so the copy has to resolve it anew
    // instead of merely carrying over a value.
    scroll->SetContent(contentRect);
    scroll->SetHorizontal(false);
    scroll->SetDecelerationRate(0.5f);

    // The object passes through JSON and a template before it is instantiated, so a field missing
    // from either the writing or the reading side fails the checks below.
    auto tmpl = engine::ObjectTemplate::FromJson(engine::ObjectToJson(*root, registry), "copy");
    // Capturing starts after the JSON is written and read, so the empty log checked below speaks
    // for the instantiation alone.
    engine::ScopedLogCapture logs;
    GameObject* copy = engine::Instantiate(tmpl);
    // ASSERT ends the test here on null; the lines below dereference copy, and an EXPECT would let
    // them run.
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(logs.lines().empty());

    auto* r2 = copy->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(r2->anchorMin(), (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(r2->anchorMax(), (Vector2{0.9f, 0.8f}));
    EXPECT_EQ(r2->pivot(), (Vector2{0.0f, 1.0f}));
    EXPECT_EQ(r2->sizeDelta(), (Vector2{-10.0f, 20.0f}));
    auto* c2 = copy->GetComponent<engine::ui::Canvas>();
    EXPECT_EQ(c2->renderMode(), engine::ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(c2->sortingLayerName(), "ForFade");
    EXPECT_EQ(c2->sortingOrder(), 5);
    EXPECT_EQ(copy->GetComponent<engine::ui::CanvasScaler>()->referenceResolution(), (Vector2{1334.0f, 750.0f}));
    EXPECT_FLOAT_EQ(copy->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.5f);
    auto* i2 = copy->GetComponent<engine::ui::Image>();
    EXPECT_EQ(i2->color(), (engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_FALSE(i2->raycastTarget());
    EXPECT_EQ(i2->type(), engine::ui::ImageType::Filled);
    EXPECT_FLOAT_EQ(i2->fillAmount(), 0.25f);
    EXPECT_EQ(i2->sprite(), "UI/Gauge");
    EXPECT_FALSE(copy->GetComponent<engine::ui::Button>()->interactable());
    EXPECT_FLOAT_EQ(copy->GetComponent<engine::ui::EventSystem>()->pixelDragThreshold(), 4.0f);
    GameObject* content2 = copy->transform().Find("Content") ? &copy->transform().Find("Content")->gameObject() : nullptr;
    ASSERT_NE(content2, nullptr);
    auto* t2 = content2->GetComponent<engine::ui::Text>();
    EXPECT_EQ(t2->text(), "<b>hi</b>");
    // The count is compared with the source text's count rather than a fixed number, since the
    // string holds markup tags besides its two visible letters.
    EXPECT_EQ(t2->characterCount(), text->characterCount());
    EXPECT_FLOAT_EQ(t2->fontSize(), 30.0f);
    auto* g2 = content2->GetComponent<engine::ui::GridLayoutGroup>();
    EXPECT_EQ(g2->cellSize(), (Vector2{50.0f, 60.0f}));
    // Padding was set as 1, 2, 3, 4, so the fourth value has to come back as the bottom.
    EXPECT_FLOAT_EQ(g2->padding().bottom, 4.0f);
    EXPECT_EQ(g2->constraint(), engine::ui::GridConstraint::FixedColumnCount);
    EXPECT_EQ(g2->constraintCount(), 3);
    auto* s2 = copy->GetComponent<engine::ui::ScrollRect>();
    EXPECT_EQ(s2->content(), content2->GetComponent<engine::ui::RectTransform>());  // points into the copy
    EXPECT_FALSE(s2->horizontal());
    EXPECT_FLOAT_EQ(s2->decelerationRate(), 0.5f);
}

}  // namespace
