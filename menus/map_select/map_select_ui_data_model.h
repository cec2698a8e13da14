// The episode select's data: one button record per active episode, in the
// area data's order, with its star-challenge counts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "menus/map_select/map_select_base_view.h"

class EpisodeDataBaseModel;
class AreaDataBaseModel;

class IMapSelectUIDataModel {
public:
    virtual ~IMapSelectUIDataModel() = default;
    virtual void Initialize() = 0;
    virtual engine::rx::Observable<bool> onInitialize() const = 0;
    virtual const MapSelectBaseView::EntryInfo& GetMapSelectBaseEntryInfo() const = 0;
};

class MapSelectUIDataModel : public engine::Component, public IMapSelectUIDataModel {
public:
    ~MapSelectUIDataModel() override { _backendSubscription.Dispose(); }

    // Waits for the save backend; then reads the area model's active episodes.
    void Initialize() override;
    engine::rx::Observable<bool> onInitialize() const override;
    const MapSelectBaseView::EntryInfo& GetMapSelectBaseEntryInfo() const override { return _entryInfo; }
    bool initialized() const { return _initialized; }
    void Serialize(engine::Archive&) {}

private:
    void OnBackendInitialized();

    MapSelectBaseView::EntryInfo _entryInfo;
    engine::rx::Subject<bool> _onInitialize;
    std::vector<std::pair<std::string, EpisodeDataBaseModel*>> _episodeModelDict;
    AreaDataBaseModel* _areaModel = nullptr;
    engine::rx::Subscription _backendSubscription;
    bool _initialized = false;
};
