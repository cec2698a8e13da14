// PlayerDogAnmController: the dog's animations, played by the ids of the dog
// animator's states; the bark animation's event raises onBark.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace engine {
class Animator;
class Archive;
}  // namespace engine

class PlayerDogAnmController final : public engine::Component {
public:
    enum class State : int { Idle = 0, Run = 1, Bark = 2, Release = 3 };

    void Serialize(engine::Archive& ar);
    void Start() override;

    void SetDefault();
    void RunStart();
    void Run();
    void Bark();
    void Push();
    void Damage();
    void Release();

    // The animator is in its Run state.
    bool isRunining();
    bool isBusyBark() const { return _state == State::Bark; }
    State state() const { return _state; }
    engine::rx::Observable<engine::rx::Unit> onBark() const { return _onBark.AsObservable(); }
    // The bark animation's event.
    void BarkAnmEvent() { _onBark.OnNext(engine::rx::Unit{}); }

private:
    void Play(int stateId);

    engine::Ref<engine::Animator> _animator;
    State _state = State::Idle;
    engine::rx::Subject<engine::rx::Unit> _onBark;
};
