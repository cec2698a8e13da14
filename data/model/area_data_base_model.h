// AreaDataBaseModel: the area master data, one episode model per active
// episode (each with its own master source and save store, owned here), and
// two totals over those models: cleared stages and stars.
//
// The area source is not owned and must outlive the model.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/master/master_data_sources.h"
#include "data/model/episode_data_base_model.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"

class AreaDataBaseModel : public IEpisodeMasterLookup {
public:
    // Makes the master episode source of one episode model.
    using EpisodeSourceFactory = std::function<std::unique_ptr<IMstEpisodeDataBase>()>;

    explicit AreaDataBaseModel(IMstAreaDataBase& areaDataBase);
    ~AreaDataBaseModel() override { Dispose(); }
    AreaDataBaseModel(const AreaDataBaseModel&) = delete;
    AreaDataBaseModel& operator=(const AreaDataBaseModel&) = delete;

    // Asks for the area data; reports its result before it returns and counts
    // itself initialised either way.
    void Initialize();
    engine::rx::Observable<DBResult> onInitialized() const { return _onInitialized.AsObservable(); }
    engine::rx::Observable<DBResult> onEpisodeInitialized() const { return _onEpisodeInitialized.AsObservable(); }
    bool initialized() const { return _initialized; }
    // Null when the area data did not load.
    const MstAreaData* areaData() const { return _areaData; }

    // Builds, initialises and registers one episode model per active episode,
    // in the area data's order, over the shipped master episodes.
    void CreateEpisodeModels(const std::string& userId);
    // The same with master sources from `makeSource`.
    void CreateEpisodeModels(const std::string& userId, const EpisodeSourceFactory& makeSource);

    // Registers the model of an episode the area data holds but does not activate
    // (a play-test opening its stage); the registered one when there is one, null
    // when the area data has no such episode or no episode models were made yet.
    EpisodeDataBaseModel* AddInactiveEpisodeModel(const std::string& episodeId);

    bool IsActiveEpisode(const std::string& episodeId) const { return Find(episodeId) != nullptr; }
    // Null for an episode that is not active.
    EpisodeDataBaseModel* EpisodeModel(const std::string& episodeId) const { return Find(episodeId); }
    // The registered models, in the area data's order.
    std::vector<EpisodeDataBaseModel*> ActiveEpisodeModels() const;

    // Each total skips models that hold no record (their load failed).
    int CalculateClearedStageCount();
    int clearedStageCount() const { return _clearedStageCount; }
    int CalculateStarCount();
    int StarCount() const { return _starCount; }

    // IEpisodeMasterLookup, through the episode's model.
    std::optional<bool> IsBossStage(const std::string& episodeId, const std::string& stageId) const override;
    std::optional<bool> IsClearChallenge(const std::string& episodeId, const std::string& challengeId) const override;

    void Dispose();

private:
    struct Entry {
        std::string episodeId;
        std::unique_ptr<IMstEpisodeDataBase> source;
        std::unique_ptr<IUserEpisodeDataBase> store;
        std::unique_ptr<EpisodeDataBaseModel> model;
    };

    EpisodeDataBaseModel* Find(const std::string& episodeId) const;

    engine::rx::DisposeBag _disposables;
    IMstAreaDataBase* _areaDataBase = nullptr;
    const MstAreaData* _areaData = nullptr;
    std::optional<std::string> _userId;  // set by CreateEpisodeModels
    engine::rx::Subject<DBResult> _onInitialized;
    engine::rx::Subject<DBResult> _onEpisodeInitialized;
    bool _initialized = false;
    bool _initializing = false;
    std::vector<Entry> _areaEpisodeData;  // in registration order
    int _clearedStageCount = 0;
    int _starCount = 0;
};
