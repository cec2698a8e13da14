// What the looping field reaches of the running stage each frame: the event hub
// and the player. Both are null while the stage does not provide them.
#pragma once

#include <functional>

class GameEventDispatcher;
class IFieldLoopPlayer;

struct FieldLoopStage {
    GameEventDispatcher* gameEvent = nullptr;
    IFieldLoopPlayer* player = nullptr;
    // True when a stage manager is alive.
    bool exists = false;

    // The stage manager's hub and player (the player as IFieldLoopPlayer).
    static FieldLoopStage FromStageManager();
};

using FieldLoopStageProvider = std::function<FieldLoopStage()>;
