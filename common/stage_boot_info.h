// The data pack that starts a stage, built by the menus and read back by the
// stage manager from the scene loader.
#pragma once

#include <string>

#include "common/scene_data_pack.h"
#include "common/player_type.h"
#include "common/pom_button_param.h"

class IBackendDataRoot;
class EpisodeDataBaseModel;

// Adds the stage's own data to the previous scenes kept by the base. The setters can change these
// fields after construction, but the scenes have none and stay as constructed.
class StageBootInfo : public DefaultSceneDataPack {
public:
    // The strings and the scene list are taken by value and moved in, while the two pointers are
    // stored as they are, so their targets must outlive any use through the pack.
    StageBootInfo(PlayerType pomType, PomButtonParam buttonParam, std::string episodeId, std::string stageId,
                  int fitStreetNorma, IBackendDataRoot* dbSys, EpisodeDataBaseModel* episodeModel,
                  GameScenes prevGameScenes, OptionalSceneList additiveScenes)
        : DefaultSceneDataPack(prevGameScenes, std::move(additiveScenes)),
          _pomType(pomType),
          _buttonParam(buttonParam),
          _dbSys(dbSys),
          _episodeModel(episodeModel),
          _episodeId(std::move(episodeId)),
          _stageId(std::move(stageId)),
          _fitStreetNorma(fitStreetNorma) {}

    // Replaces the base's null, so code holding only a SceneDataPack reaches the stage data
    // without a cast and can tell this pack from others.
    const StageBootInfo* stageBootInfo() const override { return this; }

    PlayerType pomType() const { return _pomType; }
    void SetPomType(PlayerType v) { _pomType = v; }
    // Refers to the pack's own copy: a later SetButtonParam changes what the caller sees through
    // it, so copy the value to keep it.
    const PomButtonParam& buttonParam() const { return _buttonParam; }
    void SetButtonParam(const PomButtonParam& v) { _buttonParam = v; }
    // The data root; may be absent. Not owned.
    IBackendDataRoot* dbSys() const { return _dbSys; }
    void SetDbSys(IBackendDataRoot* v) { _dbSys = v; }
    // The episode's progress model. Not owned.
    EpisodeDataBaseModel* episodeModel() const { return _episodeModel; }
    void SetEpisodeModel(EpisodeDataBaseModel* v) { _episodeModel = v; }
    const std::string& episodeId() const { return _episodeId; }
    void SetEpisodeId(std::string v) { _episodeId = std::move(v); }
    const std::string& stageId() const { return _stageId; }
    void SetStageId(std::string v) { _stageId = std::move(v); }
    int fitStreetNorma() const { return _fitStreetNorma; }
    void SetFitStreetNorma(int v) { _fitStreetNorma = v; }

private:
    PlayerType _pomType;
    PomButtonParam _buttonParam;
    IBackendDataRoot* _dbSys;
    EpisodeDataBaseModel* _episodeModel;
    std::string _episodeId;
    std::string _stageId;
    int _fitStreetNorma;
    std::string _treasureId;  // declared only
};
