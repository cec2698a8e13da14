// ItemDataBaseModel: the player's items for the run. Amounts change in memory
// at once (and the four currency counters with them); the changed items and
// the presents put into or taken from the box are listed and written by
// RunTransaction. Amounts may go below zero: callers check a cost first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/master/master_data_sources.h"
#include "data/query_completion.h"
#include "data/store/trn_user_item_data_save.h"
#include "data/store/trn_user_present_box_data_save.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subscription.h"

class UserStatusDataBaseModel;

class ItemDataBaseModel {
public:
    using Category = TrnUserItemData::Category;

    struct InitializeResult {
        DBResult result;
        std::optional<TrnUserPresentBoxData> userPresentBoxData;
        std::optional<TrnUserItemData> userItemData;
        const MstPresentData* mstPresentData = nullptr;
        const MstCommonItemData* mstCommonItemData = nullptr;
        const MstButtonItemData* mstButtonItemData = nullptr;
    };

    static constexpr int _TRANSACTION_BUFFER = 20;

    // None is owned; all must outlive the model (or its Dispose).
    ItemDataBaseModel(IMstCommonItemDataBase* commonItemDataBase, IUserItemDataBase* userItemDataBase,
                      IMstPresentDataBase* presentDataBase, IUserPresentBoxDataBase* userPresentBoxDataBase,
                      IMstButtonItemDataBase* mstButtonItemDataBase);
    ~ItemDataBaseModel() { Dispose(); }
    ItemDataBaseModel(const ItemDataBaseModel&) = delete;
    ItemDataBaseModel& operator=(const ItemDataBaseModel&) = delete;

    // Sends the five load queries; reports on onInitialized before it returns.
    // When a load fails the model reports Failure and keeps what did load,
    // with an empty item record and box in place of a missing one. A currency
    // the record lacks is registered at 0 in memory.
    void Initialize();
    engine::rx::Observable<DBResult> onInitialized() const { return _onInitialized.AsObservable(); }
    bool initialized() const { return _initialized; }
    // Publishes `result` on onInitialized.
    void OnErrorInitializing(const DBResult& result) { _onInitialized.Publish(result); }

    // The tables; empty ones until they have loaded.
    const MstCommonItemData& mstCommonData() const;
    const MstButtonItemData& mstButtonItemData() const;
    const IReadOnlyTrnUserItemData& userItemData() const { return _userItemData; }
    const IReadOnlyTrnUserPresentBoxData& userPresentBoxData() const { return _userPresentBoxData; }
    const engine::rx::IReadOnlyReactiveProperty<int>& kanee() const { return _kanee; }
    const engine::rx::IReadOnlyReactiveProperty<int>& kedamaito() const { return _kedamaito; }
    const engine::rx::IReadOnlyReactiveProperty<int>& ticket() const { return _ticket; }
    const engine::rx::IReadOnlyReactiveProperty<int>& ticketRare() const { return _ticketRare; }

    // Null for an id the table lacks.
    const MstPresentData::Data* GetMstPresentData(const std::string& presentId) const;
    const MstCommonItemData::Data* GetMstItemCommonData(const std::string& itemId) const;
    bool HasItem(const std::string& itemId) const { return _userItemData.HasItem(itemId); }
    // 0 for an item not owned.
    std::int32_t GetAmount(const std::string& itemId) const;

    // ---- transactions, written by RunTransaction. A status model (may be
    // null) receives the level-1 growth record of a newly registered button.
    // Adds value (negative spends); an item not owned is registered with it.
    void AddTransactionAddItem(const std::string& itemId, std::int32_t value, UserStatusDataBaseModel* statusModel);
    // False (nothing changed) when the item is already owned.
    bool AddTransactionRegisterNewItem(const std::string& itemId, std::int32_t amount,
                                       UserStatusDataBaseModel* statusModel);
    // Puts the present into the box, unless it is there or already listed.
    void AddTransactionDistributePresent(const std::string& presentId);
    // Adds the present's amount of its item and takes it out of the box;
    // once per transaction. False for a present the table lacks.
    bool AddTransactionRecievePresent(const std::string& presentId, UserStatusDataBaseModel* statusModel);
    // The same without the box: how a cleared challenge pays its present.
    bool AddTransactionRecievePresentDirectly(const std::string& presentId, UserStatusDataBaseModel* statusModel);

    // Writes the three parts (amounts, distributions, receipts) and publishes
    // exactly one result on onCompleteRunTransaction before it returns, after
    // every write has reported: the first Failure among the parts, else
    // Success. A part that failed keeps its list, so the next RunTransaction
    // writes it again; the parts that succeeded are emptied.
    void RunTransaction();
    engine::rx::Observable<DBResult> onCompleteRunTransaction() const {
        return _onCompleteRunTransaction.AsObservable();
    }

    const std::vector<std::string>& updatedItems() const { return _updatedItems; }
    const std::vector<std::string>& distributePresents() const { return _distributePresents; }
    const std::vector<std::string>& recievePresents() const { return _recievePresents; }

    void Dispose();

private:
    enum Part { UpdateItem = 0, DistributePresent = 1, RecievePresent = 2, PartCount = 3 };
    enum Load { CommonItem = 0, Present = 1, UserItem = 2, PresentBox = 3, ButtonItem = 4, LoadCount = 5 };

    void OnLoadReport(Load which, bool success);
    void HandleInitialize(InitializeResult result);
    void TryApplyToReactiveProperty(const std::string& itemId);
    void OnPartReport(Part part, const DBResult& result, bool direct = false);
    void TryFinishTransaction();
    bool ReceivePresent(const std::string& presentId, UserStatusDataBaseModel* statusModel, bool fromBox);

    TrnUserPresentBoxData _userPresentBoxData;
    TrnUserItemData _userItemData;
    const MstPresentData* _mstPresentData = nullptr;
    const MstCommonItemData* _mstCommonItemData = nullptr;
    const MstButtonItemData* _mstButtonItemData = nullptr;

    IMstCommonItemDataBase* _commonItemDataBase = nullptr;
    IUserItemDataBase* _userItemDataBase = nullptr;
    IMstPresentDataBase* _presentDataBase = nullptr;
    IUserPresentBoxDataBase* _userPresentBoxDataBase = nullptr;
    IMstButtonItemDataBase* _mstButtonItemDataBase = nullptr;

    std::vector<engine::rx::Subscription> _disposeres;
    bool _initialized = false;
    QueryCompletion<DBResult> _onInitialized;
    QueryCompletion<DBResult> _onCompleteRunTransaction;
    bool _isBusyTransaction = false;

    std::vector<std::string> _distributePresents;
    std::vector<std::string> _recievePresents;
    std::vector<std::string> _updatedItems;

    engine::rx::ReactiveProperty<int> _kanee{0};
    engine::rx::ReactiveProperty<int> _kedamaito{0};
    engine::rx::ReactiveProperty<int> _ticket{0};
    engine::rx::ReactiveProperty<int> _ticketRare{0};

    // The load reports of the running Initialize, taken only while it runs.
    bool _loading = false;
    std::array<std::optional<bool>, LoadCount> _loadReports;
    InitializeResult _loaded;

    // The part reports of the running transaction: a part takes a report only
    // while its write is under way, and only its first.
    std::array<bool, PartCount> _awaiting{};
    std::array<std::optional<DBResult>, PartCount> _partResults;
};
