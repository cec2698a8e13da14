// The fit-target subsystem's part of every stage run: the gimmick score text on
// the stage manager's object, the hair-line and shot-target managers, the count
// of rides that carry Pom at the end, and where the player's aim finds them.
#pragma once

// Registers it with the stage manager; more calls change nothing.
void RegisterActionStageExtension();
