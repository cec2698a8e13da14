/*
 * Turns the loaded JSON assets into the tables that the sources hand out. Typically a constructor
 * loads its asset and stores a table built from it, and the query later just publishes what is
 * stored, so a failed load shows up as a log line at creation and as Failure at each query.
 * Episodes differ: their assets are kept, and a table is built on the first query for its id.
 * Button growth and level parameters are gathered from several files and stored only when all of
 * them were accepted.
 */
#include "data/master/master_data_sources.h"

#include "data/master/master_assets.h"
#include "engine/assets/json_prefetch.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace {

// The asset at `path`, or null with a line naming the asset and the source.
template <class Asset>
const Asset* LoadMasterAsset(const std::string& path, std::string_view source) {
    // The pointer is borrowed: nothing here frees it, and the episode source keeps it for later
    // use.
    const Asset* asset = engine::Resources::Load<Asset>(path);
    if (asset == nullptr) {
        engine::Log::Dev("master data: " + std::string(source) + " cannot use the asset '" + path +
                         "' (missing or corrupt); its query answers Failure");
    }
    return asset;
}

}  // namespace

ScriptableMasterAreaDataBase::ScriptableMasterAreaDataBase() {
    // Without an asset the constructor still completes and _mst stays empty, which Publish later
    // turns into Failure. The other sources that read a single asset follow the same pattern.
    if (auto* a = LoadMasterAsset<ScriptableMasterAreaData>(RelAssetPath, "ScriptableMasterAreaDataBase")) {
        _mst.Set(std::make_unique<MstAreaData>(a->areaDict));
    }
}

ScriptableMasterEnemyDataBase::ScriptableMasterEnemyDataBase() {
    if (auto* a = LoadMasterAsset<ScriptableMasterEnemyData>(RelAssetPath, "ScriptableMasterEnemyDataBase")) {
        _mst.Set(std::make_unique<MstEnemyData>(a->enemyDict));
    }
}

ScriptableMasterEpisodeDataBase::ScriptableMasterEpisodeDataBase() {
    // A file that cannot be loaded is skipped, so the other episode still answers. The order
    // decides which asset wins if both hold the same episodeId: the release one. Listing pointers
    // avoids copying the strings into the initializer list.
    for (const std::string* path : {&RelAssetPathEpisodeKIVRelease, &RelAssetPathEpisodeKIVDemo}) {
        if (auto* a = LoadMasterAsset<ScriptableMasterEpisodeData>(*path, "ScriptableMasterEpisodeDataBase")) {
            _episodeDatas.push_back(a);
        }
    }
}

void ScriptableMasterEpisodeDataBase::QueryGetMstEpisodeData(const std::string& episodeId) {
    // The cache comes first, so a later query for the same id publishes the same table without
    // searching the assets.
    auto it = _mstDataCache.find(episodeId);
    if (it == _mstDataCache.end()) {
        for (const ScriptableMasterEpisodeData* a : _episodeDatas) {
            if (a->episodeId != episodeId) continue;
            auto table = std::make_unique<MstEpisodeData>(a->episodeId, a->stageDict, a->challengeDict);
            // emplace returns the iterator of the new entry, so the code below treats a fresh
            // table and a cached one alike.
            it = _mstDataCache.emplace(episodeId, std::move(table)).first;
            break;
        }
    }
    // Nothing is cached for an unknown id, so asking again searches and logs again.
    if (it == _mstDataCache.end()) {
        engine::Log::Dev("master data: no episode asset holds '" + episodeId + "'");
        _onGetData.Publish(DBTaskResult<const MstEpisodeData*>::Failure());
        return;
    }
    // The published pointer still belongs to the cache and is valid for as long as this source
    // lives.
    _onGetData.Publish(DBTaskResult<const MstEpisodeData*>::Success(it->second.get()));
}

ScriptableMasterFitAlbumDataBase::ScriptableMasterFitAlbumDataBase() {
    if (auto* a = LoadMasterAsset<ScriptableMasterFitAlbumData>(RelAssetPath, "ScriptableMasterFitAlbumDataBase")) {
        _mst.Set(std::make_unique<MstFitAlbumData>(a->fitAlbumDict));
    }
}

ScriptableMstPresentDataBase::ScriptableMstPresentDataBase() {
    if (auto* a = LoadMasterAsset<ScriptableMstPresentData>(RelAssetPath, "ScriptableMstPresentDataBase")) {
        _mst.Set(std::make_unique<MstPresentData>(a->presentDict));
    }
}

ScriptableMasterItemDataBase::ScriptableMasterItemDataBase() {
    if (auto* a = LoadMasterAsset<ScriptableMasterItemData>(RelAssetPath, "ScriptableMasterItemDataBase")) {
        _mst.Set(std::make_unique<MstCommonItemData>(a->itemDict));
    }
}

ScriptableMasterButtonItemDataBase::ScriptableMasterButtonItemDataBase() {
    if (auto* a =
            LoadMasterAsset<ScriptableMasterButtonItemData>(RelAssetPath, "ScriptableMasterButtonItemDataBase")) {
        _mst.Set(std::make_unique<MstButtonItemData>(a->buttonItemDict));
    }
}

ScriptableMstLotteryDataBase::ScriptableMstLotteryDataBase() {
    if (auto* a = LoadMasterAsset<ScriptableMstLotteryData>(RelAssetPath, "ScriptableMstLotteryDataBase")) {
        _mst.Set(std::make_unique<MstLotteryData>(a->lotteryDict));
    }
}

