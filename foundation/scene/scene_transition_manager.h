// Runs one scene change at a time as a routine: fade out, orientation switch,
// data pack hand-over, time-scale reset, main and additive loads, the
// all-loaded event, the wait for Open (or autoMove), fade in. A request made
// while a change runs is dropped. Lives on the persistent TransitionDrawer
// object together with its ScreenTransition.
#pragma once

#include <memory>

#include "engine/core/routine.h"
#include "engine/core/serialization.h"
#include "engine/math/color.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/graphic.h"
#include "common/game_scenes.h"
#include "common/scene_data_pack.h"
#include "foundation/scene/screen_transition.h"
#include "foundation/singleton_as_component.h"

class SceneTransitionManager : public SingletonAsComponent<SceneTransitionManager> {
public:
    GameScenes currentGameScene() const { return _currentGameScene; }
    bool isRunning() const { return _isRunning; }
    ScreenTransition* transition() const { return _transition.Get(); }
    engine::ui::Image* coverImage() const { return _corverImage.Get(); }

    // Fades use the transition's own times.
    void StartTransaction(GameScenes nextScene, std::unique_ptr<SceneDataPack> data, OptionalSceneList additiveLoadScenes,
                          bool autoMove, engine::Color fadeOutColor);
    // One duration for the fade-out and, unless Open gives another, the fade-in.
    void StartTransaction(GameScenes nextScene, std::unique_ptr<SceneDataPack> data, OptionalSceneList additiveLoadScenes,
                          bool autoMove, float duration, engine::Color fadeOutColor);

    // Lets the running change fade in (with the given duration).
    void Open();
    void Open(float duration);

    // While scenes load: the first all-scenes-loaded event; otherwise one event at once.
    engine::rx::Observable<engine::rx::Unit> onAllScenesLoaded() const;
    // While a change runs: the first fade-in-finished event; otherwise one event at once.
    engine::rx::Observable<engine::rx::Unit> onTransitionAnimationFinished() const;

    void OnCreate() override;
    void Serialize(engine::Archive& ar) {
        ar("_corverImage", _corverImage);
        ar("_transition", _transition);
    }

private:
    void Begin(GameScenes nextScene, std::unique_ptr<SceneDataPack> data, OptionalSceneList additiveLoadScenes,
               bool autoMove, bool customDuration, float duration, engine::Color fadeOutColor);
    engine::Routine Transition(GameScenes nextScene, OptionalSceneList additiveLoadScenes, float fadeOutTime);
    void StartFade(float targetAlpha, float time, const char* what);
    bool fadeBusy() const;
    void StartOrientation(bool toPortrait);
    void SetCoverCatchesTouches(bool catches);
    float FadeInTime() const;

    GameScenes _currentGameScene = GameScenes::BootScene;
    bool _isRunning = false;
    engine::Ref<engine::ui::Image> _corverImage;
    engine::Ref<ScreenTransition> _transition;
    engine::rx::Subject<engine::rx::Unit> _onAllScenesLoaded;
    engine::rx::Subject<engine::rx::Unit> _onTransitionAnimationFinishedSubject;
    bool _canEndTransition = false;
    bool _isLoadingScene = false;
    bool _useCustomFadeInDuration = false;
    float _customFadeInDuration = 0.0f;
    std::unique_ptr<SceneDataPack> _pendingData;
};
