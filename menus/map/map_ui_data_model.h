// The stage map's data: the episode shown, the equipped change button and the
// records the pages show, the StageBootInfo a stage starts with, and the save
// of the episode and status models that every exit runs first.
#pragma once

#include <memory>
#include <string>

#include "common/i_backend.h"
#include "common/stage_boot_info.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "menus/map/map_contents_views.h"
#include "menus/widgets/button_panel.h"

// Pointers are all this header needs. The cpp includes the full types, which it must have to
// convert an EpisodeDataBaseModel to its read-only base.
class AreaDataBaseModel;
class EpisodeDataBaseModel;
class IReadOnlyEpisodeDataBaseModel;
class ItemDataBaseModel;
class UserStatusDataBaseModel;

// The presenter works against this interface, while MapUIManager holds the concrete class. The
// order of use is Initialize, wait for onInitialize, CreateEpisodeModel, then the rest.
class IMapUIDataModel {
public:
    virtual ~IMapUIDataModel() = default;
    virtual void Initialize() = 0;
    virtual engine::rx::Observable<bool> onInitialize() const = 0;
    virtual std::string episodeName() const = 0;
    // Null when the data root has no such episode.
    virtual const IReadOnlyEpisodeDataBaseModel* CreateEpisodeModel(const std::string& episodeId) = 0;
    // Null (and a development-log line) for a stage without a master record.
    virtual std::unique_ptr<StageBootInfo> CreateStageBootInfo(const std::string& episodeId,
                                                               const std::string& stageId) = 0;
    // The info structs are values built anew on each call. A page that is already open does not
    // follow the models through them, so the presenter passes a newly equipped button on itself.
    virtual MapContentsReadyUIView::EntryInfo CreateStageReadyInfo(const std::string& stageId) = 0;
    virtual MapContentsButtonSelectUIView::EntryInfo CreateButtonSelectInfo() = 0;
    virtual MapContentsButtonConfirmUIView::EntryInfo CreateButtonConfirmInfo(const MapChangeButtonData& data) = 0;
    virtual void ChangeEquipButton(const MapChangeButtonData& data) = 0;
    virtual void ResetEquipButton() = 0;
    virtual void OnMapEnter() = 0;
    virtual void Save() = 0;
    // True means that neither model reported a failure. A save that is replaced while pending does
    // not fire.
    virtual engine::rx::Observable<bool> onCompleteSave() const = 0;
};

class MapUIDataModel : public engine::Component, public IMapUIDataModel {
public:
    // The int maximum, so it can start a search for the smallest quota. It is also handed on as it
    // is to the ready page and the boot info, so readers of norma must expect it.
    static constexpr int NoFitStreetNorma = 2147483647;
    static constexpr const char* POM_DEFAULT_PARAM_PATH = "Game/Param/PomDefaultParamObj";

    ~MapUIDataModel() override;

    void Initialize() override;
    engine::rx::Observable<bool> onInitialize() const override;
    std::string episodeName() const override;
    const IReadOnlyEpisodeDataBaseModel* CreateEpisodeModel(const std::string& episodeId) override;
    std::unique_ptr<StageBootInfo> CreateStageBootInfo(const std::string& episodeId,
                                                       const std::string& stageId) override;
    MapContentsReadyUIView::EntryInfo CreateStageReadyInfo(const std::string& stageId) override;
    MapContentsButtonSelectUIView::EntryInfo CreateButtonSelectInfo() override;
    MapContentsButtonConfirmUIView::EntryInfo CreateButtonConfirmInfo(const MapChangeButtonData& data) override;
    void ChangeEquipButton(const MapChangeButtonData& data) override;
    void ResetEquipButton() override;
    void OnMapEnter() override;
    void Save() override;
    engine::rx::Observable<bool> onCompleteSave() const override { return _onCompleteSave.AsObservable(); }

    bool IsFitStreet(const std::string& stageId) const;
    // The smallest Happy quota of the stage; NoFitStreetNorma without one.
    int CalcFitStreetNorma(const std::string& stageId) const;
    int SpeedToInt(float speed) const;
    // Null before CreateEpisodeModel and after a lookup that failed.
    EpisodeDataBaseModel* GetEpisodeDataModel() const { return _episodeModel; }
    UserStatusDataBaseModel* statusModel() const { return _statusModel; }
    bool initialized() const { return _initialized; }

    // Nothing is stored with the scene; the fields are filled at run time.
    void Serialize(engine::Archive&) {}

private:
    void OnBackendInitialized();
    void TryFinishInitialize();
    MapChangeButtonData ButtonData(const std::string& id, bool equipped) const;

    // The model pointers and _dbSys come from the backend side and are not deleted here. Each may
    // be null, so test them before use.
    EpisodeDataBaseModel* _episodeModel = nullptr;
    AreaDataBaseModel* _areaModel = nullptr;
    UserStatusDataBaseModel* _statusModel = nullptr;
    ItemDataBaseModel* _itemModel = nullptr;
    IBackendDataRoot* _dbSys = nullptr;
    engine::rx::Subscription _backendSubscription;
    // Holds at most one pending save, since Save clears it before it subscribes.
    engine::rx::DisposeBag _transactionDisposer;
    engine::rx::Subject<bool> _onInitialize;
    engine::rx::Subject<bool> _onCompleteSave;
    // The backend has reported, with or without a data root.
    bool _initialized1 = false;
    // The form defaults and the image provider have been read.
    bool _initialized2 = false;
    // Both steps are done; it is not set back to false.
    bool _initialized = false;
    // Stays 0 when the form defaults cannot be read, and SpeedToInt then gives 0 for ordinary
    // rates.
    float _defaultSpdX = 0.0f;
    const ButtonImageProvider* _buttonImageProvider = nullptr;  // null when its asset is missing
};
