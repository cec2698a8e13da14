// The 16:9 letter box: on landscape screens narrower than 16:9 the 3D image keeps
// the full width and is centred vertically, with bars drawn above and below by the
// letter-box drawer's camera.
#pragma once

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/rect.h"

class LetterBox {
public:
    static constexpr const char* _LETTER_BOX_DRAWER_PATH = "Utility/LetterBox/LetterBoxDrawer";

    // Start-up hook: when the screen needs bars, instantiates the drawer, keeps it
    // across scene loads and remembers its first camera.
    static void OnGameStart();
    static engine::Camera* LetterBoxCamera() { return _letterBoxCamera.Get(); }

    // Landscape (either way) and an aspect ratio below 16:9.
    static bool ShowLetterBox();
    // width / height after dividing both by their gcd; cached per screen size.
    static float CalcScreenAspectRatio();
    static float CalcScreenAspectRatio(int width, int height);
    // The normalised camera rectangle: bars above and below when shown, else the whole screen.
    static engine::Rect CalcViewport();
    static void SetLetterBox(engine::Camera* camera);
    static void SetLetterBox(const std::vector<engine::Camera*>& cameras);

    static float targetAspectRatio() { return _TargetAspectRatio; }
    static void Reset();

private:
    static float TargetRatio();

    static inline engine::Ref<engine::Camera> _letterBoxCamera;
    static inline const float _TargetAspectRatio = TargetRatio();
    static inline int _cachedScreenWidth = -1;
    static inline int _cachedScreenHeight = -1;
    static inline float _cachedScreenAspectRatio = 0.0f;
};

// Puts its cameras into the letter box before its first frame.
class LetterBoxSetter : public engine::Component {
public:
    void Start() override;
    void Serialize(engine::Archive& ar) { ar("_targets", _targets); }

    std::vector<engine::Ref<engine::Camera>> _targets;
};

// On a canvas with a scaler: matches the width while the letter box shows.
class CanvasScalerSetterForLetterBox : public engine::Component {
public:
    void Start() override;
    void Serialize(engine::Archive&) {}
};

// Fits its UI rectangle to the device's safe area when created.
class SafeAreaBounds : public engine::Component {
public:
    void OnCreate() override;
    void Serialize(engine::Archive&) {}
};
