/*
 * Settles once, at construction, whether the pause window closes by force: from the stage's master
 * type when an episode is given, else from the caller's flag.
 */
#include "stage/pause/pause_ui_data_model.h"

#include "engine/core/log.h"

PauseUIDataModel::PauseUIDataModel(std::string stageId, const MstEpisodeData* episodeMst,
                                   EpisodeDataBaseModel* episodeModel, bool streetWithoutMaster)
    : _stageId(std::move(stageId)), _episodeModel(episodeModel) {
    if (episodeMst == nullptr) {
        _isForceClose = streetWithoutMaster;
        engine::Log::Dev("PauseUIDataModel: no episode master data for stage '" + _stageId + "'; " +
                         (streetWithoutMaster ? "an endless run by its loop manager" : "not an endless run"));
        return;
    }
    // Looks up by _stageId because the parameter was already moved from in the initializer list.
    const MstEpisodeData::StageData* stage = episodeMst->GetStageData(_stageId);
    _isForceClose = stage != nullptr && stage->type() == MstEpisodeData::StageData::Type::Street;
}
