// The fit-target subsystem's part of every stage run: the gimmick score text on
// the stage manager's object, the hair-line and shot-target managers, and the
// count of rides that carry Pom at the end.
#pragma once

// Registers it with the stage manager; more calls change nothing.
void RegisterActionStageExtension();
