// BousuiPomFx (Bousui model): the bubble around Pom, shown exactly while the
// stage reports Pom in a pond.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/subscription.h"

namespace engine {
class Archive;
}
class GameEventDispatcher;

class BousuiPomFx : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void Start() override;
    void OnDestroy() override { _disposers.Clear(); }
    // The hub used when no stage manager is alive; before Start.
    void SetGameEvent(GameEventDispatcher* hub) { _fallbackHub = hub; }
    engine::GameObject* bubble() const { return _bubble.Get(); }

private:
    engine::Ref<engine::GameObject> _bubble;
    GameEventDispatcher* _fallbackHub = nullptr;
    engine::rx::DisposeBag _disposers;
};
