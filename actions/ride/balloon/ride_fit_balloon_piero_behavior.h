// The clown holding the balloon: plays "Success" or "Failed" on the judgement.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Animator;
class Archive;
}  // namespace engine

class RideFitBalloonPieroBehavior final : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void PlaySuccess();
    void PlayFailed();

private:
    void Play(const char* state);

    engine::Ref<engine::Animator> _animator;
};
