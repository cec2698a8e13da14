#include "data/store/trn_user_collection_stores.h"

#include <functional>

namespace {

// Reads "id/flag" bool keys; calls set(id, flag, value) for each. False when
// the load failed or the file is malformed. A missing file has no keys.
bool ReadFlagFile(const LDUtil& util,
                  const std::function<void(const std::string& id, const std::string& flag, bool value)>& set) {
    bool ok = false;
    util.LoadDictionary([&](bool completed, LDUtil::Dictionary values) {
        if (!completed) return;
        for (const auto& [key, value] : values) {
            // Ids hold a slash themselves ("omiyage/release_01/captured"): the flag follows the last one.
            const auto slash = key.rfind('/');
            auto flag = value.AsBool();
            if (slash == std::string::npos || !flag) return;
            set(key.substr(0, slash), key.substr(slash + 1), *flag);
        }
        ok = true;
    });
    return ok;
}

}  // namespace

TrnUserOmiyageDataBase::TrnUserOmiyageDataBase(std::string userId)
    : _ldUtil(std::make_unique<LDUtil>(_UserStatusRootNodeName + LDUtil::FileExtName)), _userId(std::move(userId)) {}

void TrnUserOmiyageDataBase::QueryGetUserOmiyageData() {
    if (!_ldUtil) return;
    TrnUserOmiyageData record;
    const bool ok = ReadFlagFile(*_ldUtil, [&](const std::string& id, const std::string& flag, bool value) {
        auto& entry = record.GetData(id);
        if (flag == "captured") entry.SetCaptured(value);
        if (flag == "viewed") entry.SetViewed(value);
    });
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
    const bool ok = ReadFlagFile(*_ldUtil, [&](const std::string& id, const std::string& flag, bool value) {
        auto& entry = record.GetData(id);
        if (flag == "fitted") entry.SetFitted(value);
        if (flag == "viewed") entry.SetViewed(value);
    });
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
