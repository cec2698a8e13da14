// ButtonBaseUIDataModel: the button screen's data. From the owned buttons it
// builds the power-up list and the support-button list (both in the order of
// the master item table), from the equipment the four-slot support header, and
// on request the content of the power-up and change confirm pages. Power-ups,
// slot changes and gacha draws are queued as transactions in the data root's
// models; Save writes the status, item and mission stores when the screen is
// left. The models belong to the save backend's data root.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/master/mst_common_item_data.h"
#include "data/model/user_status_data_base_model.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "foundation/ui/ui_process_manager.h"
#include "menus/button/button_views.h"
#include "menus/widgets/button_panel.h"

class ItemDataBaseModel;
class LotteryDataBaseModel;
class MissionDataBaseModel;

// The price of one draw: the currency's item id and the amount.
class ButtonContentsGachaRequirement {
public:
    ButtonContentsGachaRequirement() = default;
    ButtonContentsGachaRequirement(std::string itemId, int amount) : _itemId(std::move(itemId)), _amount(amount) {}
    const std::string& itemId() const { return _itemId; }
    int amount() const { return _amount; }

private:
    std::string _itemId;
    int _amount = 0;
};

// The two gachas' prices (asset "MenuUI/Param/ButtonGachaParam").
struct ButtonGachaParam {
    int _kaneeAmount = 0;
    int _kedamaitoAmount = 0;
    int kaneeAmount() const { return _kaneeAmount; }
    int kedamaitoAmount() const { return _kedamaitoAmount; }
    void Serialize(engine::Archive& ar) {
        ar("_kaneeAmount", _kaneeAmount);
        ar("_kedamaitoAmount", _kedamaitoAmount);
    }
    bool Validate(std::string& reason) const {
        if (_kaneeAmount <= 0 || _kedamaitoAmount <= 0) {
            reason = "both prices must be positive";
            return false;
        }
        return true;
    }
};

class IButtonBaseUIDataModel {
public:
    virtual ~IButtonBaseUIDataModel() = default;
    virtual void Initialize() = 0;
    virtual engine::rx::Observable<bool> onInitialize() const = 0;
    virtual bool initialized() const = 0;
    virtual std::vector<ButtonPanel::Data> powerUpButtonData() const = 0;
    virtual ButtonContentsPowerUpConfirmUIView::EntryInfo GetPowerUpConfirmEntryInfo(
        MstCommonItemData::ButtonType buttonType) const = 0;
    // Refused (false, nothing spent) unless CanButtonLevelUp.
    virtual bool PowerUp(MstCommonItemData::ButtonType buttonType) = 0;
    virtual ButtonBaseChangeHeaderUIView::Data changeHeaderData() const = 0;
    virtual std::vector<ButtonPanel::Data> changeTableData() const = 0;
    virtual void ButtonChange(MstCommonItemData::ButtonType buttonType, int slotNo) = 0;
    virtual ButtonContentsChangeConfirmUIView::EntryInfo GetChangeConfirmEntryInfo(
        MstCommonItemData::ButtonType buttonType, int slotNo) const = 0;
    virtual bool CanDrawGacha(const std::string& gachaId) const = 0;
    virtual ButtonContentsGachaRequirement GetGachaRequirement(const std::string& gachaId) const = 0;
    // Empty (nothing drawn, nothing spent) unless CanDrawGacha.
    virtual std::vector<ButtonPanel::Data> DrawGacha(const std::string& gachaId) = 0;
    virtual void Save() = 0;
    virtual engine::rx::Observable<bool> onCompleteSave() const = 0;
};

class ButtonBaseUIDataModel : public engine::Component, public IButtonBaseUIDataModel {
public:
    static constexpr const char* GachaIdKanee = "kanee";
    static constexpr const char* GachaIdKedamaito = "kedamaito";
    static constexpr const char* POM_DEFAULT_PARAM_PATH = "Game/Param/PomDefaultParamObj";
    static constexpr int SlotCount = 4;

    ~ButtonBaseUIDataModel() override;

