/*
 * Takes a fresh snapshot of the running stage; without a live manager the defaults remain, and a
 * player of another type becomes null.
 */
#include "stage/field/field_loop_stage.h"

#include "stage/field/i_field_loop_player.h"
#include "stage/manager/stage_manager.h"

FieldLoopStage FieldLoopStage::FromStageManager() {
    FieldLoopStage s;
    if (!StageManager::IsAlive()) return s;
    StageManager* m = StageManager::Instance();
    if (m == nullptr) return s;
    s.exists = true;
    s.gameEvent = m->gameEvent();
    s.player = dynamic_cast<IFieldLoopPlayer*>(m->player());
    return s;
}
