#include "foundation/startup/logo_ui_manager.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/scene/scene_router.h"

namespace {

LogoUIManager::LeaveFn& LeaveAction() {
    static LogoUIManager::LeaveFn fn;
    return fn;
}

}  // namespace

void LogoUIManager::SetLeaveAction(LeaveFn fn) { LeaveAction() = std::move(fn); }

void LogoUIManager::Start() {
    FoundationSystem::CreateInstance();
    if (FoundationSystem* root = FoundationSystem::Instance(); root != nullptr && root->backend() != nullptr) {
        // Replayed at once when the backend has already reported.
        root->backend()->onInitialized().Subscribe([this](const BackendInitializeResult&) {
            _foundationSystemInitialized = true;
        }).AddTo(disposables());
    }
    if (engine::Animator* animator = _animator.Get()) {
        animator->onStateEnter().Subscribe([this](const engine::AnimatorStateNotice& n) {
            if (n.IsName(kLogoFinishState)) _logoFinished = true;
        }).AddTo(disposables());
    } else {
        engine::Log::Dev("LogoUIManager: no animator; the logo never finishes");
    }
    _checkFinished = true;
}

void LogoUIManager::Update() {
    if (!_checkFinished || !_foundationSystemInitialized || !_logoFinished) return;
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
