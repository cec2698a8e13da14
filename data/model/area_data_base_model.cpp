/*
 * Loads the area master data and then keeps one episode model, with its own source and store, per
 * registered episode. Initialize has to succeed before CreateEpisodeModels can do anything, and
 * CreateEpisodeModels has to run before AddInactiveEpisodeModel can add a model. Totals and master
 * lookups go through the registered entries, and Dispose takes it all down.
 */
#include "data/model/area_data_base_model.h"

#include "data/store/trn_user_episode_data_save.h"
#include "foundation/symbol.h"

AreaDataBaseModel::AreaDataBaseModel(IMstAreaDataBase& areaDataBase) : _areaDataBase(&areaDataBase) {}

void AreaDataBaseModel::Initialize() {
    // After Dispose the source is null, so nothing is queried or reported.
    if (!_areaDataBase) return;
    _areaEpisodeData.reserve(Symbol::Episode::Ids.size());
    _initializing = true;
    _areaDataBase->onCompleteQueryGetMstAreaData()
        .Subscribe([this](const DBTaskResult<const MstAreaData*>& r) {
            // Takes one answer per Initialize; later results on the same stream are ignored.
            if (!_initializing) return;
            _initializing = false;
            // State is set before OnNext, so a subscriber can already read areaData and
            // initialized.
            _areaData = r.result.isSuccess() ? r.resultData : nullptr;
            _initialized = true;
            _onInitialized.OnNext(r.result);
        })
        .AddTo(_disposables);
    // Queried only after subscribing, since the answer can arrive during this call.
    _areaDataBase->QueryGetMstAreaData();
}

void AreaDataBaseModel::CreateEpisodeModels(const std::string& userId) {
    CreateEpisodeModels(userId, [] { return std::make_unique<ScriptableMasterEpisodeDataBase>(); });
}

void AreaDataBaseModel::CreateEpisodeModels(const std::string& userId, const EpisodeSourceFactory& makeSource) {
    // Without area data nothing is created and the user id stays unset.
    if (!_areaData || !makeSource) return;
    _userId = userId;
    for (const std::string& episodeId : _areaData->activeEpisodeIds()) {
        // Skips registered episodes, so a second call adds only what is lacking.
        if (Find(episodeId)) continue;
        Entry entry;
        entry.episodeId = episodeId;
        entry.source = makeSource();
        // The store gets this object as its master lookup, so it must not be used after this
        // object is gone.
        entry.store = std::make_unique<TrnUserEpisodeDataSave>(userId, this);
        entry.model = std::make_unique<EpisodeDataBaseModel>(*entry.source, *entry.store);
        entry.model->Initialize(episodeId);
        // Moving the entry moves only the owning pointers; the source and store that the model was
        // built on stay at their addresses.
        _areaEpisodeData.push_back(std::move(entry));
    }
}

EpisodeDataBaseModel* AreaDataBaseModel::AddInactiveEpisodeModel(const std::string& episodeId) {
    if (EpisodeDataBaseModel* model = Find(episodeId)) return model;
    // The user id is set only by CreateEpisodeModels, so an empty one means no models were
    // requested yet.
    if (!_areaData || !_userId || _areaData->GetData(episodeId) == nullptr) return nullptr;
    Entry entry;
    entry.episodeId = episodeId;
    entry.source = std::make_unique<ScriptableMasterEpisodeDataBase>();
    entry.store = std::make_unique<TrnUserEpisodeDataSave>(*_userId, this);
    entry.model = std::make_unique<EpisodeDataBaseModel>(*entry.source, *entry.store);
    entry.model->Initialize(episodeId);
    _areaEpisodeData.push_back(std::move(entry));
    return _areaEpisodeData.back().model.get();
}

// A linear search that also finds models added by AddInactiveEpisodeModel.
EpisodeDataBaseModel* AreaDataBaseModel::Find(const std::string& episodeId) const {
    for (const Entry& e : _areaEpisodeData) {
        if (e.episodeId == episodeId) return e.model.get();
    }
    return nullptr;
}

std::vector<EpisodeDataBaseModel*> AreaDataBaseModel::ActiveEpisodeModels() const {
    std::vector<EpisodeDataBaseModel*> out;
    out.reserve(_areaEpisodeData.size());
    for (const Entry& e : _areaEpisodeData) out.push_back(e.model.get());
    return out;
}

// Recounts from zero and caches the sum for clearedStageCount, which stays unchanged until the
// next call. Records of 3 and 5 cleared stages give 8.
int AreaDataBaseModel::CalculateClearedStageCount() {
    _clearedStageCount = 0;
    for (const Entry& e : _areaEpisodeData) {
        if (const auto* record = e.model->userData()) _clearedStageCount += record->CalculateClearedStageCount();
    }
    return _clearedStageCount;
}

int AreaDataBaseModel::CalculateStarCount() {
    _starCount = 0;
    for (const Entry& e : _areaEpisodeData) {
        if (const auto* record = e.model->userData()) _starCount += record->CalculateStarCount();
    }
    return _starCount;
}

// An empty result means the episode has no registered model or the model itself had no answer.
std::optional<bool> AreaDataBaseModel::IsBossStage(const std::string& episodeId, const std::string& stageId) const {
    const auto* model = Find(episodeId);
    return model ? model->IsBossStage(episodeId, stageId) : std::nullopt;
}

std::optional<bool> AreaDataBaseModel::IsClearChallenge(const std::string& episodeId,
                                                        const std::string& challengeId) const {
    const auto* model = Find(episodeId);
    return model ? model->IsClearChallenge(episodeId, challengeId) : std::nullopt;
}

// Drops the area subscription first, then disposes each model before its store. Pointers from
// EpisodeModel and ActiveEpisodeModels dangle once the entries are cleared.
void AreaDataBaseModel::Dispose() {
    _disposables.Clear();
    for (Entry& e : _areaEpisodeData) {
        e.model->Dispose();
        e.store->Dispose();
    }
    _areaEpisodeData.clear();
    _onInitialized.OnCompleted();
    _onEpisodeInitialized.OnCompleted();
    _areaDataBase = nullptr;
    _areaData = nullptr;
}
