/*
 * Builds the entry lists, preview figures and gacha prices of the button screen from the status,
 * item, mission and lottery models, and queues the player's changes on them. Initialize comes
 * first: it joins two results, the models delivered through the backend and the loaded assets, and
 * announces readiness once both are in. PowerUp, ButtonChange and DrawGacha add transactions, then
 * refresh the affected entries through UpdateButtonUIData. Those transactions wait until Save runs
 * them and publishes a single success flag. Model pointers may be null; a method that needs a
 * missing one returns an empty result or changes nothing.
 */
#include "menus/button/button_base_ui_data_model.h"

#include <algorithm>

#include "common/i_backend.h"
#include "data/master/mst_button_item_data.h"
#include "data/model/item_data_base_model.h"
#include "data/model/lottery_data_base_model.h"
#include "data/model/mission_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "data/store/trn_user_player_status_data.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/rx/combine.h"
#include "engine/rx/sources.h"
#include "foundation/nu/nu_math.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/ui_manager.h"

using ButtonType = MstCommonItemData::ButtonType;
using Category = MstCommonItemData::Category;
using HeaderItem = ButtonBaseChangeHeaderButtonItem;

namespace {

void Dev(const std::string& what) { engine::Log::Dev("ButtonBaseUIDataModel: " + what); }

// The move parameters' ground speed of the form defaults.
float ReadDefaultSpdX(const engine::Json* j) {
    // Each missing step, from the document to the object to the number, yields 0, so a broken file
    // gives speeds of 0 instead of an exception.
    if (j == nullptr || !j->is_object()) return 0.0f;
    auto move = j->find("_moveParam");
    if (move == j->end() || !move->is_object()) return 0.0f;
    auto spd = move->find("defaultSpdX");
    return spd != move->end() && spd->is_number() ? spd->get<float>() : 0.0f;
}

int Trunc(float v) { return static_cast<int>(v); }

}  // namespace

// The callbacks of both subscriptions capture this, so they are cut here before the members they
// use go away.
ButtonBaseUIDataModel::~ButtonBaseUIDataModel() {
    _backendSubscription.Dispose();
    _transactionDisposer.Clear();
}

// Starts the two halves of the setup. Slot 0 of the join is filled by InitializeCore when the
// backend has answered, slot 1 at the end of this method. Without a backend slot 0 stays empty, so
// onInitialize never publishes.
void ButtonBaseUIDataModel::Initialize() {
    _onInitializeC.onComplete()
        .First()
        .Subscribe([this](const std::vector<bool>&) {
            // The flag is set before publishing, so a listener that calls onInitialize from within
            // its callback already gets the immediate answer.
            _initialized = true;
            _onInitialize.OnNext(true);
        })
        .AddTo(disposables());
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    if (backend == nullptr) {
        Dev("no save backend; the button screen does not open");
    } else {
        // A repeated Initialize drops the earlier wait first, so one backend answer can't run
        // InitializeCore twice.
        _backendSubscription.Dispose();
        _backendSubscription = backend->onInitialized().First().Subscribe([this](const BackendInitializeResult&) {
            // The backend is looked up again when the answer arrives, which may be much later,
            // instead of keeping the pointer from the time of subscribing.
            FoundationSystem* r = FoundationSystem::Instance();
            IBackend* b = r != nullptr ? r->backend() : nullptr;
            IDataBase* db = b != nullptr ? IDataBase::From(b->dbSys()) : nullptr;
            if (db == nullptr) Dev("the save backend has no game data root; the lists stay empty");
            // Without a data root all four models are null, yet the call is still made: it fills
            // slot 0, so the screen can open with empty lists.
            InitializeCore(db ? db->statusModel() : nullptr, db ? db->itemModel() : nullptr,
                           db ? db->missionModel() : nullptr, db ? db->lotteryModel() : nullptr);
        });
    }
    // The assets come from the asset cache at once.
    _buttonImageProvider = ButtonImageProvider::Shipped();
    const engine::Json* pom = engine::Resources::LoadJson(POM_DEFAULT_PARAM_PATH);
    if (pom == nullptr) Dev("no '" + std::string(POM_DEFAULT_PARAM_PATH) + "'; speeds read as 0");
    _defaultSpdX = ReadDefaultSpdX(pom);
    // Slot 1 is filled last because this call may complete the join and notify listeners at once;
    // the image provider and the default speed must be in place by then.
    _onInitializeC.OnComplete(1, true);
}

