/*
 * Asks the stage manager afresh on each call, testing IsAlive before Instance, and caches nothing.
 */
#include "stage/camera/stage_camera_host.h"

#include "stage/manager/stage_manager.h"

PlayerType StageCameraHost::PomType() {
    if (!StageManager::IsAlive()) return PlayerType::Normal;
    StageManager* m = StageManager::Instance();
    return m != nullptr ? m->pomType() : PlayerType::Normal;
}
