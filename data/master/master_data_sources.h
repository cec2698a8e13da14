// The master-data sources: each loads its asset(s) once when it is created and
// answers its one query, on the completion stream and before the query
// returns, with the finished table. Every query delivers the same table
// object. A source whose asset is missing or corrupt reports the asset's path
// in the development log and answers Failure with no table.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/db_task_result.h"
#include "data/master/mst_area_data.h"
#include "data/master/mst_button_growth_data.h"
#include "data/master/mst_button_item_data.h"
#include "data/master/mst_button_level_param_data.h"
#include "data/master/mst_button_slot_data.h"
#include "data/master/mst_collection_data.h"
#include "data/master/mst_common_item_data.h"
#include "data/master/mst_enemy_data.h"
#include "data/master/mst_episode_data.h"
#include "data/master/mst_lottery_data.h"
#include "data/master/mst_mission_data.h"
#include "data/master/mst_player_growth_data.h"
#include "data/master/mst_present_data.h"
#include "data/master/mst_user_initial_data.h"
#include "data/query_completion.h"
#include "engine/rx/observable.h"

// Stream of query answers for table type T. The pointer inside is const and borrowed: the source
// keeps owning the table, so a consumer must not delete it or use it after the source is gone.
template <class T>
using MstQueryStream = engine::rx::Observable<DBTaskResult<const T*>>;

// ---------------------------------------------------------------- interfaces

class IMstAreaDataBase {
public:
    // Lets a source be destroyed through a pointer to its interface; the other interfaces declare
    // theirs for the same reason.
    virtual ~IMstAreaDataBase() = default;
    // Returns nothing, because the answer goes to the stream below and subscribers run inside this
    // call. The interfaces that follow split query and stream in the same way.
    virtual void QueryGetMstAreaData() = 0;
    // Hands out the stream without starting a query.
    virtual MstQueryStream<MstAreaData> onCompleteQueryGetMstAreaData() const = 0;
};

// One table covers the enemies of all episodes, so the query needs no episode id.
class IMstEnemyDataBase {
public:
    virtual ~IMstEnemyDataBase() = default;
    virtual void QueryGetMstEnemyData() = 0;
    virtual MstQueryStream<MstEnemyData> onCompleteQueryGetMstEnemyData() const = 0;
};

// Unlike the others, this source has a table per episode, so its query takes an id.
class IMstEpisodeDataBase {
public:
    virtual ~IMstEpisodeDataBase() = default;
    // An id that no loaded asset holds is answered with Failure, just like an unusable asset, so
    // the two cases look alike to a subscriber.
    virtual void QueryGetMstEpisodeData(const std::string& episodeId) = 0;
    // One stream serves all ids. A subscriber interested in a single episode also sees the answers
    // to queries for other ones.
    virtual MstQueryStream<MstEpisodeData> onCompleteQueryGetMstEpisodeData() const = 0;
};

class IMstFitAlbumDataBase {
public:
    virtual ~IMstFitAlbumDataBase() = default;
    virtual void QueryGetMstFitAlbumData() = 0;
    virtual MstQueryStream<MstFitAlbumData> onCompleteQueryGetMstFitAlbumData() const = 0;
};

class IMstPresentDataBase {
public:
    virtual ~IMstPresentDataBase() = default;
    virtual void QueryGetMstPresentData() = 0;
    virtual MstQueryStream<MstPresentData> onCompleteQueryGetMstPresentData() const = 0;
};

class IMstCommonItemDataBase {
public:
    virtual ~IMstCommonItemDataBase() = default;
    virtual void QueryGetMstCommonItemData() = 0;
    virtual MstQueryStream<MstCommonItemData> onCompleteQueryGetMstCommonItemData() const = 0;
};

class IMstButtonItemDataBase {
public:
    virtual ~IMstButtonItemDataBase() = default;
    virtual void QueryGetMstButtomItemData() = 0;
    virtual MstQueryStream<MstButtonItemData> onCompleteQueryGetMstButtonItemData() const = 0;
};

