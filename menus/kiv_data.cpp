/*
 * Keeps game progress, such as stage clears, notices already seen and the top menu page, as string
 * values in one save file reached through generalData(). The store is created by OnGameStart or on
 * first use, and the same step registers KIVEventProgress, through which the stage runtime reaches
 * this class. Without a save file the reads fall back to false or page 0.
 */
#include "menus/kiv_data.h"

#include "common/i_event_progress.h"

#include <charconv>

namespace {

// KIVData as the stage runtime sees it.
class KIVEventProgress final : public IEventProgress {
public:
    void PutStageClearFlags(const std::string& stageId, bool mukimuki) override {
        KIVData::PutStageClearFlags(stageId, mukimuki);
    }
    // The order matters: isClearAll marks the thank-you as looked at when it succeeds, so calling
    // it first would make lookedThankYou answer true.
    bool shouldShowThankYou() const override { return !KIVData::lookedThankYou() && KIVData::isClearAll(); }
};

}  // namespace

void KIVData::OnGameStart() {
    _generalData = std::make_unique<LDUtil>(GENERAL_DATA_FILE_PATH);
    // Static, so the registered pointer stays valid after this function returns.
    static KIVEventProgress progress;
    IEventProgress::SetCurrent(&progress);
}

LDUtil& KIVData::generalData() {
    if (!_generalData) OnGameStart();
    return *_generalData;
}

bool KIVData::IsSet(const std::string& key, const std::string& value) {
    // An unreadable file, a missing key and a value of another type all read as none.
    auto text = generalData().LoadValue<std::string>(key);
    return text.has_value() && *text == value;
}

bool KIVData::lookedThankYou() {
    if (!generalData().ExistSaveData()) return false;
    return IsSet(GENERAL_DATA_LOOKED_THANK_YOU, GENERAL_DATA_LOOKED_THANK_YOU_VALUE);
}

bool KIVData::StageClearTest() {
    if (!generalData().ExistSaveData()) return false;
    // The last id in the table is not required: with four ids the first three are tested, each
    // under both its "0" and its "1" key.
    for (std::size_t i = 0; i + 1 < GENERAL_DATA_STAGE_IDS.size(); ++i) {
        const std::string& id = GENERAL_DATA_STAGE_IDS[i];
        if (!IsSet(id + "0", GENERAL_DATA_STAGE_CLEAR_VALUE)) return false;
        if (!IsSet(id + "1", GENERAL_DATA_STAGE_CLEAR_VALUE)) return false;
    }
    return true;
}

bool KIVData::isClearAll() {
    if (!StageClearTest()) return false;
    generalData().SaveValue(GENERAL_DATA_LOOKED_THANK_YOU, GENERAL_DATA_LOOKED_THANK_YOU_VALUE);
    return true;
}

bool KIVData::isLimitedFit() { return StageClearTest(); }

std::array<bool, 2> KIVData::GetStageClearFlags(const std::string& stageId) {
    if (!generalData().ExistSaveData()) return {false, false};
    return {IsSet(stageId + "0", GENERAL_DATA_STAGE_CLEAR_VALUE), IsSet(stageId + "1", GENERAL_DATA_STAGE_CLEAR_VALUE)};
}

void KIVData::PutStageClearFlags(const std::string& stageId, bool mukimuki) {
    generalData().SaveValue(stageId + (mukimuki ? "1" : "0"), GENERAL_DATA_STAGE_CLEAR_VALUE);
}

// Reads before it writes, so the first call gives false and later ones true; firstLimitedFit
// inverts that.
bool KIVData::ReadAndMark(const std::string& key, const std::string& value) {
    bool seen = generalData().ExistSaveData() && IsSet(key, value);
    generalData().SaveValue(key, value);
    return seen;
}

bool KIVData::firstLimitedFit() {
    return !ReadAndMark(GENERAL_DATA_FIRST_LIMITED_FIT, GENERAL_DATA_FIRST_LIMITED_FIT_VALUE);
}

bool KIVData::lookedLimitedFit() {
    return ReadAndMark(GENERAL_DATA_LOOKED_LIMITED_FIT, GENERAL_DATA_LOOKED_LIMITED_FIT_VALUE);
}

int KIVData::topMenuPageNo() {
    if (!generalData().ExistSaveData()) return 0;
    auto text = generalData().LoadValue<std::string>(GENERAL_DATA_TOP_MENU_PAGE_NO);
    if (!text || text->empty()) return 0;
    // The file may have been edited by hand: anything but an in-range decimal reads as 0.
    int value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    auto [end, ec] = std::from_chars(first, last, value);
    // Leftover characters reject the whole text, so "3x" gives 0 and not 3, while "-1" parses and
    // is caught by the range test.
    if (ec != std::errc() || end != last) return 0;
    if (value < 0 || value >= TopMenuPageCount) return 0;
    return value;
}

// The number is stored unchecked; topMenuPageNo applies the range when it reads.
void KIVData::SetTopMenuPageNo(int pageNo) {
    generalData().SaveValue(GENERAL_DATA_TOP_MENU_PAGE_NO, std::to_string(pageNo));
}
