// LarderDataBase: the data root. Built by the save backend with the user id;
// HandleInitial builds every master source, save store and model, writes the
// first-run files when the status file is absent, initialises the nine core
// models and reports one DBResult, then builds the settings model and the
// episode models. Everything runs inside HandleInitial.
//
// A failure (an unreadable save file, a damaged master asset, a failed
// first-run write) is reported as Failure, yet every model is still built and
// initialised, holding defaults where its data could not be read, so readers
// never find a missing model.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/i_backend_data_root.h"
#include "data/master/master_data_sources.h"
#include "data/model/area_data_base_model.h"
#include "data/model/enemy_data_base_model.h"
#include "data/model/episode_data_base_model.h"
#include "data/model/fit_album_data_base_model.h"
#include "data/model/item_data_base_model.h"
#include "data/model/lottery_data_base_model.h"
#include "data/model/mini_game1_data_base_model.h"
#include "data/model/mission_data_base_model.h"
#include "data/model/omiyage_data_base_model.h"
#include "data/model/user_initializer_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/store/settings_data_base_model.h"
#include "data/store/trn_user_collection_stores.h"
#include "data/store/trn_user_episode_data_save.h"
#include "data/store/trn_user_item_data_save.h"
#include "data/store/trn_user_mission_stores.h"
#include "data/store/trn_user_player_status_data_save.h"
#include "data/store/trn_user_present_box_data_save.h"
#include "data/store/trn_user_settings_stores.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"

// The models as screens, the stage and the minigames reach them. Each is
// non-null once the root's HandleInitial has returned.
class IDataBase {
public:
    virtual ~IDataBase() = default;
    virtual ItemDataBaseModel* itemModel() const = 0;
    virtual UserStatusDataBaseModel* statusModel() const = 0;
    virtual LotteryDataBaseModel* lotteryModel() const = 0;
    virtual OmiyageDataBaseModel* omiyageModel() const = 0;
    virtual FitAlbumDataBaseModel* fitAlbumModel() const = 0;
    virtual MissionDataBaseModel* missionModel() const = 0;
    virtual EnemyDataBaseModel* enemyModel() const = 0;
    virtual AreaDataBaseModel* areaModel() const = 0;
    virtual MiniGame1DataBaseModel* miniGame1Model() const = 0;
    virtual SettingsDataBaseModel* settingsModel() const = 0;
    // A new, uninitialised episode model over its own source and store, both
    // owned by the root.
    virtual EpisodeDataBaseModel* CreateEpisodeModel() = 0;

    // The backend's data root as IDataBase; null for null or another kind.
    static IDataBase* From(IBackendDataRoot* root) { return dynamic_cast<IDataBase*>(root); }
};

class LarderDataBase final : public IDataBase, public IBackendDataRoot {
public:
    explicit LarderDataBase(std::string userId);
    ~LarderDataBase() override;
    LarderDataBase(const LarderDataBase&) = delete;
    LarderDataBase& operator=(const LarderDataBase&) = delete;

    // Makes the save backend build this root at start, and lets the KIV top
    // data model reach its models.
    static void Install();

    void HandleInitial() override;
    engine::rx::Observable<DBResult> onInitialized() const override { return _onInitialized.AsObservable(); }
    bool initialized() const { return _initialized; }
    void SetInitialized(bool v) { _initialized = v; }
    const std::string& userId() const { return _userId; }

    ItemDataBaseModel* itemModel() const override { return _itemDataBaseModel.get(); }
    UserStatusDataBaseModel* statusModel() const override { return _userStatusModel.get(); }
    LotteryDataBaseModel* lotteryModel() const override { return _lotteryModel.get(); }
    OmiyageDataBaseModel* omiyageModel() const override { return _omiyageModel.get(); }
    FitAlbumDataBaseModel* fitAlbumModel() const override { return _fitAlbumModel.get(); }
    MissionDataBaseModel* missionModel() const override { return _missionModel.get(); }
    EnemyDataBaseModel* enemyModel() const override { return _enemyModel.get(); }
    AreaDataBaseModel* areaModel() const override { return _areaModel.get(); }
    MiniGame1DataBaseModel* miniGame1Model() const override { return _miniGame1Model.get(); }
    SettingsDataBaseModel* settingsModel() const override { return _settingsModel.get(); }
    EpisodeDataBaseModel* CreateEpisodeModel() override;

