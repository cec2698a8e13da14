/*
 * Decides whether the screen needs 16:9 bars and turns that into camera rectangles and UI
 * settings. ShowLetterBox is the shared test behind the start-up hook, the viewport and the canvas
 * setter; it checks the orientation first, then an aspect ratio cached in static fields.
 * CalcViewport derives a normalised rectangle from that ratio, and SetLetterBox hands it to
 * cameras. SafeAreaBounds stands apart and works from the platform's safe area alone.
 */
#include "foundation/graphics/letter_box.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/graphics/screen.h"
#include "foundation/nu/nu_math.h"

float LetterBox::TargetRatio() {
    // Reduces by the gcd as CalcScreenAspectRatio does, so 1920x1080 also becomes 16 / 9, yields
    // the identical float and fails the strict "less than" test in ShowLetterBox.
    int g = Nu::Math::Gcd(16, 9);
    return static_cast<float>(16 / g) / static_cast<float>(9 / g);
}

void LetterBox::OnGameStart() {
    if (!ShowLetterBox()) return;
    const auto* t = engine::Resources::Load<engine::ObjectTemplate>(_LETTER_BOX_DRAWER_PATH);
    if (t == nullptr) {
        engine::Log::Dev("LetterBox: no drawer template at " + std::string(_LETTER_BOX_DRAWER_PATH));
        return;
    }
    engine::GameObject* drawer = engine::Instantiate(*t);
    if (drawer == nullptr) return;
    drawer->world().MarkPersistent(drawer);
    _letterBoxCamera = engine::Ref<engine::Camera>(drawer->GetComponentInChildren<engine::Camera>(true));
}

bool LetterBox::ShowLetterBox() {
    if (!engine::IsLandscape(Screen::orientation())) return false;
    return CalcScreenAspectRatio() < _TargetAspectRatio;
}

float LetterBox::CalcScreenAspectRatio() {
    int w = Screen::width();
    int h = Screen::height();
    // A turned screen swaps the two sides and so misses the cache; the initial -1 matches no real
    // size, which forces the first calculation.
    if (w != _cachedScreenWidth || h != _cachedScreenHeight) {
        _cachedScreenWidth = w;
        _cachedScreenHeight = h;
        _cachedScreenAspectRatio = CalcScreenAspectRatio(w, h);
    }
    return _cachedScreenAspectRatio;
}

float LetterBox::CalcScreenAspectRatio(int width, int height) {
    int g = Nu::Math::Gcd(width, height);
    // Must come before the divisions below, since a zero gcd or height would divide by zero.
    if (g <= 0 || height <= 0) return 0.0f;
    return static_cast<float>(width / g) / static_cast<float>(height / g);
}

engine::Rect LetterBox::CalcViewport() {
    if (!ShowLetterBox()) return {0.0f, 0.0f, 1.0f, 1.0f};
    // For 1024x768, 1.333 / 1.778 gives a height of 0.75, and the offset of 0.125 leaves equal
    // bars.
    float h = CalcScreenAspectRatio() / _TargetAspectRatio;
    return {0.0f, (1.0f - h) * 0.5f, 1.0f, h};
}

void LetterBox::SetLetterBox(engine::Camera* camera) {
    if (camera != nullptr) camera->SetRect(CalcViewport());
}

void LetterBox::SetLetterBox(const std::vector<engine::Camera*>& cameras) {
    engine::Rect r = CalcViewport();
    for (engine::Camera* c : cameras) {
        if (c != nullptr) c->SetRect(r);
    }
}

void LetterBox::Reset() {
    _letterBoxCamera.Reset();
    _cachedScreenWidth = -1;
    _cachedScreenHeight = -1;
    _cachedScreenAspectRatio = 0.0f;
}

void LetterBoxSetter::Start() {
    std::vector<engine::Camera*> cameras;
    // Null entries may go into the list, because SetLetterBox skips them.
    for (const auto& t : _targets) cameras.push_back(t.Get());
    LetterBox::SetLetterBox(cameras);
}

void CanvasScalerSetterForLetterBox::Start() {
    if (!LetterBox::ShowLetterBox()) return;
    if (auto* scaler = GetComponent<engine::ui::CanvasScaler>()) scaler->SetMatchWidthOrHeight(0.0f);
}

void SafeAreaBounds::OnCreate() {
    auto* rect = GetComponent<engine::ui::RectTransform>();
    engine::IPlatform* p = engine::Platform::Current();
    if (rect == nullptr || p == nullptr) return;
    float w = static_cast<float>(p->screenWidth());
    float h = static_cast<float>(p->screenHeight());
    if (w <= 0.0f || h <= 0.0f) return;
    engine::Rect area = p->safeArea();
    // Anchors are fractions of the parent: an area starting at x 100 and 2200 wide on a 2400 wide
    // screen spans about 0.042 to 0.958.
    rect->SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
}