    void Initialize() override;
    engine::rx::Observable<bool> onInitialize() const override;
    bool initialized() const override { return _initialized; }
    std::vector<ButtonPanel::Data> powerUpButtonData() const override { return SortValue(_userPowerUpButtonDataDict); }
    ButtonContentsPowerUpConfirmUIView::EntryInfo GetPowerUpConfirmEntryInfo(
        MstCommonItemData::ButtonType buttonType) const override;
    bool PowerUp(MstCommonItemData::ButtonType buttonType) override;
    ButtonBaseChangeHeaderUIView::Data changeHeaderData() const override;
    std::vector<ButtonPanel::Data> changeTableData() const override { return SortValue(_changeTableDataDict); }
    void ButtonChange(MstCommonItemData::ButtonType buttonType, int slotNo) override;
    ButtonContentsChangeConfirmUIView::EntryInfo GetChangeConfirmEntryInfo(MstCommonItemData::ButtonType buttonType,
                                                                           int slotNo) const override;
    bool CanDrawGacha(const std::string& gachaId) const override;
    ButtonContentsGachaRequirement GetGachaRequirement(const std::string& gachaId) const override;
    std::vector<ButtonPanel::Data> DrawGacha(const std::string& gachaId) override;
    void Save() override;
    engine::rx::Observable<bool> onCompleteSave() const override { return _onCompleteSave.AsObservable(); }

    // Ten times the run speed the rate gives.
    int SpeedToInt(float rate) const;
    // A button's parameters at `level`: a change button's own, or a support
    // button's effect alone on the equipped change button.
    UserStatusDataBaseModel::PlayerParam CreatePowerUpButtonStatus(const std::string& buttonId, int level) const;
    // The header for the equipment's slots with the effect of `supportButtons` previewed.
    ButtonBaseChangeHeaderUIView::Data CreateSupportButtonChangeHeaderData(
        const std::vector<std::string>& supportButtons) const;

    void Serialize(engine::Archive& ar) { ar("_gachaParam", _gachaParamPath); }

    // The price asset's resource path, set on the scene.
    std::string _gachaParamPath;

private:
    using EntryMap = std::map<MstCommonItemData::ButtonType, ButtonPanel::Data>;

    void InitializeCore(UserStatusDataBaseModel* status, ItemDataBaseModel* item, MissionDataBaseModel* mission,
                        LotteryDataBaseModel* lottery);
    // An id the lists may hold: a button of the master item table.
    bool IsListedButton(const std::string& itemId) const;
    void UpdatePowerUpData(ButtonPanel::Data& entry) const;
    void UpdateChangeData(ButtonPanel::Data& entry) const;
    bool UpdateButtonUIData(MstCommonItemData::ButtonType buttonType);
    std::vector<ButtonPanel::Data> SortValue(const EntryMap& map) const;
    std::string SupportButtonItem(int slotNo) const;
    std::vector<std::string> CreateNewSupportButtonItems(MstCommonItemData::ButtonType buttonType, int slotNo) const;
    void OnTransactionComplete(const std::vector<DBResult>& results);

    EntryMap _userPowerUpButtonDataDict;
    EntryMap _changeTableDataDict;
    UserStatusDataBaseModel* _statusDataBaseModel = nullptr;
    ItemDataBaseModel* _itemDataBaseModel = nullptr;
    MissionDataBaseModel* _missionDataBaseModel = nullptr;
    LotteryDataBaseModel* _lotteryDataBaseModel = nullptr;
    ButtonContentsGachaRequirement _kaneeGachaRequirement;
    ButtonContentsGachaRequirement _kedamaitoGachaRequirement;
    const ButtonGachaParam* _gachaParam = nullptr;
    const ButtonImageProvider* _buttonImageProvider = nullptr;
    float _defaultSpdX = 0.0f;
    bool _initialized = false;
    engine::rx::Subject<bool> _onInitialize;
    // Slot 0: lists built; slot 1: assets loaded.
    UIProcessManager<bool> _onInitializeC{2};
    engine::rx::Subscription _backendSubscription;
    engine::rx::DisposeBag _transactionDisposer;
    engine::rx::Subject<bool> _onCompleteSave;
};
