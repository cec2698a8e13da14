// Shows the stage's common enemy-down effect; bound to an event of the enemy's
// defeat animation.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class EnemyDownEffectPlayer : public engine::Component {
public:
    void PlayEnemyDownEffect();
    void Serialize(engine::Archive& ar);

private:
    engine::Ref<engine::GameObject> _effectPos;
    float _scale = 1.0f;
};