// The lottery table is handed out mutable: draws reorder its prizes.
class IMstLotteryDataBase {
public:
    virtual ~IMstLotteryDataBase() = default;
    virtual void QueryGetMstLotteryData() = 0;
    // Written out because MstQueryStream would make the pointer const. Subscribers share one
    // mutable object, so a reordering made by one is seen by the others.
    virtual engine::rx::Observable<DBTaskResult<MstLotteryData*>> onCompleteQueryGetMstLotteryData() const = 0;
};

class IMstMissionDataBase {
public:
    virtual ~IMstMissionDataBase() = default;
    virtual void QueryGetMstMissionData() = 0;
    virtual MstQueryStream<MstMissionData> onCompleteQueryGetMstMissionData() const = 0;
};

class IMstOmiyageDataBase {
public:
    virtual ~IMstOmiyageDataBase() = default;
    virtual void QueryGetMstOmiyageData() = 0;
    virtual MstQueryStream<MstOmiyageData> onCompleteQueryGetMstOmiyageData() const = 0;
};

class IMstPlayerGrowthDataBase {
public:
    virtual ~IMstPlayerGrowthDataBase() = default;
    virtual void QueryGetMstPlayerGrowthData() = 0;
    virtual MstQueryStream<MstPlayerGrowthData> onCompleteQueryGetMstPlayerGrowthData() const = 0;
};

// The table joins several presets. Failure means that at least one of their assets was unusable or
// repeated a type.
class IMstButtonGrowthDataBase {
public:
    virtual ~IMstButtonGrowthDataBase() = default;
    virtual void QueryGetMstButtonGrowthData() = 0;
    virtual MstQueryStream<MstButtonGrowthData> onCompleteQueryGetMstButtonGrowthData() const = 0;
};

// As with button growth, a subscriber gets the parameters of all listed button kinds or none.
class IMstButtonLevelParamDataBase {
public:
    virtual ~IMstButtonLevelParamDataBase() = default;
    virtual void QueryGetMstButtonLevelParamData() = 0;
    virtual MstQueryStream<MstButtonLevelParamData> onCompleteQueryGetMstButtonLevelParamData() const = 0;
};

// Implemented by ScriptableMstPlayerInitialDataBase: the source and its asset say Player where the
// table says User.
class IMstUserInitialDataBase {
public:
    virtual ~IMstUserInitialDataBase() = default;
    virtual void QueryGetMstUserInitialData() = 0;
    virtual MstQueryStream<MstUserInitialData> onCompleteQueryGetMstUserInitialData() const = 0;
};

class IMstButtonSlotDataBase {
public:
    virtual ~IMstButtonSlotDataBase() = default;
    virtual void QueryGetMstButtonSlotData() = 0;
    virtual MstQueryStream<MstButtonSlotData> onCompleteQueryGetMstButtonSlotData() const = 0;
};

// ---------------------------------------------------------------- the shared part

// The finished table and the completion subject of one source.
template <class Table, class Ptr = const Table*>
class MasterTable {
public:
    using Result = DBTaskResult<Ptr>;

    // Takes ownership. The constructors call it once at most; a second call would free the earlier
    // table and leave pointers already published dangling.
    void Set(std::unique_ptr<Table> table) { _mstData = std::move(table); }
    // Null until Set has run. It gives mutable access even on a const object, because a const
    // unique_ptr does not make what it points to const.
    Table* table() const { return _mstData.get(); }
    // Can be called any number of times: the table stays as it is, and the answer depends only on
    // whether one is stored. With the default Ptr the mutable pointer becomes a const one on its
    // way into the result.
    void Publish() { _onGetData.Publish(_mstData ? Result::Success(_mstData.get()) : Result::Failure()); }
    engine::rx::Observable<Result> AsObservable() const { return _onGetData.AsObservable(); }

private:
    QueryCompletion<Result> _onGetData;
    // Being empty is the failure state itself; there is no separate error flag.
    std::unique_ptr<Table> _mstData;
};

