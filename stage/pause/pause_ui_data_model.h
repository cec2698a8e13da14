// The pause screen's data model of one stage run. The entry record stays empty;
// isForceClose holds on an endless run (the stage's master type is Street).
#pragma once

#include <string>

#include "data/master/mst_episode_data.h"
#include "stage/pause/i_pause_ui_data_model.h"

class EpisodeDataBaseModel;

class PauseUIDataModel final : public IPauseUIDataModel {
public:
    // episodeMst: the master data of the stage's episode; without it (or without the
    // stage in it) the window closes by force only when streetWithoutMaster says the
    // stage runs as an endless run, and that is logged.
    PauseUIDataModel(std::string stageId, const MstEpisodeData* episodeMst, EpisodeDataBaseModel* episodeModel = nullptr,
                     bool streetWithoutMaster = false);

    const PauseBaseUIView::EntryInfo& pauseEntryInfo() const override { return _pauseEntryInfo; }
    bool isForceClose() const override { return _isForceClose; }
    const std::string& stageId() const { return _stageId; }
    EpisodeDataBaseModel* episodeModel() const { return _episodeModel; }

private:
    std::string _stageId;
    EpisodeDataBaseModel* _episodeModel;
    PauseBaseUIView::EntryInfo _pauseEntryInfo;
    bool _isForceClose = false;
};
