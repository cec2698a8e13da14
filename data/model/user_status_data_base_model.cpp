/*
 * Keeps the player's rank, experience, button levels and equipment in memory beside four master
 * tables, and derives level-up costs, open slots and form parameters from them. Initialize sends
 * five queries, and once the last has answered the record is replaced and one result reported. The
 * AddTransaction calls change _statusData at once and mark what changed, so the getters show an
 * edit before it is saved. RunTransaction then writes the marked parts and reports one result when
 * they have all answered. Store and master reports may arrive inside the query calls, so state is
 * reset before querying.
 */
#include "data/model/user_status_data_base_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/master/mst_common_item_data.h"
#include "engine/core/log.h"

namespace {

// round(value × rate) with the product in single precision, halves away from zero.
std::int32_t RoundedProduct(std::int32_t value, float rate) {
    // For example 5 × 1.5 = 7.5 gives 8, and -5 × 1.5 = -7.5 gives -8.
    const float product = static_cast<float>(value) * rate;
    return static_cast<std::int32_t>(std::round(product));
}

// Ranks and experience come from the save file: their sums and differences
// saturate at the int32 bounds instead of overflowing.
std::int32_t Saturated(std::int64_t v) {
    // Callers widen one operand to 64 bits before adding or subtracting, so the input itself
    // cannot have wrapped. For example 2147483647 + 10 comes in as 2147483657 and leaves as
    // 2147483647.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// ---------------------------------------------------------------- value records

UserStatusDataBaseModel::ButtonParamEffect UserStatusDataBaseModel::ButtonParamEffect::FromLevelParam(
    const MstButtonLevelParamData::LevelParam& row) {
    // The values are positional: their order has to follow the field order of ButtonParamEffect,
    // where life feeds hpRate and happy feeds scoreRate.
    return {row.lifeRate,  row.powerRate,         row.defenceRate,    row.happyRate,
            row.kaneeRate, row.normalMoveSpdRate, row.jumpMoveSpdRate};
}

// Rates compound instead of adding up: two buttons of 1.1 give 1.21, not 1.2.
void UserStatusDataBaseModel::ButtonParamEffect::Multiply(const ButtonParamEffect& other) {
    hpRate *= other.hpRate;
    powerRate *= other.powerRate;
    defenceRate *= other.defenceRate;
    scoreRate *= other.scoreRate;
    kaneeRate *= other.kaneeRate;
    normalMoveSpdRate *= other.normalMoveSpdRate;
    jumpMoveSpdRate *= other.jumpMoveSpdRate;
}

// Meant to run once, on the combined effect, because life, power and defence are rounded here.
// With life 5 and two rates of 1.1, the combined 6.05 gives 6, while applying them one by one
// gives 5.5 → 6 and then 6.6 → 7. The remaining rates are scaled without rounding.
void UserStatusDataBaseModel::ButtonParamEffect::Apply(PlayerParam& param) const {
    param.life = RoundedProduct(param.life, hpRate);
    param.power = RoundedProduct(param.power, powerRate);
    param.defence = RoundedProduct(param.defence, defenceRate);
    param.happyRate *= scoreRate;
    param.kaneeRate *= kaneeRate;
    param.normalMoveSpdRate *= normalMoveSpdRate;
    param.jumpMoveSpdRate *= jumpMoveSpdRate;
}

// Hands over the values after the support effects. specialActionParam goes in as the change
// button's row gives it, since no support rate touches it.
PomButtonParam UserStatusDataBaseModel::GameStatus::CreatePomButtonParam() const {
    return PomButtonParam(actualParam.life, actualParam.power, actualParam.defence, actualParam.normalMoveSpdRate,
                          actualParam.jumpMoveSpdRate, actualParam.happyRate, actualParam.kaneeRate,
                          specialActionParam);
}

// ---------------------------------------------------------------- life cycle

UserStatusDataBaseModel::UserStatusDataBaseModel(IMstPlayerGrowthDataBase& playerGrowth,
                                                 IMstButtonGrowthDataBase& buttonGrowth,
                                                 IMstButtonLevelParamDataBase& buttonLevelParam,
                                                 IMstButtonSlotDataBase& buttonSlot,
                                                 ITrnUserPlayerStatusDataBase& store)
    : _mstPlayerGrowthDataBase(&playerGrowth),
      _mstButtonGrowthDataBase(&buttonGrowth),
      _mstButtonLevelParamDataBase(&buttonLevelParam),
      _mstButtonSlotDataBase(&buttonSlot),
      _userStatusDataBase(&store),
      _statusData(DefaultRecord()) {
    _updatedButtonGrowthData.reserve(_TRANSACTION_BUFFER);

    // Subscribing before Initialize queries means an answer given inside the query call is heard.
    // Each load slot keeps the first report after Initialize cleared it, and a repeat does not
    // replace it.
    playerGrowth.onCompleteQueryGetMstPlayerGrowthData()
        .Subscribe([this](const DBTaskResult<const MstPlayerGrowthData*>& r) {
            if (!_loadPlayerGrowth) _loadPlayerGrowth = r;
            OnLoadReport();
        })
        .AddTo(_disposeres);
    buttonGrowth.onCompleteQueryGetMstButtonGrowthData()
        .Subscribe([this](const DBTaskResult<const MstButtonGrowthData*>& r) {
            if (!_loadButtonGrowth) _loadButtonGrowth = r;
            OnLoadReport();
        })
        .AddTo(_disposeres);
    buttonLevelParam.onCompleteQueryGetMstButtonLevelParamData()
        .Subscribe([this](const DBTaskResult<const MstButtonLevelParamData*>& r) {
            if (!_loadButtonLevelParam) _loadButtonLevelParam = r;
            OnLoadReport();
        })
        .AddTo(_disposeres);
    buttonSlot.onCompleteQueryGetMstButtonSlotData()
        .Subscribe([this](const DBTaskResult<const MstButtonSlotData*>& r) {
            if (!_loadButtonSlot) _loadButtonSlot = r;
            OnLoadReport();
        })
        .AddTo(_disposeres);
    // The report is copied into the slot, so the record stays available until the four master
    // reports are in.
    store.onCompleteQueryGetUserStatusData()
        .Subscribe([this](const ITrnUserPlayerStatusDataBase::GetResult& r) {
            if (!_loadStatus) _loadStatus = r;
            OnLoadReport();
        })
        .AddTo(_disposeres);

    // A report is taken only while a transaction waits for this part. One that comes outside a
    // transaction, such as from another user of the same store, or for a part already settled, is
    // dropped.
    store.onCompleteQueryUpdateEquipmentItemData()
        .Subscribe([this](const DBResult& r) {
            if (!_isBusyTransaction || _onUpdateEquipmentData) return;
            _onUpdateEquipmentData = r;
            OnTransactionPart();
        })
        .AddTo(_disposeres);
    store.onCompleteQueryUpdateButtonGrowthData()
        .Subscribe([this](const DBResult& r) {
            if (!_isBusyTransaction || _onUpdateButtonGrowthData) return;
            _onUpdateButtonGrowthData = r;
            OnTransactionPart();
        })
        .AddTo(_disposeres);
    store.onCompleteQueryUpdatePlayerGrowthData()
        .Subscribe([this](const DBResult& r) {
            if (!_isBusyTransaction || _onUpdatePlayerGrowthData) return;
            _onUpdatePlayerGrowthData = r;
            OnTransactionPart();
        })
        .AddTo(_disposeres);
}

// Rank 1 without experience, the normal button owned at level 1 and equipped, and every support
// slot empty. It serves from construction until the first load, and again when a load brings no
// status record, so the getters have a record to read.
TrnUserPlayerStatusData UserStatusDataBaseModel::DefaultRecord() {
    const std::string& normal = MstCommonItemData::ButtonID_Normal;
    InsertionOrderedMap<TrnUserButtonGrowthData::Data> buttons;
    buttons.Add(normal, TrnUserButtonGrowthData::Data(normal, 1));
    return TrnUserPlayerStatusData(
        TrnUserPlayerGrowthData(1, 0), TrnUserButtonGrowthData(std::move(buttons)),
        TrnUserEquipmentItemData(normal, std::vector<std::string>(MstButtonSlotData::MaxNum,
                                                                  TrnUserEquipmentItemData::EmptyItemID)));
}

void UserStatusDataBaseModel::Initialize() {
    // Dispose clears the source pointers together, so this one check covers all five. Nothing is
    // reported in that case.
    if (!_userStatusDataBase) return;
    // Cleared before the first query: a source may answer inside its query call, and a reset after
    // that would throw the answer away.
    _initReported = false;
    _loadPlayerGrowth.reset();
    _loadButtonGrowth.reset();
    _loadButtonLevelParam.reset();
    _loadButtonSlot.reset();
    _loadStatus.reset();
    _mstPlayerGrowthDataBase->QueryGetMstPlayerGrowthData();
    _mstButtonGrowthDataBase->QueryGetMstButtonGrowthData();
    _mstButtonLevelParamDataBase->QueryGetMstButtonLevelParamData();
    _mstButtonSlotDataBase->QueryGetMstButtonSlotData();
    _userStatusDataBase->QueryGetUserStatusData();
}

void UserStatusDataBaseModel::OnLoadReport() {
    // Runs after each report and passes only when the fifth slot is filled, whatever the order of
    // arrival. A failed report fills its slot too, so a failure does not leave the caller waiting.
    if (_initReported || !_loadPlayerGrowth || !_loadButtonGrowth || !_loadButtonLevelParam || !_loadButtonSlot ||
        !_loadStatus) {
        return;
    }
    // Set before the result goes out. A subscriber may call Initialize again from its handler,
    // which sets the flag back to false for the new round; setting it afterwards would block that
    // round's report.
    _initReported = true;
    InitializeResult result;
    // The status report must also carry a record: a success without one counts as failure.
    const bool ok = _loadPlayerGrowth->result.isSuccess() && _loadButtonGrowth->result.isSuccess() &&
                    _loadButtonLevelParam->result.isSuccess() && _loadButtonSlot->result.isSuccess() &&
                    _loadStatus->result.isSuccess() && _loadStatus->resultData.has_value();
    result.result = ok ? DBResult::Desc::Success : DBResult::Desc::Failure;
    // Data is passed on even when the overall result is a failure, so tables that did load stay
    // usable.
    result.playerGrowthData = _loadPlayerGrowth->resultData;
    result.buttonGrowthData = _loadButtonGrowth->resultData;
    result.buttonLevelParamData = _loadButtonLevelParam->resultData;
    result.buttonSlotData = _loadButtonSlot->resultData;
    result.statusData = _loadStatus->resultData;
    HandleInitialize(std::move(result));
}

void UserStatusDataBaseModel::HandleInitialize(InitializeResult result) {
    // These are pointers to the sources' data, not copies. One that failed may be null, which is
    // why the getters test for it.
    _playerGrowthData = result.playerGrowthData;
    _buttonGrowthData = result.buttonGrowthData;
    _buttonLevelParamData = result.buttonLevelParamData;
    _buttonSlotData = result.buttonSlotData;
    _statusData = result.statusData ? std::move(*result.statusData) : DefaultRecord();
    if (!result.statusData) {
        // The file could not be read: the next transaction writes the whole
        // default record (the storage keeps the unreadable bytes aside).
        _isDirtyEquipmentData = true;
        _isDirytPlayerStatusData = true;
        // Buttons are tracked by id rather than by a flag, so the default ones have to be listed
        // to be written.
        for (const std::string& id : _statusData.buttonGrowthData().buttonItemIds()) ListChangedButton(id);
    }
    _initialized = result.result.isSuccess();
    // The level values are brought up to date before the report, so a subscriber of onInitialized
    // already reads the loaded rank.
    UpdateCurLevelInfo();
    _onInitialized.OnNext(result.result);
}

// Dropping the subscriptions first keeps later source reports from reaching this object. The null
// pointers then make Initialize and RunTransaction stop early. The loaded record and table
// pointers are left alone.
void UserStatusDataBaseModel::Dispose() {
    _disposeres.Clear();
    _onInitialized.OnCompleted();
    _onCompleteRunTransaction.OnCompleted();
    _mstPlayerGrowthDataBase = nullptr;
    _mstButtonGrowthDataBase = nullptr;
    _mstButtonLevelParamDataBase = nullptr;
    _mstButtonSlotDataBase = nullptr;
    _userStatusDataBase = nullptr;
}

// ---------------------------------------------------------------- reading

PlayerType UserStatusDataBaseModel::GetChangeButtonType() const {
    return MstCommonItemData::ToPlayerType(curChangeButtonId());
}

std::int32_t UserStatusDataBaseModel::GetCurButtonLevel(const std::string& buttonId) const {
    const auto* data = _statusData.buttonGrowthData().GetData(buttonId);
    // 0 means that there is no growth record for this id.
    if (!data) {
        engine::Log::Dev("user status: no growth record for button '" + buttonId + "'");
        return 0;
    }
    return data->level();
}

std::int32_t UserStatusDataBaseModel::GetRankTotalExp(int rank) const {
    // The range check has to come first, because the row returned by GetData is used without a
    // null test. Outside the table the threshold reads as 0.
    if (!_playerGrowthData || rank < 1 || rank > _playerGrowthData->maxRank()) return 0;
    return _playerGrowthData->GetData(rank)->totalExp;
}

std::int32_t UserStatusDataBaseModel::CalcRemainingPlayerExpForRankUp() const {
    if (curPlayerLevel() >= maxRank()) return 0;
    // Thresholds are totals since rank 1, not amounts per rank: with the next rank at 300 and a
    // total of 220, 80 remain.
    return Saturated(std::int64_t{GetNextRankTotalExp()} - _statusData.playerGrowthData().totalExp());
}

// Null when the table, the button or the level is missing. The pointer leads into the master data,
// so it should not be kept across another Initialize.
const MstButtonLevelParamData::LevelParam* UserStatusDataBaseModel::GetButtonLevelParam(const std::string& buttonId,
                                                                                      int level) const {
    if (!_buttonLevelParamData) return nullptr;
    const auto* data = _buttonLevelParamData->GetData(buttonId);
    return data ? data->GetData(level) : nullptr;
}

bool UserStatusDataBaseModel::CanGrow(const std::string& buttonId) const {
    return _buttonLevelParamData && _buttonLevelParamData->ExistData(buttonId);
}

bool UserStatusDataBaseModel::ReachButtonLevelCap(const std::string& buttonId,
                                                  const MstButtonItemData& buttonItems) const {
    const auto* item = buttonItems.GetData(buttonId);
    const auto* growth = _statusData.buttonGrowthData().GetData(buttonId);
    // An unknown or unowned button counts as capped, so CanButtonLevelUp turns it down.
    if (!item || !growth) return true;
    // A level above its cap (lowered cap data) must not keep levelling.
    return growth->level() >= item->levelCap();
}

// The button's master record names a preset, and the preset is read at the button's current level:
// a level 3 button gets row 3, the cost of going from 3 to 4. Null when a link of that chain is
// missing.
const MstButtonGrowthData::Preset::LevelUpData* UserStatusDataBaseModel::GetButtonLevelUpData(
    const std::string& buttonId, const MstButtonItemData& buttonItems) const {
    const auto* item = buttonItems.GetData(buttonId);
    const auto* growth = _statusData.buttonGrowthData().GetData(buttonId);
    if (!item || !growth || !_buttonGrowthData) return nullptr;
    const auto* preset = _buttonGrowthData->GetPresetData(item->growthPresetType());
    return preset ? preset->GetData(growth->level()) : nullptr;
}

bool UserStatusDataBaseModel::CanButtonLevelUp(const std::string& buttonId, const MstButtonItemData& buttonItems,
                                               const IReadOnlyTrnUserItemData& items) const {
    // The cap is tested apart from the cost, since a preset may hold rows beyond a button's own
    // cap.
    if (!CanGrow(buttonId) || ReachButtonLevelCap(buttonId, buttonItems)) return false;
    const auto* cost = GetButtonLevelUpData(buttonId, buttonItems);
    if (!cost) return false;
    const auto* copies = items.GetAmountData(buttonId);
    const auto* kanee = items.GetAmountData(MstCommonItemData::ItemIdKanee);
    // Both amounts have to be on record and both must cover the cost. An exact match is enough:
    // 500 kanee pays a cost of 500.
    return copies && kanee && copies->amount() >= cost->requiredButtonNum && kanee->amount() >= cost->requiredKanne;
}

int UserStatusDataBaseModel::GetUnLockSupportSlotNum(int level) const {
    // Counts from slot 0 and stops at the first locked one, so the unlock levels have to rise with
    // the slot number. With levels 1, 5, 10, 20 and level 12, slots 0 to 2 pass and slot 3 (20 >
    // 12) returns 3. Without slot data the result is 0.
    for (int slot = 0; slot < MstButtonSlotData::MaxNum; ++slot) {
        const auto unlock = _buttonSlotData ? _buttonSlotData->GetUnLockLevel(slot) : std::nullopt;
        if (!unlock || *unlock > level) return slot;
    }
    return MstButtonSlotData::MaxNum;
}

std::int32_t UserStatusDataBaseModel::GetUnLockSupportSlotLevel(int slotNo) const {
    const auto unlock = _buttonSlotData ? _buttonSlotData->GetUnLockLevel(slotNo) : std::nullopt;
    // A slot without an unlock level gives 0, the same as one that opens at level 0.
    return unlock.value_or(0);
}

// Only unlocked slots count: with two open and both filled the answer is true, whatever the locked
// ones hold. With no open slot it is true as well.
bool UserStatusDataBaseModel::supportButtonSlotFull() const {
    const auto& equipment = _statusData.equipmentItemData();
    const auto& slots = equipment.supportButtons();
    const int open = GetUnLockSupportSlotNum(_level.value());
    for (int i = 0; i < open; ++i) {
        // A support list shorter than the open slots counts as having empty ones, and the size
        // test must come before the index.
        if (i >= static_cast<int>(slots.size()) || equipment.IsEmptyItem(slots[static_cast<std::size_t>(i)])) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- form parameters

UserStatusDataBaseModel::PlayerParam UserStatusDataBaseModel::CreateRawPlayerParam(int rank,
                                                                                  const std::string& changeButtonId,
                                                                                  int changeButtonLevel) const {
    PlayerParam param;
    // Outside the table, life keeps the default of PlayerParam.
    if (_playerGrowthData && rank >= 1 && rank <= _playerGrowthData->maxRank()) {
        param.life = _playerGrowthData->GetData(rank)->life;
    }
    // For the change button, powerRate and defenceRate are the base amounts themselves. The same
    // columns of a support button act as multipliers in ButtonParamEffect.
    if (const auto* row = GetButtonLevelParam(changeButtonId, changeButtonLevel)) {
        // Unlike the rounding in Apply, 12.9 becomes 12 here.
        param.power = static_cast<std::int32_t>(row->powerRate);  // truncation toward zero
        param.defence = static_cast<std::int32_t>(row->defenceRate);
        param.happyRate = row->happyRate;
        param.kaneeRate = row->kaneeRate;
        param.normalMoveSpdRate = row->normalMoveSpdRate;
        param.jumpMoveSpdRate = row->jumpMoveSpdRate;
    }
    return param;
}

UserStatusDataBaseModel::PlayerParam UserStatusDataBaseModel::CreateRawPlayerParamForSupportButtonUI() const {
    return CreateRawPlayerParam(curPlayerLevel(), curChangeButtonId(), GetCurButtonLevel(curChangeButtonId()));
}

// Default() replaces a missing row and also starts the product over the support buttons, so it has
// to leave the other factors unchanged.
UserStatusDataBaseModel::ButtonParamEffect UserStatusDataBaseModel::CreateButtonParamEffect(
    const std::string& buttonId, int level) const {
    const auto* row = GetButtonLevelParam(buttonId, level);
    return row ? ButtonParamEffect::FromLevelParam(*row) : ButtonParamEffect::Default();
}

UserStatusDataBaseModel::ButtonParamEffect UserStatusDataBaseModel::CreateSupportButtonParamEffect(
    const std::vector<std::string>& supportButtons, const std::vector<int>& supportButtonLevels) const {
    // The two lists are parallel: the level at index i belongs to the button at index i. A missing
    // level is taken as 0.
    ButtonParamEffect effect = ButtonParamEffect::Default();
    for (std::size_t i = 0; i < supportButtons.size(); ++i) {
        const std::string& id = supportButtons[i];
        // An empty slot or a button without a level table leaves the product as it is.
        if (id == TrnUserEquipmentItemData::EmptyItemID || !CanGrow(id)) continue;
        const int level = i < supportButtonLevels.size() ? supportButtonLevels[i] : 0;
        effect.Multiply(CreateButtonParamEffect(id, level));
    }
    return effect;
}

UserStatusDataBaseModel::ButtonParamEffect UserStatusDataBaseModel::CreateSupportButtonParamEffectWithPlayerLevel(
    const std::vector<std::string>& supportButtons) const {
    std::vector<int> levels;
    levels.reserve(supportButtons.size());
    for (const std::string& id : supportButtons) {
        const auto* growth =
            id == TrnUserEquipmentItemData::EmptyItemID ? nullptr : _statusData.buttonGrowthData().GetData(id);
        // Pushes 0 for an empty or unregistered slot instead of skipping it, because a skipped
        // entry would shift the later levels onto the wrong buttons.
        levels.push_back(growth ? growth->level() : 0);
    }
    return CreateSupportButtonParamEffect(supportButtons, levels);
}

// Rank, change button and its level come from the caller, so a form the player does not have yet
// can be computed; the support buttons take their levels from the current record. With base life
// 100 and support rates 1.1 and 1.2, the effect is 1.32 and the actual life 132.
void UserStatusDataBaseModel::GetGameStatus(GameStatus& status, int playerRank, const std::string& changeButtonId,
                                            int buttonLevel, const std::vector<std::string>& supportButtons) const {
    // Cleared first because specialActionParam is set only when a level row exists; a reused
    // status would otherwise keep the previous button's value.
    status = GameStatus{};
    status.baseParam = CreateRawPlayerParam(playerRank, changeButtonId, buttonLevel);
    status.buttonEffectParam = CreateSupportButtonParamEffectWithPlayerLevel(supportButtons);
    // The actual values start as a copy, so baseParam still shows the numbers without support
    // effects.
    status.actualParam = status.baseParam;
    status.buttonEffectParam.Apply(status.actualParam);
    if (const auto* row = GetButtonLevelParam(changeButtonId, buttonLevel)) {
        status.specialActionParam = row->specialActionRate;
    }
}

void UserStatusDataBaseModel::GetCurrentGameStatus(GameStatus& status) const {
    GetCurrentGameStatus(status, curChangeButtonId());
}

void UserStatusDataBaseModel::GetCurrentGameStatus(GameStatus& status, const std::string& changeButtonId) const {
    // Shows the given change button with the present rank and support buttons, without equipping
    // it. An unregistered button is computed at level 0.
    GetGameStatus(status, curPlayerLevel(), changeButtonId, GetCurButtonLevel(changeButtonId),
                  _statusData.equipmentItemData().supportButtons());
}

PomButtonParam UserStatusDataBaseModel::GetButtonParam(int playerRank, const std::string& changeButtonId,
                                                       int buttonLevel) const {
    GameStatus status;
    GetGameStatus(status, playerRank, changeButtonId, buttonLevel, _statusData.equipmentItemData().supportButtons());
    return status.CreatePomButtonParam();
}

PomButtonParam UserStatusDataBaseModel::GetCurrentButtonParam() const {
    return GetButtonParam(curPlayerLevel(), curChangeButtonId(), GetCurButtonLevel(curChangeButtonId()));
}

// ---------------------------------------------------------------- rank

void UserStatusDataBaseModel::UpdateCurLevelInfo() {
    const std::int32_t rank = curPlayerLevel();
    const std::int32_t total = _statusData.playerGrowthData().totalExp();
    // supportButtonSlotFull reads this value, not the record, so a change of rank has to pass
    // through here.
    _level.SetValue(rank);
    if (rank < maxRank()) {
        // Both values count from the current rank's threshold. With rank 2 at 100, rank 3 at 300
        // and a total of 150, the next step is 200 and the progress 50.
        _nextExp.SetValue(GetRankTotalExp(rank + 1) - GetRankTotalExp(rank));
        _curExp.SetValue(Saturated(std::int64_t{total} - GetRankTotalExp(rank)));
    } else {
        // At the top rank there is no next step, so both get the same number and a progress bar
        // made from them stays full.
        const std::int32_t top = GetRankTotalExp(maxRank());
        _nextExp.SetValue(top);
        _curExp.SetValue(top);
    }
}

void UserStatusDataBaseModel::AddTransactionAddPlayerExp(std::int32_t exp) {
    auto& growth = _statusData.editablePlayerGrowthData();
    // One gain can pass several ranks. With thresholds 100, 300 and 600 for ranks 2 to 4, rank 1
    // with 50 plus 300 makes 350: it passes 100 and 300, stops at 600 and ends at rank 3. The
    // search starts at the current rank, so a negative gain lowers the total but not the rank.
    const std::int32_t total = Saturated(std::int64_t{growth.totalExp()} + exp);
    // A rank below the table starts at its first row, not 2^31 steps away.
    std::int32_t rank = std::max(growth.rank(), 1);
    while (rank < maxRank() && GetRankTotalExp(rank + 1) <= total) ++rank;
    growth.UpdateData(rank, total);
    // The new level shows at once, before the growth record is saved.
    UpdateCurLevelInfo();
    _isDirytPlayerStatusData = true;
}

// ---------------------------------------------------------------- transactions

void UserStatusDataBaseModel::ListChangedButton(const std::string& buttonId) {
    // Each id is listed once. RunTransaction looks up the record by id, so a button levelled three
    // times is written once, with its final level.
    if (std::find(_updatedButtonGrowthData.begin(), _updatedButtonGrowthData.end(), buttonId) ==
        _updatedButtonGrowthData.end()) {
        _updatedButtonGrowthData.push_back(buttonId);
    }
}

void UserStatusDataBaseModel::AddTransactionRegisterNewButton(const std::string& buttonId) {
    // A button already registered keeps its level and is not marked for writing.
    if (!_statusData.editableButtonGrowthData().RegisterNewButton(buttonId)) {
        engine::Log::Dev("user status: button '" + buttonId + "' is already registered");
        return;
    }
    ListChangedButton(buttonId);
}

void UserStatusDataBaseModel::AddTransactionUpdateEquipmentChangeButton(const std::string& changeButton) {
    _statusData.editableEquipmentItemData().UpdateChangeButton(changeButton);
    // The change button and the support buttons are saved as one part, so they share this flag.
    _isDirtyEquipmentData = true;
}

void UserStatusDataBaseModel::AddTransactionUpdateEquipmentSupportButton(
    const std::vector<std::string>& supportButtons) {
    // The given list is the complete new set of support buttons, not an addition to the old one.
    _statusData.editableEquipmentItemData().UpdateSupportButtons(supportButtons);
    _isDirtyEquipmentData = true;
}

void UserStatusDataBaseModel::AddTransactionLevelUpButton(const std::string& buttonId,
                                                          const MstButtonItemData& buttonItems,
                                                          const AddItemFn& addItem) {
    // Read before LevelUp, because the row depends on the current level and would afterwards give
    // the next step's price. Only a missing row stops the call: cap and stock are tested in
    // CanButtonLevelUp, which the caller has to ask first.
    const auto* cost = GetButtonLevelUpData(buttonId, buttonItems);
    if (!cost) {
        engine::Log::Dev("user status: no level-up cost for button '" + buttonId + "'");
        return;
    }
    const auto kanne = cost->requiredKanne;
    const auto copies = cost->requiredButtonNum;
    // The price goes out as negative amounts: a cost of 500 kanee and 2 copies calls addItem with
    // -500 and -2. Items are not part of this model's transaction, so saving them is up to the
    // owner of addItem. Without the function the button levels up and nothing is charged.
    if (addItem) {
        addItem(MstCommonItemData::ItemIdKanee, -kanne);
        addItem(buttonId, -copies);
    }
    _statusData.editableButtonGrowthData().LevelUp(buttonId);
    ListChangedButton(buttonId);
}

void UserStatusDataBaseModel::RunTransaction() {
    // After Dispose there is no store to write to.
    if (!_userStatusDataBase) {
        _onCompleteRunTransaction.OnNext(DBResult::Desc::Failure);
        return;
    }
    // Set before the first write, since the report handlers ignore what arrives while no
    // transaction is running, and a store may report inside the call.
    _isBusyTransaction = true;
    _onUpdateEquipmentData.reset();
    _onUpdateButtonGrowthData.reset();
    _onUpdatePlayerGrowthData.reset();

    if (_isDirtyEquipmentData) {
        _userStatusDataBase->QueryUpdateEquipmentItemData(_statusData.equipmentItemData());
    } else {
        // A part without changes counts as done, so OnTransactionPart waits only for real writes.
        _onUpdateEquipmentData = DBResult::Desc::Success;
    }
    if (_updatedButtonGrowthData.empty()) {
        _onUpdateButtonGrowthData = DBResult::Desc::Success;
    } else {
        // The pointers lead into _statusData, so the list holds the current levels without copying
        // them.
        std::vector<const IReadOnlyTrnUserButtonGrowthData*> datas;
        datas.reserve(_updatedButtonGrowthData.size());
        for (const std::string& id : _updatedButtonGrowthData) {
            if (const auto* d = _statusData.buttonGrowthData().GetData(id)) datas.push_back(d);
        }
        _userStatusDataBase->QueryUpdateButtonGrowthData(datas);
    }
    if (_isDirytPlayerStatusData) {
        _userStatusDataBase->QueryUpdatePlayerGrowthData(_statusData.playerGrowthData());
    } else {
        _onUpdatePlayerGrowthData = DBResult::Desc::Success;
    }
    // Needed when nothing was changed, as no store report would then finish the transaction. If
    // the reports already came inside the calls above, the busy flag is down and this does
    // nothing, so the result goes out once.
    OnTransactionPart();
}

void UserStatusDataBaseModel::OnTransactionPart() {
    // Passes only when the third part is settled, so the order in which the store answers does not
    // matter.
    if (!_isBusyTransaction || !_onUpdateEquipmentData || !_onUpdateButtonGrowthData || !_onUpdatePlayerGrowthData) {
        return;
    }
    // A part that failed keeps its change, so the next transaction writes it again.
    if (_onUpdateEquipmentData->isSuccess()) _isDirtyEquipmentData = false;
    // Each part is cleared on its own: if equipment fails and the buttons succeed, the next
    // transaction repeats only the equipment.
    if (_onUpdateButtonGrowthData->isSuccess()) _updatedButtonGrowthData.clear();
    if (_onUpdatePlayerGrowthData->isSuccess()) _isDirytPlayerStatusData = false;
    // Lowered before the result is sent, so a subscriber can start the next transaction from its
    // handler.
    _isBusyTransaction = false;
    DBResult result = DBResult::Desc::Success;
    // With several failures the first in this fixed order is reported: equipment, then buttons,
    // then player growth.
    for (const auto& part : {*_onUpdateEquipmentData, *_onUpdateButtonGrowthData, *_onUpdatePlayerGrowthData}) {
        if (part.isFailure()) {
            result = part;
            break;
        }
    }
    _onCompleteRunTransaction.OnNext(result);
}
