// Writes the cave state's wipe size to the projector's orthographic size, so the
// visible circle follows the cave.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/subscription.h"

namespace engine {
class Archive;
}
class CastProjectionHoleManager;

class BiliBiliWipeController : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override { _subscription.Dispose(); }
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<CastProjectionHoleManager> _holeManager;
    engine::rx::Subscription _subscription;
};