// ---------------------------------------------------------------- sources

class ScriptableMasterAreaDataBase final : public IMstAreaDataBase {
public:
    // Public so that PrefetchMasterAssets can name the very string the constructor loads. `static
    // inline` lets the header define it without a duplicate definition in each file that includes
    // it.
    static inline const std::string RelAssetPath = "KIVDatabase/MstAreaData";
    // Loads and builds the table here, so the query has nothing left to do but publish.
    ScriptableMasterAreaDataBase();
    void QueryGetMstAreaData() override { _mst.Publish(); }
    MstQueryStream<MstAreaData> onCompleteQueryGetMstAreaData() const override { return _mst.AsObservable(); }

private:
    // Owns the table that subscribers receive pointers to, so it must outlive their use of it.
    MasterTable<MstAreaData> _mst;
};

// Has the same shape as the area source: the constructor fills _mst, the query publishes it and
// the stream comes from it.
class ScriptableMasterEnemyDataBase final : public IMstEnemyDataBase {
public:
    static inline const std::string RelAssetPath = "KIVDatabase/MstEnemyData";
    ScriptableMasterEnemyDataBase();
    void QueryGetMstEnemyData() override { _mst.Publish(); }
    MstQueryStream<MstEnemyData> onCompleteQueryGetMstEnemyData() const override { return _mst.AsObservable(); }

private:
    MasterTable<MstEnemyData> _mst;
};

// A declaration is enough, since the class below stores only pointers to it. This keeps
// master_assets.h out of this header.
struct ScriptableMasterEpisodeData;

// Loads the two event episodes (release first); builds an episode's table on
// its first query and keeps it. An id neither asset holds answers Failure.
class ScriptableMasterEpisodeDataBase final : public IMstEpisodeDataBase {
public:
    static inline const std::string RelAssetPathEpisodeKIVRelease = "KIVDatabase/Episode/MstEpisodeKIVRelease";
    static inline const std::string RelAssetPathEpisodeKIVDemo = "KIVDatabase/Episode/MstEpisodeKIVDemo";
    // The regular episodes; this edition does not load them.
    static inline const std::array<std::string, 11> RegularEpisodeAssetPaths{
        "Database/Episode/MstEpisode01Park",    "Database/Episode/MstEpisode02Shop",
        "Database/Episode/MstEpisode03Beach",   "Database/Episode/MstEpisode04Hunted",
        "Database/Episode/MstEpisode05Amuse",   "Database/Episode/MstEpisode06Zoo",
        "Database/Episode/MstEpisode07City",    "Database/Episode/MstEpisode08Edo",
        "Database/Episode/MstEpisode09SnowMt",  "Database/Episode/MstEpisode10Museum",
        "Database/Episode/MstEpisode11Festival",
    };

    ScriptableMasterEpisodeDataBase();
    void QueryGetMstEpisodeData(const std::string& episodeId) override;
    // Comes from this class's own subject and not from a MasterTable, which can hold just one
    // table.
    MstQueryStream<MstEpisodeData> onCompleteQueryGetMstEpisodeData() const override {
        return _onGetData.AsObservable();
    }
    // How many tables the cache holds.
    int cachedCount() const { return static_cast<int>(_mstDataCache.size()); }

private:
    // Borrowed assets in load order: none, one or two. Tables are built from them after
    // construction, so they must stay loaded for as long as this source answers queries.
    std::vector<const ScriptableMasterEpisodeData*> _episodeDatas;
    // Owns the tables built so far. Entries are not erased, and adding another episode does not
    // move them, so pointers published earlier stay valid.
    std::map<std::string, std::unique_ptr<MstEpisodeData>> _mstDataCache;
    QueryCompletion<DBTaskResult<const MstEpisodeData*>> _onGetData;
};

