/*
 * Moves item amounts between the three category maps and one flat file of id and amount pairs. The
 * category is not stored: a read recovers it from the part of the id before the slash, so ids must
 * start with their category word. After Dispose the queries return without publishing anything.
 */
#include "data/store/trn_user_item_data_save.h"

TrnUserItemDataSave::TrnUserItemDataSave(std::string userId)
    : _ldUtil(std::make_unique<LDUtil>(_UserStatusRootNodeName + LDUtil::FileExtName)), _userId(std::move(userId)) {}

void TrnUserItemDataSave::QueryCreateNewUserItemData(const TrnUserItemData& data) {
    if (!_ldUtil) return;
    LDUtil::Dictionary values;
    for (auto c : {TrnUserItemData::Category::Change, TrnUserItemData::Category::Support,
                   TrnUserItemData::Category::Resource}) {
        // The key written is the id inside the entry, not the map's key.
        for (const auto& [id, entry] : data.GetDict(c).entries()) values[entry.itemId()] = entry.amount();
    }
    _ldUtil->SaveDictionary(
        values, [this](bool completed) { _onCompleteCreateNewData.Publish(DBResult::FromCompleted(completed)); });
}

void TrnUserItemDataSave::QueryGetUserItemData() {
    if (!_ldUtil) return;
    _ldUtil->LoadDictionary([this](bool completed, LDUtil::Dictionary values) {
        if (!completed) return _onCompleteQueryGetUserItemData.Publish(GetResult::Failure());
        TrnUserItemData::Dict dicts[3];
        for (const auto& [key, value] : values) {
            // Without a slash find gives npos and the whole key is used. "resource/kanee" yields
            // "resource" and so index 2; the indexes follow the argument order of the
            // TrnUserItemData constructor below.
            const std::string first = key.substr(0, key.find('/'));
            int index = first == "change" ? 0 : first == "support" ? 1 : first == "resource" ? 2 : -1;
            if (index < 0) continue;
            auto amount = value.AsInt32();
            if (!amount) {
                // Left out: the item reads as not owned.
                _ldUtil->MarkDamaged(key);
                // One unusable amount does not fail the read; the other items still load.
                continue;
            }
            dicts[index].Add(key, TrnUserItemData::AmountData(key, *amount));
        }
        _onCompleteQueryGetUserItemData.Publish(GetResult::Success(
            TrnUserItemData(std::move(dicts[0]), std::move(dicts[1]), std::move(dicts[2]))));
    });
}

void TrnUserItemDataSave::QueryUpdateUserItemData(const std::vector<const IReadOnlyTrnUserItemDataAmount*>& datas) {
    if (!_ldUtil) return;
    LDUtil::Dictionary values;
    for (const auto* d : datas) {
        // Amounts are written as totals, not as differences. Null pointers are skipped, and for a
        // repeated id the last amount wins.
        if (d) values[d->itemId()] = d->amount();
    }
    _ldUtil->SaveDictionary(values, [this](bool completed) {
        _onCompleteQueryUpdateUserItemData.Publish(DBResult::FromCompleted(completed));
    });
}

void TrnUserItemDataSave::Dispose() {
    // The queries test this pointer first, so clearing it turns later calls into no-ops.
    _ldUtil.reset();
    _onCompleteCreateNewData.Dispose();
    _onCompleteQueryUpdateUserItemData.Dispose();
    _onCompleteQueryGetUserItemData.Dispose();
}
