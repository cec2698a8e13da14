// UserStatusDataBaseModel: the player status record for the run and its rules:
// rank from experience and the rank's experience bar, button levels with their
// costs and caps, open support slots per rank, the worn buttons, and the form
// parameters of a stage run. Changes apply in memory at once and are written
// by RunTransaction.
//
// The sources and the store are not owned and must outlive the model (or the
// model is disposed first).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/db_task_result.h"
#include "data/master/master_data_sources.h"
#include "data/store/trn_user_item_data.h"
#include "data/store/trn_user_player_status_data_save.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "common/player_type.h"
#include "common/pom_button_param.h"

class UserStatusDataBaseModel {
public:
    struct PlayerParam {
        std::int32_t life = 0;
        std::int32_t power = 0;
        std::int32_t defence = 0;
        float happyRate = 0.0f;
        float kaneeRate = 0.0f;
        float normalMoveSpdRate = 0.0f;
        float jumpMoveSpdRate = 0.0f;
    };

    struct ButtonParamEffect {
        float hpRate = 0.0f;
        float powerRate = 0.0f;
        float defenceRate = 0.0f;
        float scoreRate = 0.0f;
        float kaneeRate = 0.0f;
        float normalMoveSpdRate = 0.0f;
        float jumpMoveSpdRate = 0.0f;

        // Every rate 1.
        static ButtonParamEffect Default() { return {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}; }
        static ButtonParamEffect FromLevelParam(const MstButtonLevelParamData::LevelParam& row);
        // Field by field, in single precision.
        void Multiply(const ButtonParamEffect& other);
        // Life, power and defence become round(value × rate), the product formed
        // in single precision and halves rounded away from zero; the four rates
        // are multiplied.
        void Apply(PlayerParam& param) const;
    };

    struct GameStatus {
        std::int32_t level = 0;
        PlayerParam baseParam;
        PlayerParam actualParam;
        ButtonParamEffect buttonEffectParam;
        float specialActionParam = 0.0f;

        PomButtonParam CreatePomButtonParam() const;
    };

    struct InitializeResult {
        DBResult result;
        const MstPlayerGrowthData* playerGrowthData = nullptr;
        const MstButtonGrowthData* buttonGrowthData = nullptr;
        const MstButtonLevelParamData* buttonLevelParamData = nullptr;
        const MstButtonSlotData* buttonSlotData = nullptr;
        std::optional<TrnUserPlayerStatusData> statusData;
    };

    // Adds an amount of an item (a negative value spends).
    using AddItemFn = std::function<void(const std::string& itemId, std::int32_t value)>;

    static constexpr int _TRANSACTION_BUFFER = 20;

    UserStatusDataBaseModel(IMstPlayerGrowthDataBase& playerGrowth, IMstButtonGrowthDataBase& buttonGrowth,
                            IMstButtonLevelParamDataBase& buttonLevelParam, IMstButtonSlotDataBase& buttonSlot,
                            ITrnUserPlayerStatusDataBase& store);
    ~UserStatusDataBaseModel() { Dispose(); }
    UserStatusDataBaseModel(const UserStatusDataBaseModel&) = delete;
    UserStatusDataBaseModel& operator=(const UserStatusDataBaseModel&) = delete;

    // Loads the four tables and the record; reports on onInitialized before it
    // returns. When a load fails the model reports Failure and holds a default
    // record (rank 1, "change/normal" worn at level 1, empty slots), so readers
    // keep working.
    void Initialize();
    engine::rx::Observable<DBResult> onInitialized() const { return _onInitialized.AsObservable(); }
    bool initialized() const { return _initialized; }
    void Dispose();

    // ---- reading
    const IReadOnlyTrnUserPlayerStatusData& statusData() const { return _statusData; }
    std::int32_t curPlayerLevel() const { return _statusData.playerGrowthData().rank(); }
    const std::string& curChangeButtonId() const { return _statusData.equipmentItemData().changeButton(); }
    PlayerType GetChangeButtonType() const;
    // 0 (and a development-log line) for a button without a growth record.
    std::int32_t GetCurButtonLevel(const std::string& buttonId) const;

    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& levelReactiveProperty() const { return _level; }
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& curExpReactiveProperty() const { return _curExp; }
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& nextExpReactiveProperty() const { return _nextExp; }
    std::int32_t curExp() const { return _curExp.value(); }
    std::int32_t nextExp() const { return _nextExp.value(); }

