/*
 * Keeps the present box as one bool per present in a save file. Both write queries go through
 * Write, which stores one flag for a whole list of ids, and the read query rebuilds the box from
 * the flags that are false. Each query publishes its result on its own stream, until Dispose drops
 * the file helper and queries return without a report.
 */
#include "data/store/trn_user_present_box_data_save.h"

#include "data/store/store_clock.h"

TrnUserPresentBoxDataSave::TrnUserPresentBoxDataSave(std::string userId)
    : _ldUtil(std::make_unique<LDUtil>(_UserStatusRootNodeName + LDUtil::FileExtName)), _userId(std::move(userId)) {}

void TrnUserPresentBoxDataSave::QueryGetPresentBoxData() {
    if (!_ldUtil) return;
    std::optional<TrnUserPresentBoxData> box;
    _ldUtil->LoadDictionary([&](bool completed, LDUtil::Dictionary values) {
        if (!completed) return;
        // Taken once per load, so all presents of one box carry the same date.
        const std::int64_t now = StoreClock::LocalNowSeconds();
        const std::size_t n = RecievedSuffix.size();
        TrnUserPresentBoxData loaded;
        for (const auto& [key, value] : values) {
            auto recieved = value.AsBool();
            // The length test must precede the compare: key.size() - n is unsigned and would wrap
            // for a short key. With n = 9, "B/recieved" (10 characters) yields the id "B", while a
            // bare "/recieved" (9) is refused because its id would be empty.
            if (!recieved || key.size() <= n || key.compare(key.size() - n, n, RecievedSuffix) != 0) {
                _ldUtil->MarkDamaged(key);  // left out
                continue;
            }
            if (!*recieved) loaded.Add(PresentItemData(key.substr(0, key.size() - n), now));
        }
        box = std::move(loaded);
    });
    // No box means the load did not complete. A completed load without waiting presents is a
    // Success holding an empty box.
    _onCompleteQueryGetTrnUserPresentBoxData.Publish(box ? GetResult::Success(std::move(box)) : GetResult::Failure());
}

// The caller must have checked _ldUtil. An id repeated in the list collapses into one entry, and
// the result stays false unless the save reports completion before SaveDictionary returns.
bool TrnUserPresentBoxDataSave::Write(const std::vector<std::string>& ids, bool recieved) {
    LDUtil::Dictionary values;
    for (const auto& id : ids) values[id + RecievedSuffix] = recieved;
    bool ok = false;
    _ldUtil->SaveDictionary(values, [&](bool completed) { ok = completed; });
    return ok;
}

void TrnUserPresentBoxDataSave::QueryDistributePresent(const std::vector<std::string>& presents) {
    if (!_ldUtil) return;
    _onCompleteQueryDistribute.Publish(DBResult::FromCompleted(Write(presents, false)));
}

void TrnUserPresentBoxDataSave::QueryRecievedPresent(const std::vector<std::string>& recievedPresents) {
    if (!_ldUtil) return;
    _onCompleteQueryRecieve.Publish(DBResult::FromCompleted(Write(recievedPresents, true)));
}

void TrnUserPresentBoxDataSave::Dispose() {
    _ldUtil.reset();
    _onCompleteQueryDistribute.Dispose();
    _onCompleteQueryRecieve.Dispose();
    _onCompleteQueryGetTrnUserPresentBoxData.Dispose();
}
