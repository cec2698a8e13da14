// What the result screen reads and asks of its data model.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/rx/observable.h"
#include "stage/result_screen/result_collection_ui_view.h"
#include "stage/result_screen/result_level_up_ui_view.h"
#include "stage/result_screen/result_mission_clear_ui_view.h"
#include "stage/result_screen/result_otakara_ui_view.h"
#include "stage/result_screen/result_stage_clear_ui_view.h"

class IResultUIDataModel {
public:
    virtual ~IResultUIDataModel() = default;
    virtual const ResultStageClearUIView::EntryInfo& stageResultEntryInfo() const = 0;
    virtual const ResultMissionClearUIView::EntryInfo& missionEntryInfo() const = 0;
    // Empty unless the run's rank went up.
    virtual const std::optional<ResultLevelUpUIView::EntryInfo>& levelUpEntryInfo() const = 0;
    // Empty unless the run received items.
    virtual const std::optional<ResultOtakaraUIView::EntryInfo>& itemEntryInfo() const = 0;
    // Empty when the run collected nothing new.
    virtual const std::optional<ResultCollectionUIView::EntryInfo>& collectionEntryInfo() const = 0;
    // Writes the event clear flag and runs the episode transaction; the
    // transaction's success comes on onCompleteSave.
    virtual void Save() = 0;
    virtual engine::rx::Observable<bool> onCompleteSave() const = 0;
    virtual const std::map<std::string, int>& enemyDownInfo() const = 0;
    virtual const std::string& episodeSymbol() const = 0;
};
