// FitAlbumDataBaseModel: the fit-album entries fitted and shown by the collection screen, held for the run. Flag changes apply in memory at once
// and are queued; RunTransaction writes the queued entries.
#pragma once

#include <string>

#include "data/master/master_data_sources.h"
#include "data/model/collection_flag_model.h"
#include "data/store/trn_user_collection_stores.h"

struct FitAlbumModelTraits {
    using MstSource = IMstFitAlbumDataBase;
    using MstData = MstFitAlbumData;
    using Store = ITrnUserFitAlbumDataBase;
    using Record = TrnUserFitAlbumData;
    using ReadOnlyEntry = IReadOnlyTrnUserFitAlbumData;
    static auto MstStream(MstSource& s) { return s.onCompleteQueryGetMstFitAlbumData(); }
    static void QueryMst(MstSource& s) { s.QueryGetMstFitAlbumData(); }
    static auto UserStream(Store& s) { return s.onCompleteQueryGetUserFitAlbumData(); }
    static auto SavedStream(Store& s) { return s.onCompleteQueryUpdateUserFitAlbum(); }
    static void QueryUser(Store& s) { s.QueryGetUserFitAlbumData(); }
    static void Update(Store& s, const std::vector<const ReadOnlyEntry*>& entries) { s.QueryUpdateUserFitAlbumData(entries); }
    static bool Contains(const MstData& m, const std::string& id) { return m.ContainsFitAlbum(id); }
};

class FitAlbumDataBaseModel : public CollectionFlagModel<FitAlbumModelTraits> {
public:
    // Neither is owned; both must outlive the model (or its Dispose).
    FitAlbumDataBaseModel(IMstFitAlbumDataBase* mstFitAlbumDataBase, ITrnUserFitAlbumDataBase* userFitAlbumDataBase)
        : CollectionFlagModel(mstFitAlbumDataBase, userFitAlbumDataBase) {}

    // Null until a master table has loaded.
    const MstFitAlbumData* mstFitAlbumData() const { return mstData(); }
    bool ContainsFitAlbum(const std::string& fitAlbumId) const { return Contains(fitAlbumId); }
    // The record; empty before initialisation.
    const TrnUserFitAlbumData& userFitAlbumData() const { return record(); }

    // Queue the id when the flag changes (a missing entry is created).
    void SetFitted(const std::string& fitAlbumId, bool flag) {
        Changed(fitAlbumId, editableRecord().GetData(fitAlbumId).SetFitted(flag));
    }
    void SetViewed(const std::string& fitAlbumId, bool flag) {
        Changed(fitAlbumId, editableRecord().GetData(fitAlbumId).SetViewed(flag));
    }
    bool IsFitted(const std::string& fitAlbumId) { return editableRecord().GetData(fitAlbumId).isFitted(); }
    bool IsViewed(const std::string& fitAlbumId) { return editableRecord().GetData(fitAlbumId).isViewed(); }

    // Reports RunTransaction's result before it returns.
    engine::rx::Observable<DBResult> onCompleteUpdatteFitAlbumData() const { return onCompleteUpdate(); }
};
