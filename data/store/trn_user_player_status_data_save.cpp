/*
 * Translates a player status record to and from a flat dictionary of keys, which LDUtil loads and
 * saves. Creation writes every part of a record, while the update queries write only the keys of
 * one part. Loading goes through BuildRecord, which fills gaps with first-run values and reports
 * entries of a wrong type as damaged. Each outcome is published on the completion object belonging
 * to that query. All queries depend on _ldUtil, which Dispose releases.
 */
#include "data/store/trn_user_player_status_data_save.h"

#include "data/store/save_keys.h"

namespace {

const std::string kRank = "growth/player/rank";
const std::string kTotalExp = "growth/player/totalExp";
const std::string kChangeButton = "equip/changeButton";
const std::string kConfirmExist = "forConfirmExistValue";
// The number of slots a load reads. Saving instead follows the length of the list in the record.
constexpr std::size_t kSupportSlots = 4;

}  // namespace

// The list is built on the first call and shared afterwards. Its order becomes the order of
// buttons in a loaded record.
const std::vector<std::string>& TrnUserPlayerStatusDataSave::ButtonKindItemIds() {
    static const std::vector<std::string> ids = {
        "change/normal",      "change/macho",      "change/dash",     "change/manpuku",   "change/bousui",
        "change/goumou",      "change/biribiri",   "change/bakuhatsu", "change/fuwa",     "change/pito",
        "change/biyon",       "change/gyuu",       "change/maki",     "support/life",     "support/power",
        "support/growth",     "support/critical",  "support/accel",   "support/brake",    "support/barrier",
        "support/onalaforce", "support/unke",      "support/runhigh", "support/armor",    "support/richman",
        "support/genki",      "support/guts",      "support/boochange", "support/kaneyose", "support/comeback",
        "support/firewall",   "support/yakisoba",  "support/reserve01",
    };
    return ids;
}

TrnUserPlayerStatusDataSave::TrnUserPlayerStatusDataSave(std::string userId)
    : _ldUtil(std::make_unique<LDUtil>(_UserStatusRootNodeName + LDUtil::FileExtName)), _userId(std::move(userId)) {}

void TrnUserPlayerStatusDataSave::QueryCreateNewUserStatusData(const TrnUserPlayerStatusData& data) {
    // After Dispose a query returns without publishing, so a caller must not wait for a result
    // then. The other queries start with the same check.
    if (!_ldUtil) return;
    LDUtil::Dictionary values;
    for (const auto& [id, button] : data.buttonGrowth().datas().entries()) values[ButtonLevelKey(id)] = button.level();
    const auto& equip = data.equipmentItemData();
    values[kChangeButton] = equip.changeButton();
    for (std::size_t i = 0; i < equip.supportButtons().size(); ++i) values[SupportSlotKey(i)] = equip.supportButtons()[i];
    values[kRank] = data.playerGrowthData().rank();
    values[kTotalExp] = data.playerGrowthData().totalExp();
    values[kConfirmExist] = true;
    // The callback uses this, so it has to run while the store is alive; it does, as results
    // arrive before the query returns.
    _ldUtil->SaveDictionary(values, [this](bool completed) { _onCreateNewData.Publish(ToDBResult(completed)); });
}

void TrnUserPlayerStatusDataSave::QueryConfirmUserPlayerStatusDataExist() {
    if (!_ldUtil) return;
    _ldUtil->ExistSaveData([this](bool completed, bool exists) {
        // Two separate answers: whether the check itself completed, and whether the data exists.
        _onConfirmDataExist.Publish(DBTaskResult<bool>::FromCompleted(completed, exists));
    });
}

void TrnUserPlayerStatusDataSave::QueryGetUserStatusData() {
    if (!_ldUtil) return;
    _ldUtil->LoadDictionary([this](bool completed, LDUtil::Dictionary values) {
        std::optional<TrnUserPlayerStatusData> record;
        // An empty optional from BuildRecord ends as a failure too, so a success always carries a
        // record.
        if (completed) record = BuildRecord(values);
        _onGetData.Publish(record ? GetResult::Success(std::move(record)) : GetResult::Failure());
    });
}

