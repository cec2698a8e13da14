// OmiyageDataBaseModel: the souvenirs found in stages and shown by the collection screen, held for the run. Flag changes apply in memory at once
// and are queued; RunTransaction writes the queued entries.
#pragma once

#include <string>

#include "data/master/master_data_sources.h"
#include "data/model/collection_flag_model.h"
#include "data/store/trn_user_collection_stores.h"

struct OmiyageModelTraits {
    using MstSource = IMstOmiyageDataBase;
    using MstData = MstOmiyageData;
    using Store = ITrnUserOmiyageDataBase;
    using Record = TrnUserOmiyageData;
    using ReadOnlyEntry = IReadOnlyTrnUserOmiyageData;
    static auto MstStream(MstSource& s) { return s.onCompleteQueryGetMstOmiyageData(); }
    static void QueryMst(MstSource& s) { s.QueryGetMstOmiyageData(); }
    static auto UserStream(Store& s) { return s.onCompleteQueryGetUserOmiyageData(); }
    static auto SavedStream(Store& s) { return s.onCompleteQueryUpdateUserOmiyage(); }
    static void QueryUser(Store& s) { s.QueryGetUserOmiyageData(); }
    static void Update(Store& s, const std::vector<const ReadOnlyEntry*>& entries) { s.QueryUpdateUserOmiyageData(entries); }
    static bool Contains(const MstData& m, const std::string& id) { return m.ContainsOmiyage(id); }
};

class OmiyageDataBaseModel : public CollectionFlagModel<OmiyageModelTraits> {
public:
    // Neither is owned; both must outlive the model (or its Dispose).
    OmiyageDataBaseModel(IMstOmiyageDataBase* mstOmiyageDataBase, ITrnUserOmiyageDataBase* userOmiyageDataBase)
        : CollectionFlagModel(mstOmiyageDataBase, userOmiyageDataBase) {}

    // Null until a master table has loaded.
    const MstOmiyageData* mstOmiyageData() const { return mstData(); }
    bool ContainsOmiyage(const std::string& omiyageId) const { return Contains(omiyageId); }
    // The record; empty before initialisation.
    const TrnUserOmiyageData& userOmiyageData() const { return record(); }

    // Queue the id when the flag changes (a missing entry is created).
    void SetCaptured(const std::string& omiyageId, bool flag) {
        Changed(omiyageId, editableRecord().GetData(omiyageId).SetCaptured(flag));
    }
    void SetViewed(const std::string& omiyageId, bool flag) {
        Changed(omiyageId, editableRecord().GetData(omiyageId).SetViewed(flag));
    }
    bool IsCaptured(const std::string& omiyageId) { return editableRecord().GetData(omiyageId).isCaptured(); }
    bool IsViewed(const std::string& omiyageId) { return editableRecord().GetData(omiyageId).isViewed(); }

    // Reports RunTransaction's result before it returns.
    engine::rx::Observable<DBResult> onCompleteUpdatteOmiyageData() const { return onCompleteUpdate(); }
};
