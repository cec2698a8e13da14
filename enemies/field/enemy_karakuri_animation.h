// Sits on the karakuri's animated model and binds ReleaseBomb to its animation
// events: the defeat animation lets go of the bomb there.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class EnemyKarakuriBomb;

class EnemyKarakuriAnimation : public engine::Component {
public:
    static constexpr const char* EVENT_NAME = "ReleaseBomb";

    void OnCreate() override;
    void Serialize(engine::Archive& ar);
    // The bomb, when there is one, is thrown (Mistake).
    void ReleaseBomb();

private:
    engine::Ref<EnemyKarakuriBomb> _bombScript;
};
