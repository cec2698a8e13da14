#include "stage/pause/pause_ui_data_model.h"

#include "engine/core/log.h"

PauseUIDataModel::PauseUIDataModel(std::string stageId, const MstEpisodeData* episodeMst,
                                   EpisodeDataBaseModel* episodeModel)
    : _stageId(std::move(stageId)), _episodeModel(episodeModel) {
    if (episodeMst == nullptr) {
        engine::Log::Dev("PauseUIDataModel: no episode master data for stage '" + _stageId + "'; not an endless run");
        return;
    }
    const MstEpisodeData::StageData* stage = episodeMst->GetStageData(_stageId);
    _isForceClose = stage != nullptr && stage->type() == MstEpisodeData::StageData::Type::Street;
}
