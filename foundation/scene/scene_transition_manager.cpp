/*
 * Carries out a scene change in two parts: Begin records the settings and starts the Transition
 * routine, which does the work over several frames. `_isRunning` covers the whole change and turns
 * away a second one, while `_isLoadingScene` ends earlier, once loading has finished or the main
 * scene has failed. The data pack waits in `_pendingData` during the fade-out and then moves to
 * SceneLoader's static slot. Open just sets a flag that the routine waits for, so it may be called
 * before the routine gets there.
 */
#include "foundation/scene/scene_transition_manager.h"

#include <string>
#include <vector>

#include "engine/assets/json_prefetch.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rx/sources.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_orientation.h"

namespace {

std::string SceneName(GameScenes s) { return std::string(ToSceneName(s)); }

}  // namespace

void SceneTransitionManager::OnCreate() {
    // The main load replaces the loaded scenes while the routine is still running on this object,
    // so the object has to outlive them.
    world().MarkPersistent(&gameObject());
    // With no active scene, or a name that ParseGameScenes does not know, the current scene is
    // BootScene.
    if (engine::Scene* active = world().activeScene()) {
        _currentGameScene = ParseGameScenes(active->name()).value_or(GameScenes::BootScene);
    }
    // References set in the scene data win, and empty ones are looked up on this object. Either
    // may still be empty afterwards, which is why later uses test for null.
    if (!_corverImage) _corverImage = engine::Ref<engine::ui::Image>(GetComponent<engine::ui::Image>());
    if (!_transition) _transition = engine::Ref<ScreenTransition>(GetComponent<ScreenTransition>());
    SetCoverCatchesTouches(false);
}

void SceneTransitionManager::StartTransaction(GameScenes nextScene, std::unique_ptr<SceneDataPack> data,
                                              OptionalSceneList additiveLoadScenes, bool autoMove,
                                              engine::Color fadeOutColor) {
    Begin(nextScene, std::move(data), std::move(additiveLoadScenes), autoMove, false, 0.0f, fadeOutColor);
}

void SceneTransitionManager::StartTransaction(GameScenes nextScene, std::unique_ptr<SceneDataPack> data,
                                              OptionalSceneList additiveLoadScenes, bool autoMove, float duration,
                                              engine::Color fadeOutColor) {
    Begin(nextScene, std::move(data), std::move(additiveLoadScenes), autoMove, true, duration, fadeOutColor);
}

void SceneTransitionManager::Begin(GameScenes nextScene, std::unique_ptr<SceneDataPack> data,
                                   OptionalSceneList additiveLoadScenes, bool autoMove, bool customDuration,
                                   float duration, engine::Color fadeOutColor) {
    // The caller gets no result for a dropped request, and the data pack passed with it is
    // destroyed when this call returns.
    if (_isRunning) {
        engine::Trace::Write("scene", "dropped request " + SceneName(nextScene) + " (a change is running)");
        return;
    }
    engine::Trace::Write("scene", "request " + SceneName(nextScene));
    // The scene files are read on a worker while the screen fades out.
    engine::PrefetchJson(engine::SceneManager::ScenePath(SceneName(nextScene)));
    if (additiveLoadScenes.has_value()) {
        for (GameScenes s : *additiveLoadScenes) engine::PrefetchJson(engine::SceneManager::ScenePath(SceneName(s)));
    }
    // The flags are set before the routine starts, so a second request or an event getter called
    // right after this one already sees the change.
    _isRunning = true;
    _isLoadingScene = true;
    _useCustomFadeInDuration = customDuration;
    _customFadeInDuration = customDuration ? duration : 0.0f;
    // This overwrites an Open left from an earlier change. Without autoMove, Open therefore has to
    // come after the request.
    _canEndTransition = autoMove;
    _pendingData = std::move(data);
    SetCoverCatchesTouches(true);
    float fadeOutTime = 0.0f;
    // Without a ScreenTransition the time stays 0 and fadeBusy() is false, so the change runs
    // without a visible fade.
    if (ScreenTransition* t = _transition.Get()) {
        t->SetFadeColor(fadeOutColor);
        fadeOutTime = customDuration ? duration : t->fadeOutTime();
    }
    world().StartRoutine(this, Transition(nextScene, std::move(additiveLoadScenes), fadeOutTime));
}

