/*
 * Loads and saves two boolean flags per collected item, with one file for each store, and reports
 * outcomes on completion streams. Both stores follow the same path: ReadFlagFile splits the saved
 * keys and hands the flags to a callback that fills a fresh record, Rewrite replaces the file if
 * older ids turned up, and the record is then published. Updates go the other way, from records
 * through a key dictionary to the file. A store keeps no record between queries.
 */
#include "data/store/trn_user_collection_stores.h"

#include <functional>

#include "data/store/save_keys.h"
#include "engine/core/log.h"

namespace {

using FlagSetter = std::function<void(const std::string& id, const std::string& flag, bool value)>;

// Reads "id/flag" bool keys; calls set(id, flag, value) for each. False when
// the load failed; a key without a flag or a value of another type is left
// out. A missing file has no keys. Ids hold no "/"; a key with more parts was
// written under an older id ("omiyage/release_01/captured"), read as the id
// with its slashes turned into "_" ("omiyage_release_01"); `migrated` is then
// set.
bool ReadFlagFile(const LDUtil& util, const FlagSetter& set, bool& migrated) {
    // Set by the callback and returned below, so this relies on LoadDictionary running the
    // callback before it returns.
    bool ok = false;
    migrated = false;
    util.LoadDictionary([&](bool completed, LDUtil::Dictionary values) {
        if (!completed) return;
        for (const auto& [key, value] : values) {
            auto parts = SaveKeys::Split(key);
            auto flag = value.AsBool();
            if (parts.size() < 2 || parts.front().empty() || !flag) {
                util.MarkDamaged(key);
                continue;
            }
            std::string id = parts.front();
            for (std::size_t i = 1; i + 1 < parts.size(); ++i) id += "_" + parts[i];
            migrated = migrated || parts.size() > 2;
            set(id, parts.back(), *flag);
        }
        ok = true;
    });
    return ok;
}

// Writes the whole file under the current ids (after a read of older ones).
template <class Record, class Found>
void Rewrite(LDUtil& util, const Record& record, const char* foundFlag, Found found) {
    LDUtil::Dictionary values;
    for (const auto& [id, entry] : record.GetData()) {
        // Both flags are written for an id even if the file held just one, so a rewritten id has
        // two keys; flags the record does not know are not carried over.
        values[id + "/" + foundFlag] = found(entry);
        values[id + "/viewed"] = entry.isViewed();
    }
    // A failed rewrite is logged, not reported: the read still publishes its record as a success,
    // and a later read that still finds older keys tries again.
    util.ReplaceDictionary(values, [&](bool completed) {
        if (!completed) engine::Log::Dev("collections: \"" + util.filePath() + "\" could not be rewritten under its ids");
    });
}

}  // namespace

TrnUserOmiyageDataBase::TrnUserOmiyageDataBase(std::string userId)
    : _ldUtil(std::make_unique<LDUtil>(_UserStatusRootNodeName + LDUtil::FileExtName)), _userId(std::move(userId)) {}

void TrnUserOmiyageDataBase::QueryGetUserOmiyageData() {
    if (!_ldUtil) return;
    TrnUserOmiyageData record;
    bool migrated = false;
    const bool ok = ReadFlagFile(
        *_ldUtil,
        [&](const std::string& id, const std::string& flag, bool value) {
            auto& entry = record.GetData(id);
            // OR rather than assignment, because an older and a current key can name the same id:
            // true from one and false from the other gives true in whichever order they come.
            if (flag == "captured") entry.SetCaptured(entry.isCaptured() || value);
            if (flag == "viewed") entry.SetViewed(entry.isViewed() || value);
        },
        migrated);
    // Runs before the publish, so a subscriber finds the rewrite already attempted, and before the
    // record is moved away.
    if (ok && migrated) Rewrite(*_ldUtil, record, "captured", [](const auto& e) { return e.isCaptured(); });
    _onCompleteQueryGetTrnUserOmiyageData.Publish(ok ? GetResult::Success(std::move(record)) : GetResult::Failure());
}

void TrnUserOmiyageDataBase::QueryUpdateUserOmiyageData(
    const std::vector<const IReadOnlyTrnUserOmiyageData*>& omiyageIds) {
    if (!_ldUtil) return;
    LDUtil::Dictionary values;
    for (const auto* d : omiyageIds) {
        if (!d) continue;
        values[d->omiyageId() + "/captured"] = d->isCaptured();
        values[d->omiyageId() + "/viewed"] = d->isViewed();
    }
    _ldUtil->SaveDictionary(values, [this](bool completed) {
        _onCompleteQueryUpdateOmiyageData.Publish(DBResult::FromCompleted(completed));
    });
}

// Once the LDUtil is gone, the queries return at their first check and publish nothing, so a
// caller must not wait for an answer after this.
void TrnUserOmiyageDataBase::Dispose() {
    _ldUtil.reset();
    _onCompleteQueryUpdateOmiyageData.Dispose();
    _onCompleteQueryGetTrnUserOmiyageData.Dispose();
}

TrnUserFitAlbumDataBase::TrnUserFitAlbumDataBase(std::string userId)
    : _ldUtil(std::make_unique<LDUtil>(_UserStatusRootNodeName + LDUtil::FileExtName)), _userId(std::move(userId)) {}

void TrnUserFitAlbumDataBase::QueryGetUserFitAlbumData() {
    if (!_ldUtil) return;
    TrnUserFitAlbumData record;
    bool migrated = false;
    const bool ok = ReadFlagFile(
        *_ldUtil,
        [&](const std::string& id, const std::string& flag, bool value) {
            auto& entry = record.GetData(id);
            if (flag == "fitted") entry.SetFitted(entry.isFitted() || value);
            if (flag == "viewed") entry.SetViewed(entry.isViewed() || value);
        },
        migrated);
    // The lambda supplies the one getter that differs between the two record types; Rewrite reads
    // the viewed flag itself.
    if (ok && migrated) Rewrite(*_ldUtil, record, "fitted", [](const auto& e) { return e.isFitted(); });
    _onCompleteQueryGetTrnUserFitAlbumData.Publish(ok ? GetResult::Success(std::move(record)) : GetResult::Failure());
}

void TrnUserFitAlbumDataBase::QueryUpdateUserFitAlbumData(
    const std::vector<const IReadOnlyTrnUserFitAlbumData*>& fitAlbumIds) {
    if (!_ldUtil) return;
    LDUtil::Dictionary values;
    for (const auto* d : fitAlbumIds) {
        if (!d) continue;
        values[d->fitAlbumId() + "/fitted"] = d->isFitted();
        values[d->fitAlbumId() + "/viewed"] = d->isViewed();
    }
    _ldUtil->SaveDictionary(values, [this](bool completed) {
        _onCompleteQueryUpdateFitAlbumData.Publish(DBResult::FromCompleted(completed));
    });
}

void TrnUserFitAlbumDataBase::Dispose() {
    _ldUtil.reset();
    _onCompleteQueryUpdateFitAlbumData.Dispose();
    _onCompleteQueryGetTrnUserFitAlbumData.Dispose();
}