// A caller that comes after the setup gets true at once; an earlier one waits for the subject.
// Without the flag a late subscriber would miss the single notification.
engine::rx::Observable<bool> ButtonBaseUIDataModel::onInitialize() const {
    if (_initialized) return engine::rx::Return(true);
    return _onInitialize.AsObservable();
}

// Takes over the models, sets the gacha prices, rebuilds both entry maps and finally fills slot 0,
// which has to stay the last step since listeners may read the lists right away. It reaches that
// step even when models are missing.
void ButtonBaseUIDataModel::InitializeCore(UserStatusDataBaseModel* status, ItemDataBaseModel* item,
                                           MissionDataBaseModel* mission, LotteryDataBaseModel* lottery) {
    _statusDataBaseModel = status;
    _itemDataBaseModel = item;
    _missionDataBaseModel = mission;
    _lotteryDataBaseModel = lottery;
    _gachaParam = _gachaParamPath.empty() ? nullptr : engine::Resources::Load<ButtonGachaParam>(_gachaParamPath);
    if (_gachaParam == nullptr) Dev("no gacha prices at '" + _gachaParamPath + "'; neither gacha can be drawn");
    // Without price data both amounts are 0, which would look like a free draw; CanDrawGacha
    // therefore refuses on the missing _gachaParam itself.
    _kaneeGachaRequirement = ButtonContentsGachaRequirement(MstCommonItemData::ItemIdKanee,
                                                            _gachaParam != nullptr ? _gachaParam->kaneeAmount() : 0);
    _kedamaitoGachaRequirement = ButtonContentsGachaRequirement(
        MstCommonItemData::ItemIdKedamaito, _gachaParam != nullptr ? _gachaParam->kedamaitoAmount() : 0);
    // Emptied even when models are missing, so a second run can't leave entries from the previous
    // data.
    _userPowerUpButtonDataDict.clear();
    _changeTableDataDict.clear();
    if (status != nullptr && item != nullptr) {
        const IReadOnlyTrnUserItemData& owned = item->userItemData();
        for (const std::string& id : owned.GetItemIds(IReadOnlyTrnUserItemData::Category::Change)) {
            if (!IsListedButton(id)) continue;
            // Dereferencing the optional relies on the CanConvertToButtonType check inside
            // IsListedButton; keep the two together.
            const ButtonType type = *MstCommonItemData::ToButtonType(id);
            ButtonPanel::Data entry(type, Category::Change);
            UpdatePowerUpData(entry);
            _userPowerUpButtonDataDict.insert_or_assign(type, entry);
        }
        for (const std::string& id : owned.GetItemIds(IReadOnlyTrnUserItemData::Category::Support)) {
            if (!IsListedButton(id)) continue;
            const ButtonType type = *MstCommonItemData::ToButtonType(id);
            // A support button enters the power-up map only if it can grow, but the change map in
            // either case. Buttons of the Change category go into the power-up map alone, without
            // this test.
            if (status->CanGrow(id)) {
                ButtonPanel::Data entry(type, Category::Support);
                UpdatePowerUpData(entry);
                _userPowerUpButtonDataDict.insert_or_assign(type, entry);
            }
            ButtonPanel::Data entry(type);
            UpdateChangeData(entry);
            _changeTableDataDict.insert_or_assign(type, entry);
        }
    } else {
        Dev("no status or item model; the lists stay empty");
    }
    _onInitializeC.OnComplete(0, true);
}

// An id must both convert to a button type and appear in the item table. A failure is logged, so
// ids that are expected to be something else should be filtered out before calling.
bool ButtonBaseUIDataModel::IsListedButton(const std::string& itemId) const {
    if (MstCommonItemData::CanConvertToButtonType(itemId) && _itemDataBaseModel != nullptr &&
        _itemDataBaseModel->mstCommonData().ContainsItem(itemId)) {
        return true;
    }
    Dev("owned item '" + itemId + "' is not a button of the item table; it is not listed");
    return false;
}

