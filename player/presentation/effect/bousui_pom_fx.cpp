/*
 * Mirrors the hub's pond flag onto the bubble's active state; without a hub the bubble is just
 * switched off.
 */
#include "player/presentation/effect/bousui_pom_fx.h"

#include "engine/core/serialization.h"
#include "player/presentation/effect/stage_hub.h"
#include "stage/event/game_event_dispatcher.h"

void BousuiPomFx::Serialize(engine::Archive& ar) { ar("_bubble", _bubble); }

void BousuiPomFx::Start() {
    GameEventDispatcher* hub = pom_effect::StageHub(_fallbackHub);
    if (hub == nullptr) {
        if (engine::GameObject* b = _bubble.Get()) b->SetActive(false);
        return;
    }
    // The callback captures `this`, so the bag must be cleared in `OnDestroy` before the component
    // goes away.
    _disposers.Add(hub->inPond().Subscribe([this](bool inPond) {
        if (engine::GameObject* b = _bubble.Get()) b->SetActive(inPond);
    }));
}
