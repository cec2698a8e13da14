// HomeBaseUIDataModel: the home screen's data. Once the save backend is ready
// it builds the mission rows, the active episodes, the souvenirs and the fit
// album with their "new" counts; it queues rewards and viewed marks and writes
// the five stores it touches in one Save.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/db_result.h"
#include "engine/core/object.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "menus/home/home_records.h"

class AreaDataBaseModel;
class FitAlbumDataBaseModel;
class IDataBase;
class IItemIconProvider;
class ItemDataBaseModel;
class MissionDataBaseModel;
class OmiyageDataBaseModel;
class UserStatusDataBaseModel;

using FitAlbumImageTable = std::map<std::string, const FitAlbumImageDataEntry*>;

class IHomeBaseUIDataModel {
public:
    virtual ~IHomeBaseUIDataModel() = default;
    virtual void Initialize(const FitAlbumImageTable& fitAlbumImages) = 0;
    virtual engine::rx::Observable<bool> onInitialize() const = 0;
    virtual bool initialized() const = 0;
    virtual MissionEntryInfo GetMissionEntryInfo(const IItemIconProvider* iconProvider) = 0;
    virtual MissionEntryInfo& UpdateMissionEntryInfo(MissionEntryInfo& info, bool reset) = 0;
    virtual MissionConfirmEntryInfo GetMissionConfirmEntryInfo(MissionRowData& row, MissionEntryInfo& info) = 0;
    virtual const std::vector<std::unique_ptr<MissionRowData>>& dailyMissionData() const = 0;
    virtual const std::vector<std::unique_ptr<MissionRowData>>& normalMissionData() const = 0;
    virtual CollectionEntryInfo GetCollectionEntryInfo() = 0;
    virtual void UpdateFitAlbumModel() = 0;
    virtual void UpdateOmiyageModel() = 0;
    virtual void ReceiveMissionPresent(MstMissionData::MissionId missionId) = 0;
    virtual void Save() = 0;
    virtual engine::rx::Observable<bool> onCompleteSave() const = 0;
};

class HomeBaseUIDataModel : public engine::Component, public IHomeBaseUIDataModel {
public:
    ~HomeBaseUIDataModel() override { _transactionDisposer.Clear(); }

    // Takes the models from the save backend's data root (a null root builds
    // empty lists) and builds everything, then reports on onInitialize.
    void Initialize(const FitAlbumImageTable& fitAlbumImages) override;
    void InitializeFrom(IDataBase* db, const FitAlbumImageTable& fitAlbumImages);
    engine::rx::Observable<bool> onInitialize() const override;
    bool initialized() const override { return _initialized; }

    MissionEntryInfo GetMissionEntryInfo(const IItemIconProvider* iconProvider) override;
    MissionEntryInfo& UpdateMissionEntryInfo(MissionEntryInfo& info, bool reset) override;
    MissionConfirmEntryInfo GetMissionConfirmEntryInfo(MissionRowData& row, MissionEntryInfo& info) override;
    const std::vector<std::unique_ptr<MissionRowData>>& dailyMissionData() const override { return _dailyMissionData; }
    const std::vector<std::unique_ptr<MissionRowData>>& normalMissionData() const override {
        return _normalMissionData;
    }
    CollectionEntryInfo GetCollectionEntryInfo() override;
    void UpdateFitAlbumModel() override;
    void UpdateOmiyageModel() override;
    void ReceiveMissionPresent(MstMissionData::MissionId) override {}
    // Runs the item, status, mission, fit-album and souvenir transactions in
    // that order; onCompleteSave carries true when all five succeeded.
    void Save() override;
    engine::rx::Observable<bool> onCompleteSave() const override { return _onCompleteSave.AsObservable(); }

    const std::vector<std::pair<std::string, std::string>>& episodeData() const { return _episodeData; }
    const std::map<std::string, OmiyageEntryData>& omiyageData() const { return _omiyageData; }
    const std::vector<FitAlbumEntryData>& fitAlbumData() const { return _fitAlbumData; }
    int fitAlbumNewNum() const { return _fitAlbumNewNum; }
    int omiyageNewNum() const { return _omiyageNewNum; }
    // The order the five stores were written in by the last Save.
    const std::vector<std::string>& lastSaveOrder() const { return _lastSaveOrder; }

private:
    void BuildMissions();
    void BuildEpisodes();
    void BuildOmiyage();
    void BuildFitAlbum(const FitAlbumImageTable& fitAlbumImages);
    bool IsActive(const std::string& episodeId) const;
    std::string EpisodeName(const std::string& episodeId) const;
    void OnStoreSaved(std::size_t index, const DBResult& result);

    bool _initialized = false;
    engine::rx::Subject<bool> _onInitialized;
    engine::rx::Subject<bool> _onCompleteSave;
    engine::rx::DisposeBag _transactionDisposer;

    std::vector<std::unique_ptr<MissionRowData>> _dailyMissionData;
    std::vector<std::unique_ptr<MissionRowData>> _normalMissionData;
    std::vector<std::pair<std::string, std::string>> _episodeData;  // in the area model's order
    std::map<std::string, OmiyageEntryData> _omiyageData;
    std::vector<FitAlbumEntryData> _fitAlbumData;
    int _fitAlbumNewNum = 0;
    int _omiyageNewNum = 0;

    ItemDataBaseModel* _itemModel = nullptr;
    UserStatusDataBaseModel* _statusModel = nullptr;
    MissionDataBaseModel* _missionModel = nullptr;
    FitAlbumDataBaseModel* _fitAlbumModel = nullptr;
    OmiyageDataBaseModel* _omiyageModel = nullptr;
    AreaDataBaseModel* _areaModel = nullptr;

    std::array<std::optional<DBResult>, 5> _saveResults;
    bool _saving = false;
    std::vector<std::string> _lastSaveOrder;
};
