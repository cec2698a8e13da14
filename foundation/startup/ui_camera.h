// The common UI camera: one camera object made at start-up and kept across scene
// loads, the component that keeps it letter-boxed, and the component that puts
// scene canvases on it.
#pragma once

#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/platform/screen_orientation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_camera.h"

// A scene camera as the UI canvases see it. Reads nothing once the camera is gone.
class CameraAsUICamera final : public engine::ui::ICamera {
public:
    explicit CameraAsUICamera(engine::Camera* camera) : _camera(camera) {}
    engine::Camera* camera() const { return _camera.Get(); }

    engine::ui::Ray ScreenPointToRay(engine::Vector2 screen) const override;
    engine::Vector3 WorldToScreenPoint(engine::Vector3 world) const override;
    engine::Vector3 ScreenToWorldPoint(engine::Vector3 screen) const override;
    engine::Quaternion rotation() const override;

private:
    engine::Ref<engine::Camera> _camera;
};

class UICamera {
public:
    static constexpr const char* _UICameraPrefabPath = "Game/Prefab/UICommonCamera";

    // Start-up hook: instantiates the camera template, keeps it across scene loads
    // and remembers its camera.
    static void OnGameStart();
    static engine::Camera* camera() { return _camera.Get(); }
    // The same camera for canvases; null when there is none.
    static const CameraAsUICamera* uiCamera();
    static void Reset();

private:
    static void SetCamera(engine::Camera* camera);
    static inline engine::Ref<engine::Camera> _camera;
    static inline std::unique_ptr<CameraAsUICamera> _uiCamera;
};

// Keeps `_camera` letter-boxed: re-applies the letter box whenever the screen
// width, height or orientation changes, once the orientation is ready.
class UICommonCamera : public engine::Component {
public:
    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    void Serialize(engine::Archive& ar) { ar("_camera", _camera); }

    // True when the letter box was applied.
    bool Refresh();

    engine::Ref<engine::Camera> _camera;

private:
    int _screenWidthCache = 0;
    int _screenHeightCache = 0;
    engine::ScreenOrientation _screenOrientationCache = engine::ScreenOrientation::AutoRotation;
};

// Puts a scene canvas on the common UI camera when created (through
// UIUtility::SetCanvasCamera).
class UICameraSetter : public engine::Component {
public:
    void OnCreate() override;
    void Serialize(engine::Archive& ar) {
        ar("_canvas", _canvas);
        ar("_overridePlaneDistance", _overridePlaneDistance);
        ar("_planeDistance", _planeDistance);
        ar("_overrideSortingLayer", _overrideSortingLayer);
        ar("_sortingLayerName", _sortingLayerName);
    }

    engine::Ref<engine::ui::Canvas> _canvas;
    bool _overridePlaneDistance = false;
    float _planeDistance = 100.0f;
    bool _overrideSortingLayer = false;
    std::string _sortingLayerName = "Default";
};