// Recomputes every figure of a power-up entry from the models; with a model missing, the entry
// keeps its old values.
void ButtonBaseUIDataModel::UpdatePowerUpData(ButtonPanel::Data& entry) const {
    if (_statusDataBaseModel == nullptr || _itemDataBaseModel == nullptr) return;
    const std::string id = entry.buttonId();
    const int level = _statusDataBaseModel->GetCurButtonLevel(id);
    const bool maxRank = _statusDataBaseModel->ReachButtonLevelCap(id, *_itemDataBaseModel);
    const int curNum = _itemDataBaseModel->GetAmount(id);
    const auto* levelUp = _statusDataBaseModel->GetButtonLevelUpData(id, *_itemDataBaseModel);
    // At the level cap, or without level-up data, the required number is 0, so the gauge has no
    // further goal.
    const int requiredNum = maxRank || levelUp == nullptr ? 0 : levelUp->requiredButtonNum;
    const bool equipped = _statusDataBaseModel->statusData().equipmentItemData().IsEquipped(id);
    entry.Update(level, requiredNum, curNum, maxRank, equipped);
}

void ButtonBaseUIDataModel::UpdateChangeData(ButtonPanel::Data& entry) const {
    if (_statusDataBaseModel == nullptr) return;
    const std::string id = entry.buttonId();
    entry.Update(_statusDataBaseModel->GetCurButtonLevel(id),
                 _statusDataBaseModel->statusData().equipmentItemData().IsEquipped(id));
}

// Brings one button up to date in both maps and returns true only if an entry was added to either,
// so false covers both a plain refresh and a failure. A growable support button drawn for the
// first time is added to both maps and gives true; the same button drawn again is refreshed and
// gives false.
bool ButtonBaseUIDataModel::UpdateButtonUIData(ButtonType buttonType) {
    if (_statusDataBaseModel == nullptr) return false;
    const std::string id = MstCommonItemData::ToButtonId(buttonType);
    if (!IsListedButton(id)) return false;
    bool added = false;
    // An entry already present is refreshed without asking CanGrow again, so a button stays listed
    // once it has been added.
    if (auto it = _userPowerUpButtonDataDict.find(buttonType); it != _userPowerUpButtonDataDict.end()) {
        UpdatePowerUpData(it->second);
    } else if (_statusDataBaseModel->CanGrow(id)) {
        ButtonPanel::Data entry(buttonType, MstCommonItemData::ToCategory(id));
        UpdatePowerUpData(entry);
        _userPowerUpButtonDataDict.insert_or_assign(buttonType, entry);
        added = true;
    }
    if (auto it = _changeTableDataDict.find(buttonType); it != _changeTableDataDict.end()) {
        UpdateChangeData(it->second);
    } else if (MstCommonItemData::ToCategory(id) == Category::Support) {
        ButtonPanel::Data entry(buttonType);
        UpdateChangeData(entry);
        _changeTableDataDict.insert_or_assign(buttonType, entry);
        return true;
    }
    return added;
}

// Orders the entries by walking the item table's keys instead of the map: with keys A, B, C and a
// map holding C and A, the list is A, C. Entries without a key in the table are left out, and
// without an item model the list is empty.
std::vector<ButtonPanel::Data> ButtonBaseUIDataModel::SortValue(const EntryMap& map) const {
    std::vector<ButtonPanel::Data> list;
    list.reserve(map.size());
    if (_itemDataBaseModel == nullptr) return list;
    for (const std::string& key : _itemDataBaseModel->mstCommonData().keys()) {
        if (!MstCommonItemData::CanConvertToButtonType(key)) continue;
        const std::optional<ButtonType> type = MstCommonItemData::ToButtonType(key);
        if (!type) continue;
        if (auto it = map.find(*type); it != map.end()) list.push_back(it->second);
    }
    return list;
}

UserStatusDataBaseModel::PlayerParam ButtonBaseUIDataModel::CreatePowerUpButtonStatus(const std::string& buttonId,
                                                                                      int level) const {
    if (_statusDataBaseModel == nullptr) return {};
    const UserStatusDataBaseModel& status = *_statusDataBaseModel;
    // A Change button is evaluated together with the current player level, whereas any other
    // button is shown as its own effect applied to the base parameters for support buttons.
    if (MstCommonItemData::ToCategory(buttonId) == Category::Change) {
        return status.CreateRawPlayerParam(status.curPlayerLevel(), buttonId, level);
    }
    UserStatusDataBaseModel::PlayerParam p = status.CreateRawPlayerParamForSupportButtonUI();
    status.CreateButtonParamEffect(buttonId, level).Apply(p);
    return p;
}

