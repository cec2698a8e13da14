// MissionId: the seventeen missions, by the value the save files and the
// mission master data use.
#pragma once

enum class MissionId : int {
    DailyFitCnt1 = 0,
    DailyDefCnt1 = 1,
    DailyScoRec1 = 2,
    DailyGolCnt1 = 3,
    NormalStgCnt1 = 4,
    NormalStgCnt2 = 5,
    NormalStgCnt3 = 6,
    NormalUpgBtn1 = 7,
    NormalUpgBtn2 = 8,
    NormalUpgBtn3 = 9,
    NormalClcBtn1 = 10,
    NormalClcBtn2 = 11,
    NormalStrCnt1 = 12,
    NormalStrCnt2 = 13,
    NormalStrCnt3 = 14,
    NormalDayGol1 = 15,
    NormalDayGol2 = 16,
};

constexpr int kMissionIdCount = 17;
