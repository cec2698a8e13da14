// The master-data assets as shipped under "KIVDatabase/": one JSON file per
// asset, read through engine::Resources. Validate rejects files whose tables
// are empty or whose records contradict their keys, so a damaged file is
// reported by name instead of yielding a silently empty table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/master/lottery_data.h"
#include "data/master/mst_area_data.h"
#include "data/master/mst_button_growth_data.h"
#include "data/master/mst_button_item_data.h"
#include "data/master/mst_button_level_param_data.h"
#include "data/master/mst_button_slot_data.h"
#include "data/master/mst_collection_data.h"
#include "data/master/mst_common_item_data.h"
#include "data/master/mst_enemy_data.h"
#include "data/master/mst_lottery_data.h"
#include "data/master/mst_episode_data.h"
#include "data/master/mst_mission_data.h"
#include "data/master/mst_player_growth_data.h"
#include "data/master/mst_present_data.h"
#include "data/master/mst_user_initial_data.h"
#include "engine/assets/ordered_dictionary.h"
#include "engine/core/serialization.h"

// Keyed by area id, which each record repeats. Validate also refuses two areas for one episode.
struct ScriptableMasterAreaData {
    MstAreaData::Dictionary areaDict;
    // The string is the field's name in the asset file. The member can be renamed freely, but a
    // changed string no longer matches existing files.
    void Serialize(engine::Archive& ar) { ar("areaDict", areaDict); }
    bool Validate(std::string& reason) const;
};

// Growth rows for one preset type, where row i describes level i + 1. The file states its own
// type, and ScriptableMasterButtonGrowthDataBase refuses two files that state the same one.
struct ScriptableMasterButtonGrowthPresetData {
    MstButtonGrowthData::Preset::Type type = MstButtonGrowthData::Preset::Type::Normal;
    std::vector<MstButtonGrowthData::Preset::LevelUpData> datas;
    void Serialize(engine::Archive& ar) {
        ar("type", type);
        ar("datas", datas);
    }
    bool Validate(std::string& reason) const;
};

struct ScriptableMasterButtonItemData {
    MstButtonItemData::Dictionary buttonItemDict;
    void Serialize(engine::Archive& ar) { ar("buttonItemDict", buttonItemDict); }
    bool Validate(std::string& reason) const;
};

// Level rows for one button kind, with level 1 at index 0. The kind is later turned into the item
// id under which the rows are filed, so Validate checks its range before it looks at the rows.
struct ScriptableMasterButtonLevelParamData {
    MstCommonItemData::ButtonType buttonType = MstCommonItemData::ButtonType::Change_Makoto;
    std::vector<MstButtonLevelParamData::LevelParam> datas;
    void Serialize(engine::Archive& ar) {
        ar("buttonType", buttonType);
        ar("datas", datas);
    }
    bool Validate(std::string& reason) const;
};

// Keyed by enemy and episode together, so one enemy can have separate records in different
// episodes.
struct ScriptableMasterEnemyData {
    MstEnemyData::AssetDictionary enemyDict;
    void Serialize(engine::Archive& ar) { ar("enemyDict", enemyDict); }
    bool Validate(std::string& reason) const;
};

// One episode with its stages and challenges. Queries are matched against episodeId and not
// against the file's path, so an empty one is refused.
struct ScriptableMasterEpisodeData {
    std::string episodeId;
    MstEpisodeData::StageDictionary stageDict;
    // Ids have the form "s1/c2", stage id first, which ties a challenge to a key of stageDict.
    MstEpisodeData::ChallengeDictionary challengeDict;
    void Serialize(engine::Archive& ar) {
        ar("episodeId", episodeId);
        ar("stageDict", stageDict);
        ar("challengeDict", challengeDict);
    }
    bool Validate(std::string& reason) const;
};

struct ScriptableMasterFitAlbumData {
    MstFitAlbumData::Dictionary fitAlbumDict;
    void Serialize(engine::Archive& ar) { ar("fitAlbumDict", fitAlbumDict); }
    bool Validate(std::string& reason) const;
};

struct ScriptableMasterItemData {
    MstCommonItemData::Dictionary itemDict;
    void Serialize(engine::Archive& ar) { ar("itemDict", itemDict); }
    bool Validate(std::string& reason) const;
};

struct ScriptableMasterMissionData {
    MstMissionData::Dictionary missionDict;
    void Serialize(engine::Archive& ar) { ar("missionDict", missionDict); }
    bool Validate(std::string& reason) const;
};

struct ScriptableMasterOmiyageData {
    MstOmiyageData::Dictionary omiyageDict;
    void Serialize(engine::Archive& ar) { ar("omiyageDict", omiyageDict); }
    bool Validate(std::string& reason) const;
};

// The position carries meaning: the entry for rank r sits at data[r - 1].
struct ScriptablePlayerGrowthData {
    std::vector<MstPlayerGrowthData::Data> data;
    void Serialize(engine::Archive& ar) { ar("data", data); }
    bool Validate(std::string& reason) const;
};

struct ScriptableMstButtonSlotData {
    // Must have MstButtonSlotData::MaxNum entries; shorter and longer lists are refused.
    std::vector<std::int32_t> unLockLevel;
    void Serialize(engine::Archive& ar) { ar("unLockLevel", unLockLevel); }
    bool Validate(std::string& reason) const;
};

// Validate looks inside the sets here instead of comparing ids: a category without prizes makes
// the whole asset invalid.
struct ScriptableMstLotteryData {
    MstLotteryData::AssetDictionary lotteryDict;
    void Serialize(engine::Archive& ar) { ar("lotteryDict", lotteryDict); }
    bool Validate(std::string& reason) const;
};

// The button must belong to the Change category, a narrower rule than the plain range check on
// ScriptableMasterButtonLevelParamData's buttonType.
struct ScriptableMstPlayerInitialData {
    std::vector<MstUserInitialData::AssetItem> itemDatas;
    MstCommonItemData::ButtonType changeButtonType = MstCommonItemData::ButtonType::Change_Makoto;
    void Serialize(engine::Archive& ar) {
        ar("itemDatas", itemDatas);
        ar("changeButtonType", changeButtonType);
    }
    bool Validate(std::string& reason) const;
    // Combines both fields into a new value on each call; ScriptableMstPlayerInitialDataBase moves
    // that value into the table it publishes.
    MstUserInitialData ToMstData() const { return MstUserInitialData::FromAsset(itemDatas, changeButtonType); }
};

struct ScriptableMstPresentData {
    MstPresentData::Dictionary presentDict;
    void Serialize(engine::Archive& ar) { ar("presentDict", presentDict); }
    bool Validate(std::string& reason) const;
};