    int maxRank() const { return _playerGrowthData ? _playerGrowthData->maxRank() : 0; }
    bool reachPlayerMaxRank() const { return curPlayerLevel() == maxRank(); }
    // 0 for a rank outside the table.
    std::int32_t GetRankTotalExp(int rank) const;
    std::int32_t GetNextRankTotalExp() const { return GetRankTotalExp(curPlayerLevel() + 1); }
    std::int32_t CalcRemainingPlayerExpForRankUp() const;

    // Null when the table lacks the button or the level.
    const MstButtonLevelParamData::LevelParam* GetButtonLevelParam(const std::string& buttonId, int level) const;
    bool CanGrow(const std::string& buttonId) const;
    // The level is at or above the button's cap; true for a button the item
    // table or the growth record lacks (it cannot grow).
    bool ReachButtonLevelCap(const std::string& buttonId, const MstButtonItemData& buttonItems) const;
    // The cost row of the button's current level; null when the tables lack it.
    const MstButtonGrowthData::Preset::LevelUpData* GetButtonLevelUpData(const std::string& buttonId,
                                                                        const MstButtonItemData& buttonItems) const;
    bool CanButtonLevelUp(const std::string& buttonId, const MstButtonItemData& buttonItems,
                          const IReadOnlyTrnUserItemData& items) const;

    // The item model forms: read its button table and item record.
    template <class ItemModel>
    bool ReachButtonLevelCap(const std::string& buttonId, const ItemModel& itemModel) const {
        return ReachButtonLevelCap(buttonId, AsRef(itemModel.mstButtonItemData()));
    }
    template <class ItemModel>
    const MstButtonGrowthData::Preset::LevelUpData* GetButtonLevelUpData(const std::string& buttonId,
                                                                        const ItemModel& itemModel) const {
        return GetButtonLevelUpData(buttonId, AsRef(itemModel.mstButtonItemData()));
    }
    template <class ItemModel>
    bool CanButtonLevelUp(const std::string& buttonId, const ItemModel& itemModel) const {
        return CanButtonLevelUp(buttonId, AsRef(itemModel.mstButtonItemData()), AsRef(itemModel.userItemData()));
    }

    // Slots 0..3 in order up to the first one still closed at that rank.
    int GetUnLockSupportSlotNum(int level) const;
    // 0 for a slot the table lacks.
    std::int32_t GetUnLockSupportSlotLevel(int slotNo) const;
    // Every slot open at the current rank holds a button.
    bool supportButtonSlotFull() const;

    // ---- form parameters
    void GetGameStatus(GameStatus& status, int playerRank, const std::string& changeButtonId, int buttonLevel,
                       const std::vector<std::string>& supportButtons) const;
    void GetCurrentGameStatus(GameStatus& status) const;
    void GetCurrentGameStatus(GameStatus& status, const std::string& changeButtonId) const;
    PomButtonParam GetButtonParam(int playerRank, const std::string& changeButtonId, int buttonLevel) const;
    PomButtonParam GetCurrentButtonParam() const;
    PlayerParam CreateRawPlayerParam(int rank, const std::string& changeButtonId, int changeButtonLevel) const;
    PlayerParam CreateRawPlayerParamForSupportButtonUI() const;
    // Default for a button or level the table lacks.
    ButtonParamEffect CreateButtonParamEffect(const std::string& buttonId, int level) const;
    ButtonParamEffect CreateSupportButtonParamEffect(const std::vector<std::string>& supportButtons,
                                                     const std::vector<int>& supportButtonLevels) const;
    ButtonParamEffect CreateSupportButtonParamEffectWithPlayerLevel(
        const std::vector<std::string>& supportButtons) const;

