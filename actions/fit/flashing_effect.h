// FlashingEffect: shows and hides an object a set number of times. Disabled
// until Flash; it disables itself once no toggles remain.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class FlashingEffect : public engine::Component {
public:
    struct Param {
        bool _isFlashing = false;
        int _toggleQty = 0;
        float _visibleTime = 0.0f;
        float _invisibleTime = 0.0f;
        // The stored values while flashing is on, else 0.
        int toggleQty() const { return _isFlashing ? _toggleQty : 0; }
        float visibleTime() const { return _isFlashing ? _visibleTime : 0.0f; }
        float invisibleTime() const { return _isFlashing ? _invisibleTime : 0.0f; }
        void Serialize(engine::Archive& ar);
    };

    // Replaced only while callers may set it (`_canOutSeting`).
    void SetParam(const Param& param);
    const Param& param() const { return _param; }
    void Flash(bool initVisible, engine::GameObject* object);
    // Ends on the visibility the flashing started from when an odd count remains.
    void Stop();
    void SetVisible(bool visible);
    bool isVisible() const { return _isVisible; }
    int remainToggleQty() const { return _remainToggleQty; }

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    Param _param;
    engine::Ref<engine::GameObject> _flashingObject;
    bool _canOutSeting = true;
    float _elapsedTime = 0.0f;
    bool _isVisible = true;
    int _remainToggleQty = 0;
    bool _flashRequested = false;
};
