/*
 * Shows the closing screen and leaves it by a timer that starts when the transition has finished,
 * not when Start runs; taking only the first finish keeps it to one return.
 */
#include "menus/thankyou_for_playing_ui_manager.h"

#include "foundation/scene/scene_loader.h"
#include "foundation/scene/scene_router.h"
#include "menus/kiv_top_ui_manager.h"

void ThankyouForPlayingUIManager::LoadScene(float fadeDuration) {
    SceneRouter::LoadThankYou(fadeDuration);
}

void ThankyouForPlayingUIManager::Start() {
    SceneLoader::OnTransitionFinished()
        .First()
        .Delay(static_cast<double>(_dispDuration))
        .Subscribe([this](engine::rx::Unit) {
            KIV_TopUIManager::LoadScene(_fadeDuration, engine::Color::white());
        })
        .AddTo(disposables());
}