// Speeds are shown as whole tenths: a default speed of 5 with a rate of 1.1 gives 5 * 1.1 * 10 =
// 55.
int ButtonBaseUIDataModel::SpeedToInt(float rate) const { return Nu::Math::RoundToInt(_defaultSpdX * rate * 10.0f); }

// ---------------------------------------------------------------- power-up

ButtonContentsPowerUpConfirmUIView::EntryInfo ButtonBaseUIDataModel::GetPowerUpConfirmEntryInfo(
    ButtonType buttonType) const {
    // Collects cost, counts and preview rows for the confirmation; nothing is spent here. Missing
    // level-up data turns both costs into 0, and a missing table row leaves the flavor text empty.
    if (_statusDataBaseModel == nullptr || _itemDataBaseModel == nullptr) return {};
    UserStatusDataBaseModel& status = *_statusDataBaseModel;
    const ItemDataBaseModel& item = *_itemDataBaseModel;
    const std::string id = MstCommonItemData::ToButtonId(buttonType);
    const auto* levelUp = status.GetButtonLevelUpData(id, item);
    const bool canRankUp = status.CanButtonLevelUp(id, item);
    const bool maxRank = status.ReachButtonLevelCap(id, item);
    const int requiredKanee = levelUp != nullptr ? levelUp->requiredKanne : 0;
    const int level = status.GetCurButtonLevel(id);
    const MstCommonItemData::Data* mst = item.GetMstItemCommonData(id);
    const int curNum = item.GetAmount(id);
    const int requiredNum = levelUp != nullptr ? levelUp->requiredButtonNum : 0;
    ButtonContentsPowerUpConfirmButtonInfo::Data info(buttonType, level, maxRank, canRankUp,
                                                      mst != nullptr ? mst->flavorText() : std::string(), requiredNum,
                                                      curNum, UIManager::itemIconProvider(), _buttonImageProvider);
    // Stays unset for buttons outside the Change category, which lets the view tell "no rows" from
    // a list of rows.
    std::optional<std::vector<ButtonStatusItem::Data>> rows;
    if (MstCommonItemData::ToCategory(id) == Category::Change) {
        const int rank = status.curPlayerLevel();
        const UserStatusDataBaseModel::PlayerParam now = status.CreateRawPlayerParam(rank, id, level);
        // At the cap the next values equal the current ones, so no level beyond the cap is ever
        // asked for.
        const UserStatusDataBaseModel::PlayerParam next =
            maxRank ? now : status.CreateRawPlayerParam(rank, id, level + 1);
        // The rows run speed, power, defence, happy rate, kanee rate, and the position is all that
        // identifies them. Rates become percentages, so 1.25 is shown as 125.
        rows = std::vector<ButtonStatusItem::Data>{
            ButtonStatusItem::Data(SpeedToInt(now.normalMoveSpdRate), SpeedToInt(next.normalMoveSpdRate), true, true),
            ButtonStatusItem::Data(now.power, next.power, true, true),
            ButtonStatusItem::Data(now.defence, next.defence, true, true),
            ButtonStatusItem::Data(Nu::Math::RoundToInt(now.happyRate * 100.0f),
                                   Nu::Math::RoundToInt(next.happyRate * 100.0f), false, true),
            ButtonStatusItem::Data(Nu::Math::RoundToInt(now.kaneeRate * 100.0f),
                                   Nu::Math::RoundToInt(next.kaneeRate * 100.0f), false, true),
        };
    }
    return ButtonContentsPowerUpConfirmUIView::EntryInfo(requiredKanee, "なし", 0, 0, std::move(info), std::move(rows),
                                                         _buttonImageProvider);
}

// Checks that the level-up is possible before queuing it, since the cost goes with the
// transaction. The result tells whether anything was queued; storing it still takes a call to
// Save.
bool ButtonBaseUIDataModel::PowerUp(ButtonType buttonType) {
    if (_statusDataBaseModel == nullptr || _itemDataBaseModel == nullptr) return false;
    const std::string id = MstCommonItemData::ToButtonId(buttonType);
    if (!_statusDataBaseModel->CanButtonLevelUp(id, *_itemDataBaseModel)) {
        Dev("'" + id + "' cannot be powered up (at its cap, or its cost is not owned); nothing is spent");
        return false;
    }
    _statusDataBaseModel->AddTransactionLevelUpButton(id, *_itemDataBaseModel);
    // The mission count is optional here: without a mission model the level-up still goes through.
    if (_missionDataBaseModel != nullptr) _missionDataBaseModel->AddTransactionUpgradeButtonCount();
    UpdateButtonUIData(buttonType);
    return true;
}

