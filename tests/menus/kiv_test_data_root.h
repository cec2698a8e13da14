// Test support: a data root over real models read from the shipped master data,
// with the event edition's episode, for the KIV top's tests.
#pragma once

#include <string>

#include "data/backend/local_save_system.h"
#include "data/master/master_data_sources.h"
#include "data/model/episode_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/store/trn_user_episode_data_save.h"
#include "data/store/trn_user_player_status_data_save.h"
#include "engine/rx/sources.h"

namespace kiv_test {

// The tables and stores are declared before the two models because members are built in
// declaration order and the models' constructors take them. Moving status or episode above them
// would hand over objects not yet constructed.
class KivTestDataRoot final : public IBackendDataRoot {
public:
    explicit KivTestDataRoot(const std::string& userId)
        : _statusStore(userId),
          _episodeStore(userId, nullptr),
          status(_playerGrowth, _buttonGrowth, _levelParam, _slots, _statusStore),
          episode(_episodes, _episodeStore) {}
    // Gives a default result to each subscriber on its own, without waiting for HandleInitial, so
    // its arrival does not mean the models are ready.
    engine::rx::Observable<DBResult> onInitialized() const override { return engine::rx::Return(DBResult{}); }
    // Call this before reading status or episode; the constructor only wires them to their tables
    // and stores.
    void HandleInitial() override {
        status.Initialize();
        episode.Initialize("episodeKIVRelease");
    }
    void Dispose() override {}

private:
    ScriptableMasterPlayerGrowthDataBase _playerGrowth;
    ScriptableMasterButtonGrowthDataBase _buttonGrowth;
    ScriptableMasterButtonLevelParamDataBase _levelParam;
    ScriptableMstButtonSlotDataBase _slots;
    ScriptableMasterEpisodeDataBase _episodes;
    TrnUserPlayerStatusDataSave _statusStore;
    TrnUserEpisodeDataSave _episodeStore;

public:
    UserStatusDataBaseModel status;
    EpisodeDataBaseModel episode;
};

}  // namespace kiv_test
