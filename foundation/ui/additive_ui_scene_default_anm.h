// A view's entry and exit through the animation states "On" and "Off". Each
// Entry or Exit opens one input block; leaving "On" or "Off" closes it and
// reports the end. Blocks nest, so overlapping animations release the input only
// when the last one ends. In development builds a state that is not left within
// `_stuckLogSeconds` (real time) is logged: its input block stays open.
#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"

class AdditiveUISceneDefaultAnm : public engine::Component {
public:
    static std::int32_t OnStateHash();
    static std::int32_t OffStateHash();

    void Entry();
    void Exit();
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const { return _onEntryComplete.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const { return _onExitComplete.AsObservable(); }

    // Blocks opened by this view and not yet closed.
    int openBlocks() const { return _openBlocks; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Serialize(engine::Archive& ar) { ar("_stuckLogSeconds", _stuckLogSeconds); }

private:
    engine::Animator* animator();
    void Subscribe();
    void Play(std::int32_t hash, const char* stateName);
    void OnStateExit(const engine::AnimatorStateNotice& notice);
    void CloseBlock();
    void Touch();

    engine::rx::Subject<engine::rx::Unit> _onEntryComplete;
    engine::rx::Subject<engine::rx::Unit> _onExitComplete;
    engine::Ref<engine::Animator> _animatorCache;
    engine::rx::Subscription _disposer;
    float _stuckLogSeconds = 10.0f;
    int _openBlocks = 0;
    double _lastChange = 0.0;
    bool _stuckReported = false;
    std::string _waitingFor;
};
