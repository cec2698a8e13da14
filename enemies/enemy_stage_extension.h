// The enemy subsystem's part of every stage run: whether it is a boss stage.
#pragma once

// Registers it with the stage manager; more calls change nothing.
void RegisterEnemyStageExtension();