ScriptableMasterMissionDataBase::ScriptableMasterMissionDataBase() {
    if (auto* a = LoadMasterAsset<ScriptableMasterMissionData>(RelAssetPath, "ScriptableMasterMissionDataBase")) {
        _mst.Set(std::make_unique<MstMissionData>(a->missionDict));
    }
}

ScriptableMasterOmiyageDataBase::ScriptableMasterOmiyageDataBase() {
    if (auto* a = LoadMasterAsset<ScriptableMasterOmiyageData>(RelAssetPath, "ScriptableMasterOmiyageDataBase")) {
        _mst.Set(std::make_unique<MstOmiyageData>(a->omiyageDict));
    }
}

ScriptableMasterPlayerGrowthDataBase::ScriptableMasterPlayerGrowthDataBase() {
    if (auto* a =
            LoadMasterAsset<ScriptablePlayerGrowthData>(RelAssetPath, "ScriptableMasterPlayerGrowthDataBase")) {
        _data.Set(std::make_unique<MstPlayerGrowthData>(a->data));
    }
}

ScriptableMasterButtonGrowthDataBase::ScriptableMasterButtonGrowthDataBase() {
    // The table is filled locally and reaches _mst only at the end. If the third file is missing,
    // the two presets already added are dropped with it, and the query answers Failure instead of
    // delivering a partial table.
    auto table = std::make_unique<MstButtonGrowthData>();
    for (const std::string* path : {&RelAssetPath_N, &RelAssetPath_R, &RelAssetPath_SR}) {
        auto* a = LoadMasterAsset<ScriptableMasterButtonGrowthPresetData>(*path, "ScriptableMasterButtonGrowthDataBase");
        if (a == nullptr) return;
        // The type is read from the file, so one preset's data stored under a second path is
        // caught here.
        if (!table->AddPreset(MstButtonGrowthData::Preset(a->type, a->datas))) {
            engine::Log::Dev("master data: the asset '" + *path + "' repeats the growth preset type " +
                             std::to_string(static_cast<int>(a->type)) + "; its query answers Failure");
            return;
        }
    }
    _mst.Set(std::move(table));
}

ScriptableMasterButtonLevelParamDataBase::ScriptableMasterButtonLevelParamDataBase() {
    auto table = std::make_unique<MstButtonLevelParamData>();
    for (const std::string& path : _PathList) {
        auto* a = LoadMasterAsset<ScriptableMasterButtonLevelParamData>(path, "ScriptableMasterButtonLevelParamDataBase");
        if (a == nullptr) return;
        // Rows are filed under the item id made from the button kind, so two files of the same
        // kind would collide. The second is refused and, as with the growth presets, no table is
        // stored at all.
        if (!table->Add(MstButtonLevelParamData::Data(MstCommonItemData::ToItemId(a->buttonType), a->datas))) {
            engine::Log::Dev("master data: the asset '" + path + "' repeats the button kind " +
                             std::to_string(static_cast<int>(a->buttonType)) + "; its query answers Failure");
            return;
        }
    }
    _mst.Set(std::move(table));
}

ScriptableMstPlayerInitialDataBase::ScriptableMstPlayerInitialDataBase() {
    if (auto* a = LoadMasterAsset<ScriptableMstPlayerInitialData>(RelAssetPath, "ScriptableMstPlayerInitialDataBase")) {
        _mst.Set(std::make_unique<MstUserInitialData>(a->ToMstData()));
    }
}

ScriptableMstButtonSlotDataBase::ScriptableMstButtonSlotDataBase() {
    if (auto* a = LoadMasterAsset<ScriptableMstButtonSlotData>(RelAssetPath, "ScriptableMstButtonSlotDataBase")) {
        _mst.Set(std::make_unique<MstButtonSlotData>(a->unLockLevel));
    }
}

void PrefetchMasterAssets() {
    // The paths come from the source classes themselves, so a renamed asset needs no change here.
    // The two _PathList entries are named by index, so a longer list has to be extended here by
    // hand.
    engine::PrefetchJsonAll({
        ScriptableMasterItemDataBase::RelAssetPath,
        ScriptableMstPresentDataBase::RelAssetPath,
        ScriptableMasterPlayerGrowthDataBase::RelAssetPath,
        ScriptableMasterButtonGrowthDataBase::RelAssetPath_N,
        ScriptableMasterButtonGrowthDataBase::RelAssetPath_R,
        ScriptableMasterButtonGrowthDataBase::RelAssetPath_SR,
        ScriptableMasterButtonLevelParamDataBase::_PathList[0],
        ScriptableMasterButtonLevelParamDataBase::_PathList[1],
        ScriptableMasterButtonItemDataBase::RelAssetPath,
        ScriptableMstLotteryDataBase::RelAssetPath,
        ScriptableMstButtonSlotDataBase::RelAssetPath,
        ScriptableMasterOmiyageDataBase::RelAssetPath,
        ScriptableMasterFitAlbumDataBase::RelAssetPath,
        ScriptableMasterMissionDataBase::RelAssetPath,
        ScriptableMasterEnemyDataBase::RelAssetPath,
        ScriptableMasterAreaDataBase::RelAssetPath,
        ScriptableMasterEpisodeDataBase::RelAssetPathEpisodeKIVRelease,
        ScriptableMasterEpisodeDataBase::RelAssetPathEpisodeKIVDemo,
    });
}
