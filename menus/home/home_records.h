// The records the home data model builds and the home pages show: mission
// rows, souvenir and fit-album entries, and the pages' entry infos. The model
// owns the rows and entries; entry infos hold pointers to them for the visit.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/master/mst_collection_data.h"
#include "data/master/mst_mission_data.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/vector.h"
#include "engine/rx/observable.h"

// One entry of the fit-album display table (scene data on the home manager).
struct FitAlbumImageDataEntry {
    std::string _id;
    engine::Vector3 _pos{};
    float _scale = 1.0f;
    std::string _modelPath;
    std::string _iconSprite;

    const std::string& id() const { return _id; }
    engine::Vector3 pos() const { return _pos; }
    float scale() const { return _scale; }
    const std::string& modelPath() const { return _modelPath; }
    const std::string& iconImage() const { return _iconSprite; }
    void Serialize(engine::Archive& ar) {
        ar("_id", _id);
        ar("_pos", _pos);
        ar("_scale", _scale);
        ar("_modelPath", _modelPath);
        ar("_iconSprite", _iconSprite);
    }
};

// One mission row.
struct MissionRowData {
    enum class TransitionType : int { None = 0, Map = 1, Button = 2 };

    MstMissionData::MissionId missionId = MstMissionData::MissionId::DailyFitCnt1;
    TransitionType transitionType = TransitionType::None;
    std::string missionText;
    std::string presentItemId;
    std::string presentItemName;
    int presentItemNum = 0;
    int clearedNormaNum = 0;
    int missionNormaNum = 0;
    bool presentReceived = false;
    bool presentReceiving = false;
    std::string iconImage;

    // Progress is kept at most the target.
    MissionRowData() = default;
    MissionRowData(MstMissionData::MissionId id, TransitionType type, std::string text, std::string itemId,
                   std::string itemName, int itemNum, int cleared, int norma, bool received)
        : missionId(id),
          transitionType(type),
          missionText(std::move(text)),
          presentItemId(std::move(itemId)),
          presentItemName(std::move(itemName)),
          presentItemNum(itemNum),
          clearedNormaNum(cleared < norma ? cleared : norma),
          missionNormaNum(norma),
          presentReceived(received) {}

    bool cleared() const { return clearedNormaNum >= missionNormaNum; }
    const std::string& presentItemIcon() const { return presentItemId; }
    void SetIcon(std::string icon) { iconImage = std::move(icon); }
    void SetPresentReceived() {
        presentReceiving = !presentReceived;
        presentReceived = true;
    }
    static TransitionType CnvType(MstMissionData::ProcessType process);
};

// One souvenir.
struct OmiyageEntryData {
    const MstOmiyageData::Data* mstData = nullptr;
    bool isValid = false;
    bool newFlag = false;
    const std::string& name() const;
    const std::string& explanatory() const;
};

// One fit-album list entry: a title or an icon.
struct FitAlbumEntryData {
    enum class Type : int { InValid = 0, Title = 1, Icon = 2 };

    Type type = Type::InValid;
    std::string titleName;
    int achievementRate = 0;
    const MstFitAlbumData::Data* mstData = nullptr;
    const FitAlbumImageDataEntry* imgData = nullptr;
    bool isFitted = false;
    bool isViewed = false;
    engine::Ref<engine::Animator> animator;

    const std::string& id() const;
    const std::string& name() const;
    const std::string& explanatory() const;
    std::string iconImage() const { return imgData ? imgData->iconImage() : std::string(); }
    std::string modelPath() const { return imgData ? imgData->modelPath() : std::string(); }
    // False when already viewed; else clears the icon's badge and marks it viewed.
    bool UpdateViewed();
};

struct MissionEntryInfo {
    std::vector<MissionRowData*> dailyMissionData;
    std::vector<MissionRowData*> normalMissionData;
    int dailyMissionNewNum = 0;
    int normalMissionNewNum = 0;
    void DecDailyMissionNewNum() { --dailyMissionNewNum; }
    void DecNormalMissionNewNum() { --normalMissionNewNum; }
};

struct MissionConfirmEntryInfo {
    MissionRowData* data = nullptr;
};

class IHomeBaseUIDataModel;

struct CollectionEntryInfo {
    const std::vector<std::pair<std::string, std::string>>* episodeData = nullptr;  // id, display name
    std::map<std::string, OmiyageEntryData>* omiyageData = nullptr;
    std::vector<FitAlbumEntryData>* fitAlbumData = nullptr;
    int omiyageNewNum = 0;
    int fitAlbumNewNum = 0;
    bool visibleFitAlbum = false;

    // Clears the souvenir marks, and the album's once its tab was opened.
    void Update(IHomeBaseUIDataModel& model);
    void DecOmiyageNewNum() { --omiyageNewNum; }
    void DecFitAlbumNewNum() { --fitAlbumNewNum; }
};

struct ConfigEntryInfo {
    std::string userId;
};