class ScriptableMasterFitAlbumDataBase final : public IMstFitAlbumDataBase {
public:
    static inline const std::string RelAssetPath = "KIVDatabase/MstFitAlbumData";
    ScriptableMasterFitAlbumDataBase();
    void QueryGetMstFitAlbumData() override { _mst.Publish(); }
    MstQueryStream<MstFitAlbumData> onCompleteQueryGetMstFitAlbumData() const override { return _mst.AsObservable(); }

private:
    MasterTable<MstFitAlbumData> _mst;
};

class ScriptableMstPresentDataBase final : public IMstPresentDataBase {
public:
    static inline const std::string RelAssetPath = "KIVDatabase/MstPresentData";
    ScriptableMstPresentDataBase();
    void QueryGetMstPresentData() override { _mst.Publish(); }
    MstQueryStream<MstPresentData> onCompleteQueryGetMstPresentData() const override { return _mst.AsObservable(); }

private:
    MasterTable<MstPresentData> _mst;
};

class ScriptableMasterItemDataBase final : public IMstCommonItemDataBase {
public:
    static inline const std::string RelAssetPath = "KIVDatabase/MstCommonItemData";
    ScriptableMasterItemDataBase();
    void QueryGetMstCommonItemData() override { _mst.Publish(); }
    MstQueryStream<MstCommonItemData> onCompleteQueryGetMstCommonItemData() const override {
        return _mst.AsObservable();
    }

private:
    MasterTable<MstCommonItemData> _mst;
};

class ScriptableMasterButtonItemDataBase final : public IMstButtonItemDataBase {
public:
    static inline const std::string RelAssetPath = "KIVDatabase/MstButtonItemData";
    ScriptableMasterButtonItemDataBase();
    // Carries the interface's exact spelling; with `override`, a different one would not compile.
    void QueryGetMstButtomItemData() override { _mst.Publish(); }
    MstQueryStream<MstButtonItemData> onCompleteQueryGetMstButtonItemData() const override {
        return _mst.AsObservable();
    }

private:
    MasterTable<MstButtonItemData> _mst;
};

class ScriptableMstLotteryDataBase final : public IMstLotteryDataBase {
public:
    static inline const std::string RelAssetPath = "KIVDatabase/MstLotteryData";
    ScriptableMstLotteryDataBase();
    // Repeated queries give the same object, so the prize order left by earlier draws is still
    // there.
    void QueryGetMstLotteryData() override { _mst.Publish(); }
    engine::rx::Observable<DBTaskResult<MstLotteryData*>> onCompleteQueryGetMstLotteryData() const override {
        return _mst.AsObservable();
    }

private:
    // The second argument replaces the default const pointer, so Publish hands out the mutable
    // table that the interface promises.
    MasterTable<MstLotteryData, MstLotteryData*> _mst;
};

class ScriptableMasterMissionDataBase final : public IMstMissionDataBase {
public:
    static inline const std::string RelAssetPath = "KIVDatabase/MstMissionData";
    ScriptableMasterMissionDataBase();
    void QueryGetMstMissionData() override { _mst.Publish(); }
    MstQueryStream<MstMissionData> onCompleteQueryGetMstMissionData() const override { return _mst.AsObservable(); }

private:
    MasterTable<MstMissionData> _mst;
};

class ScriptableMasterOmiyageDataBase final : public IMstOmiyageDataBase {
public:
    static inline const std::string RelAssetPath = "KIVDatabase/MstOmiyageData";
    ScriptableMasterOmiyageDataBase();
    void QueryGetMstOmiyageData() override { _mst.Publish(); }
    MstQueryStream<MstOmiyageData> onCompleteQueryGetMstOmiyageData() const override { return _mst.AsObservable(); }

private:
    MasterTable<MstOmiyageData> _mst;
};