// ---------------------------------------------------------------- support slots

ButtonBaseChangeHeaderUIView::Data ButtonBaseUIDataModel::changeHeaderData() const {
    if (_statusDataBaseModel == nullptr) return {};
    return CreateSupportButtonChangeHeaderData(_statusDataBaseModel->statusData().equipmentItemData().supportButtons());
}

// The status rows come from the buttons passed in, but the slot icons further down come from what
// is really equipped. That lets the confirmation preview a single button above the player's actual
// slots.
ButtonBaseChangeHeaderUIView::Data ButtonBaseUIDataModel::CreateSupportButtonChangeHeaderData(
    const std::vector<std::string>& supportButtons) const {
    ButtonBaseChangeHeaderUIView::Data data;
    if (_statusDataBaseModel == nullptr) return data;
    const UserStatusDataBaseModel& status = *_statusDataBaseModel;
    const UserStatusDataBaseModel::PlayerParam base = status.CreateRawPlayerParamForSupportButtonUI();
    const UserStatusDataBaseModel::ButtonParamEffect effect =
        status.CreateSupportButtonParamEffectWithPlayerLevel(supportButtons);
    // The effect is applied to a copy, so that base remains for the differences: a base life of
    // 100 raised to 120 gives a row of 120 with a change of 20.
    UserStatusDataBaseModel::PlayerParam p = base;
    effect.Apply(p);
    // As the header has always shown them: the speed row previews the default
    // speed alone, the rate rows subtract the base rate from the multiplier.
    const int speed = SpeedToInt(_defaultSpdX * effect.normalMoveSpdRate);
    data.hpStatusData = ButtonStatusItem::Data(p.life, p.life - base.life, true, false);
    data.powStatusData = ButtonStatusItem::Data(p.power, p.power - base.power, true, false);
    data.defStatusData = ButtonStatusItem::Data(p.defence, p.defence - base.defence, true, false);
    data.speedStatusData = ButtonStatusItem::Data(speed, speed - SpeedToInt(_defaultSpdX), true, false);
    data.scoreRateStatusData = ButtonStatusItem::Data(
        Trunc(p.happyRate * 100.0f), Trunc((effect.scoreRate - base.happyRate) * 100.0f), false, false);
    data.kaneeRateStatusData = ButtonStatusItem::Data(
        Trunc(p.kaneeRate * 100.0f), Trunc((effect.kaneeRate - base.kaneeRate) * 100.0f), false, false);
    const int unlocked = status.GetUnLockSupportSlotNum(status.curPlayerLevel());
    const auto& equipment = status.statusData().equipmentItemData();
    const std::vector<std::string>& slots = equipment.supportButtons();
    // Always adds SlotCount entries, treating slots absent from the stored list as empty, so an
    // index into buttonDatas is also a slot number.
    for (int i = 0; i < SlotCount; ++i) {
        const std::string id = i < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(i)]
                                                                  : TrnUserEquipmentItemData::EmptyItemID;
        // The lock is tested before the content, so a locked slot shows its unlock level whatever
        // is stored in it. With 2 unlocked slots, indexes 0 and 1 are open and 2 is the first
        // locked one.
        if (i >= unlocked) {
            data.buttonDatas.push_back(HeaderItem::Data::CreateLock(status.GetUnLockSupportSlotLevel(i)));
        } else if (equipment.IsEmptyItem(id) || !MstCommonItemData::CanConvertToButtonType(id)) {
            data.buttonDatas.push_back(HeaderItem::Data::CreateEmpty());
        } else {
            data.buttonDatas.push_back(HeaderItem::Data::CreateSet(
                *MstCommonItemData::ToButtonType(id), status.GetCurButtonLevel(id), UIManager::itemIconProvider()));
        }
    }
    return data;
}

