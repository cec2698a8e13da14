// The event edition's progress as a stage run sees it: the clear flags a run
// writes and whether it leads to the thank-you screen. The menus register the
// implementation at start-up; without one a run writes no flags and always
// returns to the top menu.
#pragma once

#include <string>

class IEventProgress {
public:
    virtual ~IEventProgress() = default;
    // Marks the stage cleared in the Normal form or, with `mukimuki`, in another.
    virtual void PutStageClearFlags(const std::string& stageId, bool mukimuki) = 0;
    // Every stage is cleared in both ways and the thank-you screen was not shown yet.
    virtual bool shouldShowThankYou() const = 0;

    // Null until the menus have registered theirs. Not owned.
    static IEventProgress* Current();
    static void SetCurrent(IEventProgress* progress);
};
