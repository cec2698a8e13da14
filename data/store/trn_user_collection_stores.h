// The collection stores: TrnUserOmiyageDataBase ("trn_sync_user_omiyage.json":
// id + "/captured", id + "/viewed") and TrnUserFitAlbumDataBase
// ("trn_sync_user_fitAlbum.json": id + "/fitted", id + "/viewed"), all bools.
// A missing file reads as an empty record. A read fails on an unreadable
// file; a key without "/" or a flag that is no bool is left out (the file is
// then damaged). Ids hold no "/": a file written with older ids that did
// ("omiyage/release_01") is read under the current ids ("omiyage_release_01")
// and rewritten with them at once.
// Each QueryX reports on onCompleteQueryX before it returns.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/db_task_result.h"
#include "data/ld_util.h"
#include "data/query_completion.h"
#include "data/store/trn_user_fit_album_data.h"
#include "data/store/trn_user_omiyage_data.h"
#include "engine/rx/observable.h"

class ITrnUserOmiyageDataBase {
public:
    using GetResult = DBTaskResult<std::optional<TrnUserOmiyageData>>;

    virtual ~ITrnUserOmiyageDataBase() = default;
    virtual void QueryGetUserOmiyageData() = 0;
    virtual engine::rx::Observable<GetResult> onCompleteQueryGetUserOmiyageData() const = 0;
    virtual void QueryUpdateUserOmiyageData(const std::vector<const IReadOnlyTrnUserOmiyageData*>& omiyageIds) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryUpdateUserOmiyage() const = 0;
    virtual void Dispose() = 0;
};

class ITrnUserFitAlbumDataBase {
public:
    using GetResult = DBTaskResult<std::optional<TrnUserFitAlbumData>>;

    virtual ~ITrnUserFitAlbumDataBase() = default;
    virtual void QueryGetUserFitAlbumData() = 0;
    virtual engine::rx::Observable<GetResult> onCompleteQueryGetUserFitAlbumData() const = 0;
    virtual void QueryUpdateUserFitAlbumData(const std::vector<const IReadOnlyTrnUserFitAlbumData*>& fitAlbumIds) = 0;
    virtual engine::rx::Observable<DBResult> onCompleteQueryUpdateUserFitAlbum() const = 0;
    virtual void Dispose() = 0;
};

class TrnUserOmiyageDataBase : public ITrnUserOmiyageDataBase {
public:
    static inline const std::string _UserStatusRootNodeName = "trn_sync_user_omiyage";

    explicit TrnUserOmiyageDataBase(std::string userId);

    void QueryGetUserOmiyageData() override;
    engine::rx::Observable<GetResult> onCompleteQueryGetUserOmiyageData() const override {
        return _onCompleteQueryGetTrnUserOmiyageData.AsObservable();
    }
    void QueryUpdateUserOmiyageData(const std::vector<const IReadOnlyTrnUserOmiyageData*>& omiyageIds) override;
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserOmiyage() const override {
        return _onCompleteQueryUpdateOmiyageData.AsObservable();
    }
    void Dispose() override;

private:
    QueryCompletion<DBResult> _onCompleteQueryUpdateOmiyageData;
    QueryCompletion<GetResult> _onCompleteQueryGetTrnUserOmiyageData;
    std::unique_ptr<LDUtil> _ldUtil;
    std::string _userId;
};

class TrnUserFitAlbumDataBase : public ITrnUserFitAlbumDataBase {
public:
    static inline const std::string _UserStatusRootNodeName = "trn_sync_user_fitAlbum";

    explicit TrnUserFitAlbumDataBase(std::string userId);

    void QueryGetUserFitAlbumData() override;
    engine::rx::Observable<GetResult> onCompleteQueryGetUserFitAlbumData() const override {
        return _onCompleteQueryGetTrnUserFitAlbumData.AsObservable();
    }
    void QueryUpdateUserFitAlbumData(const std::vector<const IReadOnlyTrnUserFitAlbumData*>& fitAlbumIds) override;
    engine::rx::Observable<DBResult> onCompleteQueryUpdateUserFitAlbum() const override {
        return _onCompleteQueryUpdateFitAlbumData.AsObservable();
    }
    void Dispose() override;

private:
    QueryCompletion<DBResult> _onCompleteQueryUpdateFitAlbumData;
    QueryCompletion<GetResult> _onCompleteQueryGetTrnUserFitAlbumData;
    std::unique_ptr<LDUtil> _ldUtil;
    std::string _userId;
};