// Decides which slot the confirmation starts on and whether it offers to equip or to remove, and
// previews the effect of this button alone.
ButtonContentsChangeConfirmUIView::EntryInfo ButtonBaseUIDataModel::GetChangeConfirmEntryInfo(ButtonType buttonType,
                                                                                              int slotNo) const {
    if (_statusDataBaseModel == nullptr) return {};
    const UserStatusDataBaseModel& status = *_statusDataBaseModel;
    const std::string id = MstCommonItemData::ToButtonId(buttonType);
    const int slotOfButton = status.statusData().equipmentItemData().GetSlotNo(id);
    // The slot that already holds the button beats the requested one: a button in slot 2 opened
    // with slotNo 0 selects slot 2 and offers removal.
    int selected = slotOfButton >= 0 ? slotOfButton : slotNo;
    ButtonBaseChangeHeaderUIView::Data header = CreateSupportButtonChangeHeaderData({id});
    // With no slot from either source, the first empty unlocked slot is chosen; if all of them are
    // taken, slot 0 stays selected.
    if (selected < 0) {
        selected = 0;
        const int unlocked = status.GetUnLockSupportSlotNum(status.curPlayerLevel());
        for (int i = 0; i < unlocked && i < static_cast<int>(header.buttonDatas.size()); ++i) {
            if (header.buttonDatas[static_cast<std::size_t>(i)].state() == HeaderItem::State::Empty) {
                selected = i;
                break;
            }
        }
    }
    using Type = ButtonContentsChangeConfirmUIView::Type;
    const Type uiType = slotOfButton >= 0 ? Type::EquipOff : Type::EquipOn;
    const MstCommonItemData::Data* mst =
        _itemDataBaseModel != nullptr ? _itemDataBaseModel->GetMstItemCommonData(id) : nullptr;
    return ButtonContentsChangeConfirmUIView::EntryInfo(
        uiType, std::move(header), buttonType, status.GetCurButtonLevel(id),
        mst != nullptr ? mst->flavorText() : std::string(), UIManager::itemIconProvider(), selected);
}

// A number outside the stored list reads as an empty slot, so callers can loop up to SlotCount
// even when fewer slots are stored.
std::string ButtonBaseUIDataModel::SupportButtonItem(int slotNo) const {
    if (_statusDataBaseModel == nullptr) return TrnUserEquipmentItemData::EmptyItemID;
    const std::vector<std::string>& slots = _statusDataBaseModel->statusData().equipmentItemData().supportButtons();
    return slotNo >= 0 && slotNo < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slotNo)]
                                                                  : TrnUserEquipmentItemData::EmptyItemID;
}

// Builds the whole new slot list and works as a toggle: with slots starting A, B, choosing C for
// slot 1 gives A, C, while choosing B for slot 1 empties it. The other slots are copied as they
// are.
std::vector<std::string> ButtonBaseUIDataModel::CreateNewSupportButtonItems(ButtonType buttonType, int slotNo) const {
    std::vector<std::string> items;
    const std::string id = MstCommonItemData::ToButtonId(buttonType);
    const std::string old = SupportButtonItem(slotNo);
    for (int i = 0; i < SlotCount; ++i) {
        if (i == slotNo) {
            items.push_back(old != id ? id : TrnUserEquipmentItemData::EmptyItemID);
        } else {
            items.push_back(SupportButtonItem(i));
        }
    }
    return items;
}

void ButtonBaseUIDataModel::ButtonChange(ButtonType buttonType, int slotNo) {
    if (_statusDataBaseModel == nullptr) return;
    // Stops before the list is built: an outside number would match no slot and queue a
    // transaction without any change.
    if (slotNo < 0 || slotNo >= SlotCount) {
        Dev("no support slot " + std::to_string(slotNo) + "; the equipment is unchanged");
        return;
    }
    // Read before the transaction is added, because afterwards the slot may already report the new
    // button.
    const std::string old = SupportButtonItem(slotNo);
    _statusDataBaseModel->AddTransactionUpdateEquipmentSupportButton(CreateNewSupportButtonItems(buttonType, slotNo));
    UpdateButtonUIData(buttonType);
    // The replaced button's entries carry an equipped mark too, so it is refreshed as well; an
    // empty slot has no button to refresh.
    if (old != TrnUserEquipmentItemData::EmptyItemID && MstCommonItemData::CanConvertToButtonType(old)) {
        UpdateButtonUIData(*MstCommonItemData::ToButtonType(old));
    }
}

// ---------------------------------------------------------------- gacha

ButtonContentsGachaRequirement ButtonBaseUIDataModel::GetGachaRequirement(const std::string& gachaId) const {
    // Any id other than GachaIdKedamaito gets the kanee price, unknown ids included.
    return gachaId == GachaIdKedamaito ? _kedamaitoGachaRequirement : _kaneeGachaRequirement;
}

