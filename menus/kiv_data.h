// The event edition's progress in the save file "general.json": the clear
// flags of the four event stages per form, the one-time flags of the thank-you
// screen and of the fourth stage's unlock, and the top menu's form page. No
// value is kept in memory: every read and write goes to the file. Every value
// is a text; a flag counts only when its text is exactly "true".
#pragma once

#include <array>
#include <memory>
#include <string>

#include "data/ld_util.h"

class KIVData {
public:
    static inline const std::string GENERAL_DATA_FILE_PATH = "general" + LDUtil::FileExtName;
    static inline const std::string GENERAL_DATA_LOOKED_THANK_YOU = "lookedThankYou";
    static inline const std::string GENERAL_DATA_LOOKED_THANK_YOU_VALUE = "true";
    static inline const std::array<std::string, 4> GENERAL_DATA_STAGE_IDS{
        "zub_release_01", "zub_release_02", "zub_release_03", "zub_release_04"};
    static inline const std::string GENERAL_DATA_STAGE_CLEAR_VALUE = "true";
    static inline const std::string GENERAL_DATA_FIRST_LIMITED_FIT = "firstLimitedFit";
    static inline const std::string GENERAL_DATA_FIRST_LIMITED_FIT_VALUE = "true";
    static inline const std::string GENERAL_DATA_LOOKED_LIMITED_FIT = "lookedLimitedFit";
    static inline const std::string GENERAL_DATA_LOOKED_LIMITED_FIT_VALUE = "true";
    static inline const std::string GENERAL_DATA_TOP_MENU_PAGE_NO = "topMenuPageNo";
    // Pages of the top menu's form toggle: 0 Normal, 1 Macho.
    static constexpr int TopMenuPageCount = 2;

    KIVData() = delete;

    // Start-up hook: opens the event save file.
    static void OnGameStart();

    // The file exists and records the thank-you screen as seen.
    static bool lookedThankYou();
    // Stages 1 to 3 cleared in both forms; when true, also records the
    // thank-you screen as seen.
    static bool isClearAll();
    // The same test without writing: the fourth stage is unlocked.
    static bool isLimitedFit();
    // [stage id + "0" set, stage id + "1" set].
    static std::array<bool, 2> GetStageClearFlags(const std::string& stageId);
    // Sets stage id + "1" when mukimuki, else stage id + "0".
    static void PutStageClearFlags(const std::string& stageId, bool mukimuki);
    // Read-once: true on the first read ever, false afterwards.
    static bool firstLimitedFit();
    // Read-once: false on the first read ever, true afterwards.
    static bool lookedLimitedFit();
    // 0 when the file, the key or a parsable in-range text is missing.
    static int topMenuPageNo();
    static void SetTopMenuPageNo(int pageNo);

private:
    // Made by OnGameStart, or on first use when the hook has not run.
    static LDUtil& generalData();
    static bool IsSet(const std::string& key, const std::string& value);
    static bool StageClearTest();
    // Marks a read-once flag and answers whether it was set before.
    static bool ReadAndMark(const std::string& key, const std::string& value);

    static inline std::unique_ptr<LDUtil> _generalData;
};