class ScriptableMasterPlayerGrowthDataBase final : public IMstPlayerGrowthDataBase {
public:
    static inline const std::string RelAssetPath = "KIVDatabase/Player/Demo_MstPlayerGrowthData";
    ScriptableMasterPlayerGrowthDataBase();
    void QueryGetMstPlayerGrowthData() override { _data.Publish(); }
    MstQueryStream<MstPlayerGrowthData> onCompleteQueryGetMstPlayerGrowthData() const override {
        return _data.AsObservable();
    }

private:
    // Plays the part that _mst has in the other sources.
    MasterTable<MstPlayerGrowthData> _data;
};

// One preset per asset, in the order N, R, SR; each asset names its own type.
class ScriptableMasterButtonGrowthDataBase final : public IMstButtonGrowthDataBase {
public:
    // The suffix just tells the files apart; the preset's type is the one written in the asset.
    static inline const std::string RelAssetPath_N = "KIVDatabase/MstButtonGrowthData_N";
    static inline const std::string RelAssetPath_R = "KIVDatabase/MstButtonGrowthData_R";
    static inline const std::string RelAssetPath_SR = "KIVDatabase/MstButtonGrowthData_SR";
    ScriptableMasterButtonGrowthDataBase();
    void QueryGetMstButtonGrowthData() override { _mst.Publish(); }
    MstQueryStream<MstButtonGrowthData> onCompleteQueryGetMstButtonGrowthData() const override {
        return _mst.AsObservable();
    }

private:
    MasterTable<MstButtonGrowthData> _mst;
};

// One entry per asset of _PathList, keyed by the item id of its button kind.
class ScriptableMasterButtonLevelParamDataBase final : public IMstButtonLevelParamDataBase {
public:
    // Adding a path means raising the array size and adding its index to PrefetchMasterAssets. The
    // constructor loops over the whole list and needs no change.
    static inline const std::array<std::string, 2> _PathList{
        "KIVDatabase/Player/Release_NormalButtonParam",
        "KIVDatabase/Player/Release_MachoButtonParam",
    };
    // The order of the list affects only which file the log names when two repeat a button kind:
    // the later one.
    ScriptableMasterButtonLevelParamDataBase();
    void QueryGetMstButtonLevelParamData() override { _mst.Publish(); }
    MstQueryStream<MstButtonLevelParamData> onCompleteQueryGetMstButtonLevelParamData() const override {
        return _mst.AsObservable();
    }

private:
    MasterTable<MstButtonLevelParamData> _mst;
};

// The asset converts itself through ToMstData, where the other sources pass its fields on to a
// table directly.
class ScriptableMstPlayerInitialDataBase final : public IMstUserInitialDataBase {
public:
    // Absent from the PrefetchMasterAssets list, so reading this file is left to the constructor.
    static inline const std::string RelAssetPath = "KIVDatabase/MstUserInitialData_VerUp";
    ScriptableMstPlayerInitialDataBase();
    void QueryGetMstUserInitialData() override { _mst.Publish(); }
    MstQueryStream<MstUserInitialData> onCompleteQueryGetMstUserInitialData() const override {
        return _mst.AsObservable();
    }

private:
    MasterTable<MstUserInitialData> _mst;
};

// Built straight from the asset's unLockLevel list, whose length Validate fixes at
// MstButtonSlotData::MaxNum.
class ScriptableMstButtonSlotDataBase final : public IMstButtonSlotDataBase {
public:
    static inline const std::string RelAssetPath = "KIVDatabase/SupportButtonUnlockData";
    ScriptableMstButtonSlotDataBase();
    void QueryGetMstButtonSlotData() override { _mst.Publish(); }
    MstQueryStream<MstButtonSlotData> onCompleteQueryGetMstButtonSlotData() const override {
        return _mst.AsObservable();
    }

private:
    MasterTable<MstButtonSlotData> _mst;
};

// Starts reading every source's asset ahead (the first-run data's excepted), in
// the order the data root creates the sources; each source still loads its own.
void PrefetchMasterAssets();
