// A darkness overlay of the cave: drives "_Color" of its projection-hole receiver
// from the stage's cave colour while it receives the light effect, else keeps the
// default dark colour; a switch blends over one second.
#pragma once

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/rx/subscription.h"

namespace engine {
class Archive;
}
class BiliBiliCaveInfo;
class RecieveProjectionHole;

class BiliBiliCave : public engine::Component {
public:
    static constexpr float _ColorChangeTime = 1.0f;

    bool receiveLightEffect() const { return _receiveLightEffect; }
    void set_receiveLightEffect(bool on);
    engine::Color actualColor() const { return _actualColor; }

    void Start() override;
    void Update() override;
    void OnDestroy() override { _subscription.Dispose(); }
    void Serialize(engine::Archive& ar);

private:
    BiliBiliCaveInfo* CaveInfo() const;
    void Apply(engine::Color c);

    engine::Ref<RecieveProjectionHole> _target;
    engine::Color _fromColor;
    engine::Color _curColor;
    engine::Color _actualColor;
    float _timer = 1.0f;
    bool _receiveLightEffect = true;
    bool _started = false;
    engine::rx::Subscription _subscription;
};
