/*
 * Runs the logo scene as a set of flags. Start subscribes to the backend's result and to the
 * animator's state entries, whose callbacks only set flags, and sets _checkFinished as its last
 * step. Update polls the flags each frame and makes the one request to leave, through the
 * installed action or, without one, through SceneRouter.
 */
#include "foundation/startup/logo_ui_manager.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/scene/scene_router.h"

namespace {

// The function is built on first use, so an action can be installed before a manager exists. An
// empty one selects the default load.
LogoUIManager::LeaveFn& LeaveAction() {
    static LogoUIManager::LeaveFn fn;
    return fn;
}

}  // namespace

void LogoUIManager::SetLeaveAction(LeaveFn fn) { LeaveAction() = std::move(fn); }

void LogoUIManager::Start() {
    // Read on workers while the save backend starts and the logo shows.
    SceneRouter::PrefetchKIVTop();
    FoundationSystem::CreateInstance();
    if (FoundationSystem* root = FoundationSystem::Instance(); root != nullptr && root->backend() != nullptr) {
        // Replayed at once when the backend has already reported.
        root->backend()->onInitialized().Subscribe([this](const BackendInitializeResult&) {
            _foundationSystemInitialized = true;
        }).AddTo(disposables());
    }
    std::string broken;
    if (engine::Animator* animator = _animator.Get()) {
        animator->onStateEnter().Subscribe([this](const engine::AnimatorStateNotice& n) {
            if (n.IsName(kLogoFinishState)) _logoFinished = true;
        }).AddTo(disposables());
        if (!animator->hasController()) {
            broken = "the logo animator has no controller";
        } else if (!CanReach(animator->playback()->controller(), kLogoFinishState)) {
            broken = "the logo animation '" + animator->controllerPath() + "' cannot reach \"" + kLogoFinishState + "\"";
        }
    } else {
        broken = "no logo animator";
    }
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(_finishTimeout));
    if (!broken.empty()) engine::Log::Dev("LogoUIManager: " + broken + "; leaving after " + seconds + " s");
    _startTime = world().clock().unscaledTime();
    _checkFinished = true;
}

// Searches each layer depth-first from its default state, after trying the any-state transitions.
// Conditions are ignored, so a transition waiting for a trigger that is never set still counts as
// a path; the timeout in Update covers that case. With Logo as 0 and LogoFinish as 1, the open
// list goes from {0} to {1} and the search succeeds.
bool LogoUIManager::CanReach(const engine::AnimatorController& controller, std::string_view state) {
    for (const engine::AnimatorLayer& layer : controller.layers()) {
        const int count = static_cast<int>(layer.states.size());
        int target = -1;
        for (int i = 0; i < count; ++i) {
            if (layer.states[static_cast<std::size_t>(i)].name == state) target = i;
        }
        if (target < 0) continue;
        for (const auto& t : layer.anyStateTransitions) {
            if (t.to == target) return true;
        }
        if (layer.defaultState < 0 || layer.defaultState >= count) continue;
        std::vector<bool> seen(static_cast<std::size_t>(count), false);
        std::vector<int> open{layer.defaultState};
        seen[static_cast<std::size_t>(layer.defaultState)] = true;
        while (!open.empty()) {
            const int s = open.back();
            open.pop_back();
            if (s == target) return true;
            for (const auto& t : layer.states[static_cast<std::size_t>(s)].transitions) {
                // Marking a state when it is pushed, not when it is popped, keeps it from being
                // queued twice and lets loops between states end.
                if (t.to < 0 || t.to >= count || seen[static_cast<std::size_t>(t.to)]) continue;
                seen[static_cast<std::size_t>(t.to)] = true;
                open.push_back(t.to);
            }
        }
    }
    return false;
}

void LogoUIManager::Update() {
    if (!_checkFinished || !_foundationSystemInitialized) return;
    if (!_logoFinished) {
        // The bound covers the animation only. It is tested after the backend has reported, so
        // with a 10 s bound and a report at 12 s, an unfinished logo leaves on the first Update
        // after the report.
        if (world().clock().unscaledTime() - _startTime < static_cast<double>(_finishTimeout)) return;
        engine::Log::Dev(std::string("LogoUIManager: \"") + kLogoFinishState + "\" not reached in time; leaving");
        _logoFinished = true;
    }
    // Cleared before the action runs, so later updates return at the top and cannot ask again.
    _checkFinished = false;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(_fadeDuration));
    engine::Trace::Write("logo", std::string("leave for KIV_TopUIManager, white fade ") + seconds + " s");
    engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    if (LeaveAction()) {
        LeaveAction()(_fadeDuration, white);
    } else {
        SceneRouter::LoadKIVTop(_fadeDuration, white);
    }
}
