/*
 * All the work is done once on entry, which announces the goal, halts the run and hides the model.
 */
#include "player/state/goal_fit_state.h"

#include "foundation/sound/sound_player.h"
#include "player/player.h"
#include "player/presentation/player_presentation.h"

GoalFitState::GoalFitState(Player& owner, const PlayerPresentation& presentation)
    : PlayerStateBase(owner), _presentation(presentation) {}

void GoalFitState::OnEntry() {
    SoundPlayer::PlayAt("SE_POM_CMN_GoalFit", _owner.position());
    // OnExit is empty, so neither this pause nor the hiding below is undone here.
    if (PlayerMove* move = _owner.playerMove()) move->set_pause(true);
    if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextFitGoal();
    if (PlayerBlink* blink = _owner.blink()) blink->Stop();
    if (PomController* pc = _presentation.pomController()) pc->SetVisible(false);
}