    // Disposes stores, models and subscriptions in the order they were added.
    void Dispose() override;

private:
    void OnConfirmStatusExist(const DBTaskResult<bool>& answer);
    void RunModelInitialization();
    void BuildLateModels();
    void Report(DBResult result);

    bool _initialized = false;
    engine::rx::Subject<DBResult> _onInitialized;
    std::string _userId;
    bool _reported = false;
    bool _failed = false;  // a failure met before the models' initialisation
    bool _handled = false;

    // Sources and stores first, so the models (which hold them unowned) are
    // destroyed before them.
    std::unique_ptr<IMstCommonItemDataBase> _mstCommonItemDataBase;
    std::unique_ptr<IMstPresentDataBase> _mstPresentDataBase;
    std::unique_ptr<IMstPlayerGrowthDataBase> _mstPlayerGrowthDataBase;
    std::unique_ptr<IMstButtonGrowthDataBase> _mstButtonGrowthDataBase;
    std::unique_ptr<IMstButtonLevelParamDataBase> _mstButtonLevelParamDataBase;
    std::unique_ptr<IMstButtonItemDataBase> _mstButtonItemDataBase;
    std::unique_ptr<IMstLotteryDataBase> _mstLotteryDataBase;
    std::unique_ptr<IMstButtonSlotDataBase> _mstButtonSlotData;
    std::unique_ptr<IMstOmiyageDataBase> _mstOmiyageDataBase;
    std::unique_ptr<IMstFitAlbumDataBase> _mstFitAlbumDataBase;
    std::unique_ptr<IMstMissionDataBase> _mstMissionDataBase;
    std::unique_ptr<IMstEnemyDataBase> _mstEnemyDataBase;
    std::unique_ptr<IMstAreaDataBase> _mstAreaDataBase;
    std::unique_ptr<IMstUserInitialDataBase> _mstPlayerInitialDataBase;

    std::unique_ptr<TrnUserPresentBoxDataSave> _userPresentBoxDataBase;
    std::unique_ptr<TrnUserItemDataSave> _userItemDataBase;
    std::unique_ptr<TrnUserPlayerStatusDataSave> _userStatusDataBase;
    std::unique_ptr<TrnUserOmiyageDataBase> _userOmiyageDataBase;
    std::unique_ptr<TrnUserFitAlbumDataBase> _userFitAlbumDataBase;
    std::unique_ptr<TrnUserMissionStatusDataBase> _userMissionStatusDataBase;
    std::unique_ptr<TrnUserMissionAchievedDataBase> _userMissionAchievedDataBase;
    std::unique_ptr<TrnUserMiniGame1DataBase> _userMiniGame1DataBase;
    std::unique_ptr<TrnUserSettingsDataBase> _userSettingsDataBase;

    struct EpisodeParts {
        std::unique_ptr<IMstEpisodeDataBase> source;
        std::unique_ptr<TrnUserEpisodeDataSave> store;
        std::unique_ptr<EpisodeDataBaseModel> model;
    };
    std::vector<EpisodeParts> _createdEpisodes;

    std::unique_ptr<ItemDataBaseModel> _itemDataBaseModel;
    std::unique_ptr<UserInitializerModel> _userInitializerModel;
    std::unique_ptr<UserStatusDataBaseModel> _userStatusModel;
    std::unique_ptr<LotteryDataBaseModel> _lotteryModel;
    std::unique_ptr<OmiyageDataBaseModel> _omiyageModel;
    std::unique_ptr<FitAlbumDataBaseModel> _fitAlbumModel;
    std::unique_ptr<EnemyDataBaseModel> _enemyModel;
    std::unique_ptr<AreaDataBaseModel> _areaModel;
    std::unique_ptr<MiniGame1DataBaseModel> _miniGame1Model;
    std::unique_ptr<MissionDataBaseModel> _missionModel;
    std::unique_ptr<SettingsDataBaseModel> _settingsModel;

    // Dispose actions in the order their things were added.
    std::vector<std::function<void()>> _disposables;
    std::vector<engine::rx::Subscription> _subscriptions;
};