    // ---- transactions
    void AddTransactionRegisterNewButton(const std::string& buttonId);
    void AddTransactionUpdateEquipmentChangeButton(const std::string& changeButton);
    void AddTransactionUpdateEquipmentSupportButton(const std::vector<std::string>& supportButtons);
    // Spends the cost row of the current level (kanee, then copies of the
    // button) through addItem and raises the level by 1; tests nothing itself.
    void AddTransactionLevelUpButton(const std::string& buttonId, const MstButtonItemData& buttonItems,
                                     const AddItemFn& addItem);
    template <class ItemModel>
    void AddTransactionLevelUpButton(const std::string& buttonId, ItemModel& itemModel) {
        AddTransactionLevelUpButton(buttonId, AsRef(itemModel.mstButtonItemData()),
                                    [this, &itemModel](const std::string& id, std::int32_t value) {
                                        if constexpr (requires { itemModel.AddTransactionAddItem(id, value, *this); }) {
                                            itemModel.AddTransactionAddItem(id, value, *this);
                                        } else {
                                            itemModel.AddTransactionAddItem(id, value, this);
                                        }
                                    });
    }
    void AddTransactionAddPlayerExp(std::int32_t exp);

    // Writes the changed parts and publishes one result on
    // onCompleteRunTransaction before it returns: the first Failure of the
    // parts (equipment, button growth, player growth), else Success. A part
    // that failed keeps its change for the next transaction.
    void RunTransaction();
    engine::rx::Observable<DBResult> onCompleteRunTransaction() const { return _onCompleteRunTransaction.AsObservable(); }

    bool hasPendingChanges() const {
        return _isDirtyEquipmentData || _isDirytPlayerStatusData || !_updatedButtonGrowthData.empty();
    }

private:
    template <class T>
    static const auto& AsRef(const T& v) {
        if constexpr (std::is_pointer_v<T>) {
            return *v;
        } else {
            return v;
        }
    }

    static TrnUserPlayerStatusData DefaultRecord();
    void OnLoadReport();
    void HandleInitialize(InitializeResult result);
    void UpdateCurLevelInfo();
    void OnTransactionPart();
    void ListChangedButton(const std::string& buttonId);

    IMstPlayerGrowthDataBase* _mstPlayerGrowthDataBase = nullptr;
    IMstButtonGrowthDataBase* _mstButtonGrowthDataBase = nullptr;
    IMstButtonLevelParamDataBase* _mstButtonLevelParamDataBase = nullptr;
    IMstButtonSlotDataBase* _mstButtonSlotDataBase = nullptr;
    ITrnUserPlayerStatusDataBase* _userStatusDataBase = nullptr;

    const MstPlayerGrowthData* _playerGrowthData = nullptr;
    const MstButtonGrowthData* _buttonGrowthData = nullptr;
    const MstButtonLevelParamData* _buttonLevelParamData = nullptr;
    const MstButtonSlotData* _buttonSlotData = nullptr;
    TrnUserPlayerStatusData _statusData;

    engine::rx::DisposeBag _disposeres;
    engine::rx::Subject<DBResult> _onInitialized;
    bool _initialized = false;
    bool _initReported = false;

    // The load reports of the current Initialize, in query order.
    std::optional<DBTaskResult<const MstPlayerGrowthData*>> _loadPlayerGrowth;
    std::optional<DBTaskResult<const MstButtonGrowthData*>> _loadButtonGrowth;
    std::optional<DBTaskResult<const MstButtonLevelParamData*>> _loadButtonLevelParam;
    std::optional<DBTaskResult<const MstButtonSlotData*>> _loadButtonSlot;
    std::optional<ITrnUserPlayerStatusDataBase::GetResult> _loadStatus;

    engine::rx::Subject<DBResult> _onCompleteRunTransaction;
    std::optional<DBResult> _onUpdateEquipmentData;
    std::optional<DBResult> _onUpdateButtonGrowthData;
    std::optional<DBResult> _onUpdatePlayerGrowthData;

    std::vector<std::string> _updatedButtonGrowthData;  // item ids, in order of change
    bool _isDirtyEquipmentData = false;
    bool _isDirytPlayerStatusData = false;
    bool _isBusyTransaction = false;

    engine::rx::ReactiveProperty<std::int32_t> _level{0};
    engine::rx::ReactiveProperty<std::int32_t> _curExp{0};
    engine::rx::ReactiveProperty<std::int32_t> _nextExp{0};
};