void SceneTransitionManager::Open() { _canEndTransition = true; }

void SceneTransitionManager::Open(float duration) {
    // The duration counts only if it is set before the fade-in starts, and Begin resets it for the
    // next change. A request with 0.5 s followed by Open(0.2f) fades out over 0.5 s and in over
    // 0.2 s.
    _canEndTransition = true;
    _useCustomFadeInDuration = true;
    _customFadeInDuration = duration;
}

engine::rx::Observable<engine::rx::Unit> SceneTransitionManager::onAllScenesLoaded() const {
    // The subject is shared by successive changes, so First() ends the subscription after one
    // event. When nothing is loading, Return() answers at once, so a late subscriber is not left
    // waiting.
    if (_isLoadingScene) return _onAllScenesLoaded.AsObservable().First();
    return engine::rx::Return();
}

engine::rx::Observable<engine::rx::Unit> SceneTransitionManager::onTransitionAnimationFinished() const {
    if (_isRunning) return _onTransitionAnimationFinishedSubject.AsObservable().First();
    return engine::rx::Return();
}

void SceneTransitionManager::SetCoverCatchesTouches(bool catches) {
    if (engine::ui::Image* cover = _corverImage.Get()) cover->SetRaycastTarget(catches);
}

float SceneTransitionManager::FadeInTime() const {
    // A time given by the request or by Open comes first, then the transition's own time, then 0
    // when there is no transition.
    if (_useCustomFadeInDuration) return _customFadeInDuration;
    ScreenTransition* t = _transition.Get();
    return t != nullptr ? t->fadeInTime() : 0.0f;
}

void SceneTransitionManager::StartFade(float targetAlpha, float time, const char* what) {
    engine::Trace::Write("scene", std::string(what) + " start (" + std::to_string(time) + " s)");
    if (ScreenTransition* t = _transition.Get()) t->startFade(targetAlpha, time);
}

bool SceneTransitionManager::fadeBusy() const {
    ScreenTransition* t = _transition.Get();
    return t != nullptr && t->isBusy();
}

void SceneTransitionManager::StartOrientation(bool toPortrait) {
    engine::Trace::Write("scene", toPortrait ? "orientation portrait" : "orientation landscape");
    if (toPortrait) {
        SceneOrientation::SetPortrait();
    } else {
        SceneOrientation::SetLandscape();
    }
}

