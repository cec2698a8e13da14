// The KIV top's data model: the agreement flag in general.json, the form
// chosen on the toggle (equipped in memory only), one episode model per game
// button, and the StageBootInfo a stage starts with.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/i_backend.h"
#include "data/ld_util.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "common/stage_boot_info.h"

class EpisodeDataBaseModel;
class IReadOnlyEpisodeDataBaseModel;
class UserStatusDataBaseModel;

class IKIV_TopBaseUIDataModel {
public:
    virtual ~IKIV_TopBaseUIDataModel() = default;
    virtual void Initialize() = 0;
    virtual engine::rx::Observable<bool> onInitialize() const = 0;
    // Null (and a development-log line) when the episode is not registered,
    // the stage is not in its master data or there is no status model.
    virtual std::unique_ptr<StageBootInfo> CreateStageBootInfo(const std::string& episodeId,
                                                               const std::string& stageId) = 0;
    // "change/macho" when mukimuki, else "change/normal".
    virtual void EquipButton(bool mukimuki) = 0;
    virtual bool agreement() const = 0;
    virtual void SetAgreement() = 0;
};

class KIV_TopBaseUIDataModel : public engine::Component, public IKIV_TopBaseUIDataModel {
public:
    static inline const std::string GENERAL_DATA_FILE_PATH = "general" + LDUtil::FileExtName;
    static inline const std::string GENERAL_DATA_AGREEMENT = "agreement";
    static inline const std::string GENERAL_DATA_AGREEMENT_VALUE = "true";
    // The endless-run quota of a Street stage without a Happy challenge.
    static constexpr int NoFitStreetNorma = 2147483647;

    // What the model reads of the save backend's data root: its status model
    // and the area model's episode models; by default the game's data root.
    // Tests that build a data root of their own set their own (an empty one
    // restores the default).
    struct DataRootAccess {
        std::function<UserStatusDataBaseModel*(IBackendDataRoot&)> statusModel;
        std::function<EpisodeDataBaseModel*(IBackendDataRoot&, const std::string& episodeId)> episodeModel;
    };
    static void SetDataRootAccess(DataRootAccess access);

    ~KIV_TopBaseUIDataModel() override;

    void Initialize() override;
    engine::rx::Observable<bool> onInitialize() const override;
    // Registers the episode's model; null (and no change) when the id is
    // already registered or the data root has no such episode.
    IReadOnlyEpisodeDataBaseModel* CreateEpisodeModel(const std::string& episodeId);
    std::unique_ptr<StageBootInfo> CreateStageBootInfo(const std::string& episodeId,
                                                       const std::string& stageId) override;
    void EquipButton(bool mukimuki) override;
    bool agreement() const override;
    void SetAgreement() override;

    bool IsFitStreet(const std::string& episodeId, const std::string& stageId) const;
    int CalcFitStreetNorma(const std::string& episodeId, const std::string& stageId) const;

    bool initialized() const { return _initialized; }
    UserStatusDataBaseModel* statusModel() const { return _statusModel; }
    const std::map<std::string, EpisodeDataBaseModel*>& episodeModels() const { return _episodeModelDic; }

    void Serialize(engine::Archive&) {}

private:
    static IBackend* backend();
    void OnBackendInitialized();

    std::map<std::string, EpisodeDataBaseModel*> _episodeModelDic;
    UserStatusDataBaseModel* _statusModel = nullptr;
    IBackendDataRoot* _dbSys = nullptr;
    std::unique_ptr<LDUtil> _generalData;
    engine::rx::Subject<bool> _onInitialize;
    bool _initialized = false;
    engine::rx::Subscription _backendSubscription;
};
