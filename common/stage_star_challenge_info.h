// Cleared and total star challenges of a stage or an episode.
#pragma once

struct StageStarChallengeInfo {
    int clearedStarChallengeNum = 0;
    int starChallengeNum = 0;

    StageStarChallengeInfo() = default;
    StageStarChallengeInfo(int cleared, int total) : clearedStarChallengeNum(cleared), starChallengeNum(total) {}

    // cleared / total; 0 when there is none.
    float t() const {
        return starChallengeNum == 0 ? 0.0f
                                     : static_cast<float>(clearedStarChallengeNum) / static_cast<float>(starChallengeNum);
    }
    bool clearCompletely() const { return clearedStarChallengeNum == starChallengeNum; }
};