std::optional<TrnUserPlayerStatusData> TrnUserPlayerStatusDataSave::BuildRecord(
    const LDUtil::Dictionary& values) const {
    // A value that is missing or of another type takes the first-run value
    // (another type also marks the file damaged).
    auto get = [&](const std::string& key, auto fallback) {
        // The type of the fallback selects the type to read, which is why callers pass
        // std::int32_t{1} or a std::string and not a bare literal of another type.
        auto r = SaveKeys::Get<decltype(fallback)>(values, key);
        // A missing key is normal in an older file and is not marked; only a wrong type is.
        if (r.state == SaveKeys::Read<decltype(fallback)>::State::WrongType) _ldUtil->MarkDamaged(key);
        return r.ok() ? r.value : fallback;
    };
    // Without this check a file with no keys would turn into a plausible first-run player of rank
    // 1.
    if (values.empty()) return std::nullopt;
    const std::int32_t rank = get(kRank, std::int32_t{1});
    const std::int32_t exp = get(kTotalExp, std::int32_t{0});
    const std::string change = get(kChangeButton, std::string("change/normal"));

    InsertionOrderedMap<TrnUserButtonGrowthData::Data> buttons;
    // Walks the table and not the file, so level keys of ids outside the table are ignored.
    for (const auto& id : ButtonKindItemIds()) {
        const auto level = SaveKeys::Get<std::int32_t>(values, ButtonLevelKey(id));
        if (level.state == SaveKeys::Read<std::int32_t>::State::WrongType) _ldUtil->MarkDamaged(ButtonLevelKey(id));
        // Levels have no fallback. A button whose level is missing or of another type is left out
        // of the record, since giving it level 1 would grant a button the player may not own.
        if (level.ok()) buttons.Add(id, TrnUserButtonGrowthData::Data(id, level.value));
    }

    // Starting from empty slots lets a file with only three slot keys load, with slot 3 as "null".
    std::vector<std::string> slots(kSupportSlots, TrnUserEquipmentItemData::EmptyItemID);
    for (std::size_t i = 0; i < kSupportSlots; ++i) slots[i] = get(SupportSlotKey(i), slots[i]);
    return TrnUserPlayerStatusData(TrnUserPlayerGrowthData(rank, exp), TrnUserButtonGrowthData(std::move(buttons)),
                                   TrnUserEquipmentItemData(change, std::move(slots)));
}

void TrnUserPlayerStatusDataSave::QueryUpdatePlayerGrowthData(const IReadOnlyTrnUserPlayerGrowthData& data) {
    if (!_ldUtil) return;
    // Both values go in one save, so they are reported by one result. Keys not listed keep their
    // stored values.
    _ldUtil->SaveDictionary({{kRank, data.rank()}, {kTotalExp, data.totalExp()}},
                            [this](bool completed) { _onUpdatePlayerGrowthData.Publish(ToDBResult(completed)); });
}

void TrnUserPlayerStatusDataSave::QueryUpdateButtonGrowthData(
    const std::vector<const IReadOnlyTrnUserButtonGrowthData*>& datas) {
    if (!_ldUtil) return;
    LDUtil::Dictionary values;
    for (const auto* d : datas) {
        // Null pointers are skipped, so the result of GetData for an unregistered button may be
        // passed on. If nothing remains, the empty dictionary is still handed to SaveDictionary.
        if (d) values[ButtonLevelKey(d->itemId())] = d->level();
    }
    _ldUtil->SaveDictionary(values,
                            [this](bool completed) { _onUpdateButtonGrowthData.Publish(ToDBResult(completed)); });
}

void TrnUserPlayerStatusDataSave::QueryUpdateEquipmentItemData(const IReadOnlyTrnUserEquipmentItemData& data) {
    if (!_ldUtil) return;
    LDUtil::Dictionary values;
    values[kChangeButton] = data.changeButton();
    // Writes one key per list element. With a list of two, only slots 0 and 1 are written and the
    // stored text of slots 2 and 3 stays.
    for (std::size_t i = 0; i < data.supportButtons().size(); ++i) values[SupportSlotKey(i)] = data.supportButtons()[i];
    _ldUtil->SaveDictionary(values,
                            [this](bool completed) { _onUpdateEquipmentItemData.Publish(ToDBResult(completed)); });
}

void TrnUserPlayerStatusDataSave::Dispose() {
    // Released first, so that later queries stop at their null check and don't publish on the
    // disposed completions below.
    _ldUtil.reset();
    _onConfirmDataExist.Dispose();
    _onGetData.Dispose();
    _onUpdatePlayerGrowthData.Dispose();
    _onUpdateButtonGrowthData.Dispose();
    _onUpdateEquipmentItemData.Dispose();
    _onCreateNewData.Dispose();
}
