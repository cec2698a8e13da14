// TrnUserItemDataSave: the item store, "trn_sync_user_item.json": one int per
// owned item, the key being the item id ("change/normal", "resource/kanee").
// Each QueryX reports on onCompleteQueryX before it returns.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/ld_util.h"
#include "data/query_completion.h"
#include "data/store/trn_user_item_data.h"
#include "engine/rx/observable.h"

class IUserItemDataBase {
public:
    using GetResult = DBTaskResult<std::optional<TrnUserItemData>>;

    virtual ~IUserItemDataBase() = default;
    virtual void QueryCreateNewUserItemData(const TrnUserItemData& data) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryCreateNewUserItemData() const = 0;
    virtual void QueryGetUserItemData() = 0;
    virtual engine::rx::Observable<GetResult> onCompleteQueryGetUserItemData() const = 0;
    virtual void QueryUpdateUserItemData(const std::vector<const IReadOnlyTrnUserItemDataAmount*>& datas) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryUpdateUserItemData() const = 0;
    virtual void Dispose() = 0;
};

class TrnUserItemDataSave : public IUserItemDataBase {
public:
    static inline const std::string _UserStatusRootNodeName = "trn_sync_user_item";

    explicit TrnUserItemDataSave(std::string userId);

    // Writes every entry (change, support, resource; map order). Other keys
    // of an existing file stay.
    void QueryCreateNewUserItemData(const TrnUserItemData& data) override;
    engine::rx::Observable<DBResult> onCompleteQueryCreateNewUserItemData() const override {
        return _onCompleteCreateNewData.AsObservable();
    }
    // Keys whose first part is "change", "support" or "resource" fill that
    // map; other keys are ignored. Failure when the load fails or one of the
    // category keys holds no int.
    void QueryGetUserItemData() override;
    engine::rx::Observable<GetResult> onCompleteQueryGetUserItemData() const override {
        return _onCompleteQueryGetUserItemData.AsObservable();
    }
    void QueryUpdateUserItemData(const std::vector<const IReadOnlyTrnUserItemDataAmount*>& datas) override;
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserItemData() const override {
        return _onCompleteQueryUpdateUserItemData.AsObservable();
    }
    void Dispose() override;

private:
    QueryCompletion<DBResult> _onCompleteCreateNewData;
    QueryCompletion<DBResult> _onCompleteQueryUpdateUserItemData;
    QueryCompletion<GetResult> _onCompleteQueryGetUserItemData;
    std::unique_ptr<LDUtil> _ldUtil;
    std::string _userId;
};
