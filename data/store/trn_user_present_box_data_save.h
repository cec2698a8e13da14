// TrnUserPresentBoxDataSave: the present box store,
// "trn_sync_user_presentbox.json": present id + "/recieved" (bool): false
// while in the box, true once received. Keys are never removed.
//
// The two writes report on streams of their own, so a client joining them
// gets exactly one report from each. Each QueryX reports before it returns.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/ld_util.h"
#include "data/query_completion.h"
#include "data/store/trn_user_present_box_data.h"
#include "engine/rx/observable.h"

class IUserPresentBoxDataBase {
public:
    using GetResult = DBTaskResult<std::optional<TrnUserPresentBoxData>>;

    virtual ~IUserPresentBoxDataBase() = default;
    virtual void QueryGetPresentBoxData() = 0;
    virtual engine::rx::Observable<GetResult> onCompleteQueryGetPresentBoxData() const = 0;
    virtual void QueryDistributePresent(const std::vector<std::string>& presents) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryDistributePresent() const = 0;
    virtual void QueryRecievedPresent(const std::vector<std::string>& recievedPresents) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryRecievePresent() const = 0;
    virtual void Dispose() = 0;
};

class TrnUserPresentBoxDataSave : public IUserPresentBoxDataBase {
public:
    static inline const std::string _UserStatusRootNodeName = "trn_sync_user_presentbox";
    static inline const std::string RecievedSuffix = "/recieved";

    explicit TrnUserPresentBoxDataSave(std::string userId);

    // The box holds every present whose key is false, dated with the local
    // time of loading. A missing file is an empty box. Failure on an
    // unreadable file, a key without the "/recieved" ending, or a value that
    // is no bool.
    void QueryGetPresentBoxData() override;
    engine::rx::Observable<GetResult> onCompleteQueryGetPresentBoxData() const override {
        return _onCompleteQueryGetTrnUserPresentBoxData.AsObservable();
    }
    void QueryDistributePresent(const std::vector<std::string>& presents) override;
    engine::rx::Observable<DBResult> onCompleteQueryDistributePresent() const override {
        return _onCompleteQueryDistribute.AsObservable();
    }
    void QueryRecievedPresent(const std::vector<std::string>& recievedPresents) override;
    engine::rx::Observable<DBResult> onCompleteQueryRecievePresent() const override {
        return _onCompleteQueryRecieve.AsObservable();
    }
    void Dispose() override;

private:
    bool Write(const std::vector<std::string>& ids, bool recieved);

    QueryCompletion<DBResult> _onCompleteQueryDistribute;
    QueryCompletion<DBResult> _onCompleteQueryRecieve;
    QueryCompletion<GetResult> _onCompleteQueryGetTrnUserPresentBoxData;
    std::unique_ptr<LDUtil> _ldUtil;
    std::string _userId;
};
