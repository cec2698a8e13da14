/*
 * Entry picks a pose or the button sequence, and from there the model's own events drive the
 * state, since its update is empty. When the start animation completes, OnCompleteGameStart starts
 * the movement and hands over to the run state. The subscriptions capture this, so OnExit disposes
 * them when the state is left.
 */
#include "player/state/game_start_state.h"

#include "player/player.h"
#include "player/presentation/player_presentation.h"
#include "player/presentation/player_resource_loader.h"
#include "player/presentation/pom_button_controller.h"
#include "player/presentation/pom_controller.h"
#include "player/presentation/pom_controlloer_change_button.h"

GameStartState::GameStartState(Player& owner, const PlayerPresentation& presentation)
    : PlayerStateBase(owner), _presentation(presentation) {}

void GameStartState::OnEntry() {
    PomController* pc = _presentation.pomController();
    if (pc == nullptr) {
        // Without a model nothing ends the start animation: run at once.
        OnCompleteGameStart();
        // The change of state has already been requested here, so no subscription may follow.
        return;
    }
    PomControlloer_ChangeButton* change = _presentation.changeButtonMdlController();
    // Both conditions matter: a form without a change model falls to the middle branch and poses
    // at once, without being hidden.
    if (_owner.pomType() != PlayerType::Normal && change != nullptr) {
        pc->SetVisible(false);
        change->StartChangeButton();
        _onStartChangeButtonAnim = change->onStartChangeAnm().Subscribe([this](engine::rx::Unit) {
            if (PomButtonController* button = _presentation.buttonController()) button->StartChangeButton();
        });
        _onCompleteChangeButton = change->onCompleteChangeButton().Subscribe([this](engine::rx::Unit) {
            // The model is looked up again when the event arrives, because pc was checked only at
            // entry.
            PomController* model = _presentation.pomController();
            if (model == nullptr) return;
            model->SetVisible(true);
            model->PoseNiouChange();
            const PlayerResourceLoader* loader = _presentation.resLoader();
            model->InstantiateButtonChangeFX(loader != nullptr ? loader->fxPomChangePrefab() : nullptr);
        });
    } else if (_owner.pomType() != PlayerType::Normal) {
        pc->PoseNiouChange();
    } else {
        pc->PoseNiou();
    }
    // This is shared by all three branches. With the button sequence the pose starts only in the
    // callback above, so the run waits for both.
    _onCompleteGameStartDisposer = pc->onCompleteGameStart().Subscribe([this](engine::rx::Unit) { OnCompleteGameStart(); });
}

void GameStartState::OnCompleteGameStart() {
    if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextPlayerMoveStart();
    if (PlayerMove* move = _owner.playerMove()) move->MoveStart();
    if (PomController* pc = _presentation.pomController()) pc->Run(true);
    // This comes last because leaving the state leads to OnExit, which disposes the subscription
    // this call may be running from.
    _owner.ChangeState(Player::OwnerState::Normal);
}

void GameStartState::OnExit() {
    _onCompleteGameStartDisposer.Dispose();
    _onCompleteChangeButton.Dispose();
    _onStartChangeButtonAnim.Dispose();
}
