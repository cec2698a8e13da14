// The goal figure as the stage manager sees it; it sets StageManager::goalFT when created.
#pragma once

class IGoalFT {
public:
    virtual ~IGoalFT() = default;
    // The x of the goal.
    virtual float goalPosX() const = 0;
};