engine::Routine SceneTransitionManager::Transition(GameScenes nextScene, OptionalSceneList additiveLoadScenes,
                                                   float fadeOutTime) {
    // 1-2: fade out (the request already set the flags and the colour).
    StartFade(1.0f, fadeOutTime, "fade out");
    // startFade sets its busy flag before it returns, so this wait cannot slip past a fade that
    // has just begun.
    co_await engine::WaitWhile([this] { return fadeBusy(); });
    engine::Trace::Write("scene", "fade out end");

    // 3: orientation, decided by the data pack's previous scene.
    const GameScenes previous = _pendingData ? _pendingData->PreviousGameScene() : _currentGameScene;
    const bool portraitBefore = PortraitGameScenes::IsPortrait(previous);
    const bool portraitAfter = PortraitGameScenes::IsPortrait(nextScene);
    // The switch happens behind the finished fade-out. Going from one portrait scene to another
    // skips both the switch and the wait.
    if (portraitBefore != portraitAfter) {
        StartOrientation(portraitAfter);
        co_await engine::WaitUntil([] { return SceneOrientation::IsScreenOrientationReady(); });
        engine::Trace::Write("scene", "orientation ready");
    }

    // 4-5: hand over the data pack (the new scene's manager reads it as it
    // loads; a failed load gives the old one back); a scene change clears pause
    // and slow motion.
    std::unique_ptr<SceneDataPack> keptData = std::move(SceneLoader::_previousSceneData);
    SceneLoader::_previousSceneData = std::move(_pendingData);
    world().clock().ResetTimeScale();

    // 6: the main scene replaces every loaded scene.
    bool loaded = false;
    if (engine::SceneManager* sm = engine::SceneManager::Current()) {
        engine::Trace::Write("scene", "load " + SceneName(nextScene));
        // `op` lives in the routine's frame, so it stays valid across the wait, and its result is
        // read after the load is done.
        std::unique_ptr<engine::SceneOperation> op = sm->LoadScene(SceneName(nextScene), engine::LoadSceneMode::Single);
        co_await engine::WaitDone(*op);
        loaded = op->ok();
    }
    // Also reached when there is no SceneManager. This path puts back the old pack and
    // orientation, leaves `_currentGameScene` alone, sends no all-scenes-loaded event and fades in
    // without waiting for Open.
    if (!loaded) {
        engine::Log::Dev("SceneLoader: scene '" + SceneName(nextScene) +
                         "' could not be loaded; the current scenes are kept");
        engine::Trace::Write("scene", "load failed " + SceneName(nextScene));
        SceneLoader::_previousSceneData = std::move(keptData);
        _isLoadingScene = false;
        if (portraitBefore != portraitAfter) {
            StartOrientation(portraitBefore);
            co_await engine::WaitUntil([] { return SceneOrientation::IsScreenOrientationReady(); });
            engine::Trace::Write("scene", "orientation ready");
        }
        StartFade(0.0f, FadeInTime(), "fade in");
        co_await engine::WaitWhile([this] { return fadeBusy(); });
        engine::Trace::Write("scene", "fade in end");
        SetCoverCatchesTouches(false);
        _onTransitionAnimationFinishedSubject.OnNext();
        _isRunning = false;
        co_return;
    }
    // The old pack is freed here and not earlier, because until the main scene had loaded it might
    // have had to be given back.
    keptData.reset();
    engine::Trace::Write("scene", "loaded " + SceneName(nextScene));

    // 7: all additive scenes at once, in list order; a missing one is reported and skipped.
    if (additiveLoadScenes.has_value()) {
        engine::SceneManager* sm = engine::SceneManager::Current();
        std::vector<std::unique_ptr<engine::SceneOperation>> ops;
        if (sm != nullptr) {
            for (GameScenes s : *additiveLoadScenes) {
                engine::Trace::Write("scene", "load additive " + SceneName(s));
                ops.push_back(sm->LoadScene(SceneName(s), engine::LoadSceneMode::Additive));
            }
        }
        // The loads were all started above, so they can overlap. `ops` is captured by reference
        // and must stay in the routine's frame until this wait ends; when it is empty the wait is
        // over at once.
        co_await engine::WaitUntil([&ops] {
            for (const auto& op : ops) {
                if (!op->isDone()) return false;
            }
            return true;
        });
        for (const auto& op : ops) {
            if (!op->ok()) {
                engine::Log::Dev("SceneLoader: additive scene '" + op->sceneName() + "' could not be loaded");
                engine::Trace::Write("scene", "load failed " + op->sceneName());
            }
        }
    }

    // 8-10: (asset caches stay: the engine frees nothing by itself) settle one frame.
    _currentGameScene = nextScene;
    co_await engine::NextFrame();
    engine::Trace::Write("scene", "all scenes loaded");
    _onAllScenesLoaded.OnNext();
    _isLoadingScene = false;

    // 11-14: wait for Open (or autoMove), fade in, release the cover.
    co_await engine::WaitUntil([this] { return _canEndTransition; });
    StartFade(0.0f, FadeInTime(), "fade in");
    co_await engine::WaitWhile([this] { return fadeBusy(); });
    engine::Trace::Write("scene", "fade in end");
    SetCoverCatchesTouches(false);
    _onTransitionAnimationFinishedSubject.OnNext();
    _isRunning = false;
}