bool ButtonBaseUIDataModel::CanDrawGacha(const std::string& gachaId) const {
    // Missing price data has to be refused here, since the amounts are then 0 and the comparison
    // below would pass for everyone.
    if (_itemDataBaseModel == nullptr || _gachaParam == nullptr) return false;
    const ButtonContentsGachaRequirement r = GetGachaRequirement(gachaId);
    // An item the player has not registered counts 0.
    const int owned = _itemDataBaseModel->HasItem(r.itemId()) ? _itemDataBaseModel->GetAmount(r.itemId()) : 0;
    // Owning exactly the price is enough: 300 owned against a price of 300 allows the draw.
    return owned >= r.amount();
}

// Checks the price, draws, charges, then builds the records and refreshes the lists. Charging
// follows the draw so that an empty result costs nothing. An empty return therefore means that
// nothing was spent, and the drawn items are queued like other changes until Save.
std::vector<ButtonPanel::Data> ButtonBaseUIDataModel::DrawGacha(const std::string& gachaId) {
    std::vector<ButtonPanel::Data> records;
    if (_lotteryDataBaseModel == nullptr || _itemDataBaseModel == nullptr) {
        Dev("no lottery or item model; nothing is drawn");
        return records;
    }
    if (!CanDrawGacha(gachaId)) {
        Dev("the price of gacha '" + gachaId + "' is not owned; nothing is drawn or spent");
        return records;
    }
    const std::vector<LotteryData::Item> items = _lotteryDataBaseModel->DrawAndAddTransaction(
        gachaId, *_itemDataBaseModel, _statusDataBaseModel, _missionDataBaseModel);
    if (items.empty()) {
        Dev("gacha '" + gachaId + "' drew nothing; nothing is spent");
        return records;
    }
    const ButtonContentsGachaRequirement r = GetGachaRequirement(gachaId);
    // The price is taken by adding a negative amount.
    _itemDataBaseModel->AddTransactionAddItem(r.itemId(), -r.amount(), _statusDataBaseModel);
    for (const LotteryData::Item& it : items) {
        const MstCommonItemData::Data* mst = _itemDataBaseModel->GetMstItemCommonData(it.itemId());
        // One record is made per drawn item, in drawing order, so repeats stay separate. An item
        // without a table row shows its id in place of a name.
        records.emplace_back(it.itemId(), mst != nullptr ? mst->name() : it.itemId(), it.amount());
    }
    // Drawn items that aren't buttons are skipped, as they have no entry in either map.
    for (const LotteryData::Item& it : items) {
        if (MstCommonItemData::CanConvertToButtonType(it.itemId())) {
            UpdateButtonUIData(*MstCommonItemData::ToButtonType(it.itemId()));
        }
    }
    return records;
}

// ---------------------------------------------------------------- save

void ButtonBaseUIDataModel::Save() {
    // All three models are required, because the result below waits for one answer from each. The
    // refusal is published as false, so a listener waiting for the save isn't left hanging.
    if (_statusDataBaseModel == nullptr || _itemDataBaseModel == nullptr || _missionDataBaseModel == nullptr) {
        Dev("nothing to save (no status, item or mission model)");
        _onCompleteSave.OnNext(false);
        return;
    }
    // Drops the wait of an earlier Save that hasn't finished, so its subscription can't publish a
    // second result.
    _transactionDisposer.Clear();
    // Subscribing comes before the three runs, since a model might finish within RunTransaction
    // and its result would then be missed. First on each stream takes just the next completion of
    // that model.
    engine::rx::Zip(_statusDataBaseModel->onCompleteRunTransaction().First(),
                    _itemDataBaseModel->onCompleteRunTransaction().First(),
                    _missionDataBaseModel->onCompleteRunTransaction().First())
        .First()
        .Subscribe([this](const std::vector<DBResult>& results) { OnTransactionComplete(results); })
        .AddTo(_transactionDisposer);
    _statusDataBaseModel->RunTransaction();
    _itemDataBaseModel->RunTransaction();
    _missionDataBaseModel->RunTransaction();
}

// A single failed result makes the whole save count as failed: success, failure, success publishes
// false. Nothing is rolled back here.
void ButtonBaseUIDataModel::OnTransactionComplete(const std::vector<DBResult>& results) {
    const bool ok = std::none_of(results.begin(), results.end(), [](const DBResult& r) { return r.isFailure(); });
    _onCompleteSave.OnNext(ok);
}
