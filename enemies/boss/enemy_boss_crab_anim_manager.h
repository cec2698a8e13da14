// The boss crab's animation and sounds: sets the animator's main and sub state
// and triggers, plays the attack sounds at the boss's sound point, keeps the walk
// sound while the crab walks, and turns four state exits into streams.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"
#include "engine/audio/sound_handle.h"

namespace engine {
class Animator;
class Archive;
}  // namespace engine

class EnemyBossCrabAnimManager : public engine::Component {
public:
    enum class MainStateID : int {
        Idle = 0, Moving = 1, UpwardTackle = 2, DownwardTackle = 3, BubbleAttack = 4, ChanceTime = 5, Win = 6, Lose = 7
    };
    using Stream = engine::rx::Observable<engine::rx::Unit>;

    void StartMove();
    void StartUpwardTackle();
    void StartDownwardTackle();
    void FinishTackle() { SetSubStateID(1); }
    void StartBubbleAttack();
    void DoDamage();
    void StartChanceTime();
    void StartChanceTimeRecover() { SetSubStateID(1); }
    void StartWin();
    void StartLose();
    void Fit() { SetSubStateID(1); }
    void SetMainStateID(MainStateID id);
    void SetSubStateID(int id);
    void SetAudioSourceTransform(engine::GameObject* o) { _audioSource = engine::Ref<engine::GameObject>(o); }
    void TryPlayMoveSE();
    void TryStopMoveSE();

    engine::Animator* animator() const;

    Stream onBubbleShot() const { return _onBubbleShot.AsObservable(); }
    Stream onFITReady() const { return _onFITReady.AsObservable(); }
    Stream onChanceTimeDown() const { return _onChanceTimeDown.AsObservable(); }
    Stream onRecoverChanceTime() const { return _onRecoverChanceTime.AsObservable(); }

    void Start() override;
    void OnDestroy() override { TryStopMoveSE(); }
    void Serialize(engine::Archive& ar);

private:
    void SetTrigger(const char* name);
    void PlaySE(const char* id);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::GameObject> _audioSource;
    engine::rx::Subject<engine::rx::Unit> _onBubbleShot;
    engine::rx::Subject<engine::rx::Unit> _onFITReady;
    engine::rx::Subject<engine::rx::Unit> _onChanceTimeDown;
    engine::rx::Subject<engine::rx::Unit> _onRecoverChanceTime;
    engine::SoundHandle _walkSE;
    engine::rx::DisposeBag _disposers;
};
