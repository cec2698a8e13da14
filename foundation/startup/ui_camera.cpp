/*
 * Makes the shared camera and connects it to canvases. UICamera keeps it twice, as a reference and
 * inside an adapter, and UICameraSetter hands that adapter to its canvas. UICommonCamera polls the
 * screen and applies the letter box when something changed. OnGameStart has to run before scene
 * canvases are created, since the setter runs only once and would otherwise pass null.
 */
#include "foundation/startup/ui_camera.h"

#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/graphics/letter_box.h"
#include "foundation/graphics/pl_screen_setting.h"
#include "foundation/graphics/screen.h"
#include "foundation/ui/ui_utility.h"

// ---------------------------------------------------------------- CameraAsUICamera

engine::ui::Ray CameraAsUICamera::ScreenPointToRay(engine::Vector2 screen) const {
    engine::Camera* c = _camera.Get();
    // Without a camera the screen point itself becomes the origin of a forward ray. The
    // conversions below likewise return their input unchanged.
    if (c == nullptr) return {{screen.x, screen.y, 0.0f}, engine::Vector3::forward()};
    engine::Ray r = c->ScreenPointToRay(screen);
    return {r.origin, r.direction};
}

engine::Vector3 CameraAsUICamera::WorldToScreenPoint(engine::Vector3 world) const {
    engine::Camera* c = _camera.Get();
    return c != nullptr ? c->WorldToScreenPoint(world) : world;
}

engine::Vector3 CameraAsUICamera::ScreenToWorldPoint(engine::Vector3 screen) const {
    engine::Camera* c = _camera.Get();
    return c != nullptr ? c->ScreenToWorldPoint(screen) : screen;
}

engine::Quaternion CameraAsUICamera::rotation() const {
    engine::Camera* c = _camera.Get();
    return c != nullptr ? c->transform().rotation() : engine::Quaternion::identity();
}

// ---------------------------------------------------------------- UICamera

void UICamera::OnGameStart() {
    const auto* t = engine::Resources::Load<engine::ObjectTemplate>(_UICameraPrefabPath);
    if (t == nullptr) {
        engine::Log::Dev(std::string("UICamera: no template at ") + _UICameraPrefabPath);
        return;
    }
    engine::GameObject* o = engine::Instantiate(*t);
    if (o == nullptr) return;
    o->world().MarkPersistent(o);
    SetCamera(o->GetComponentInChildren<engine::Camera>(true));
    if (camera() == nullptr) engine::Log::Dev(std::string("UICamera: ") + _UICameraPrefabPath + " has no camera");
}

void UICamera::SetCamera(engine::Camera* camera) {
    _camera = engine::Ref<engine::Camera>(camera);
    // Replacing the adapter destroys the previous one, so a pointer from uiCamera() is good only
    // until the next SetCamera or Reset.
    _uiCamera = camera != nullptr ? std::make_unique<CameraAsUICamera>(camera) : nullptr;
}

// The adapter can outlive its camera, so the reference decides whether it is handed out.
const CameraAsUICamera* UICamera::uiCamera() { return _camera ? _uiCamera.get() : nullptr; }

void UICamera::Reset() { SetCamera(nullptr); }

// ---------------------------------------------------------------- UICommonCamera

bool UICommonCamera::Refresh() {
    if (!PLScreenSetting::IsScreenOrientationReady()) return false;
    int w = Screen::width();
    int h = Screen::height();
    engine::ScreenOrientation o = Screen::orientation();
    // The cached size starts at 0 x 0, so the first Refresh with a real screen size applies the
    // letter box.
    if (w == _screenWidthCache && h == _screenHeightCache && o == _screenOrientationCache) return false;
    LetterBox::SetLetterBox(_camera.Get());
    _screenWidthCache = w;
    _screenHeightCache = h;
    _screenOrientationCache = o;
    return true;
}

// ---------------------------------------------------------------- UICameraSetter

void UICameraSetter::OnCreate() {
    engine::ui::Canvas* canvas = _canvas.Get();
    if (canvas == nullptr) return;
    UIUtility::SetCanvasCamera(*canvas, UICamera::uiCamera());
    // The overrides come last, so they stand whatever SetCanvasCamera did to the canvas.
    if (_overridePlaneDistance) canvas->SetPlaneDistance(_planeDistance);
    if (_overrideSortingLayer) canvas->SetSortingLayerName(_sortingLayerName);
}
