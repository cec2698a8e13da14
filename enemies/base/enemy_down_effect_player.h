// Shows the stage's common enemy-down effect. Sits on the object of the enemy's
// animator and binds PlayEnemyDownEffect to its animation events, which the
// defeat states ("Dead", "OverDead") call.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class EnemyDownEffectPlayer : public engine::Component {
public:
    static constexpr const char* EVENT_NAME = "PlayEnemyDownEffect";

    void OnCreate() override;
    void PlayEnemyDownEffect();
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<engine::GameObject> _effectPos;
    float _scale = 1.0f;
};
