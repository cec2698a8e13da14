/*
 * Turns an episode's progress into a map page with one button per stage. MapBaseUIView::Entry
 * takes the map picture and the episode model, fills in the title and star totals, then hands the
 * model to the picture's MapStageEpisodeManager. That passes it to MapStageButtonManager, which
 * picks a state for each button and initializes it. Presses travel back the other way: the
 * button's click becomes a stage id, the episode manager adds its episode id, and the view
 * republishes the pair through onSelectStage.
 */
#include "menus/map/map_base_ui_view.h"

#include <algorithm>

#include "data/master/mst_episode_data.h"
#include "data/model/episode_data_base_model.h"
#include "data/store/trn_user_episode_data.h"
#include "engine/anim/animator_ids.h"
#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "foundation/ui/ui_utility.h"
#include "menus/kiv_top/kiv_top_ui_presenter.h"

using engine::rx::Unit;

namespace {

// Combines the saved progress with the played flags. A Trg state means the progress is there but
// its animation has not been played. For example, a cleared stage with 3 of 3 challenges whose
// clear animation has played, but not the all-clear one, gives TrgMissionComplete. The flags are
// only read here.
MapStageButton::State PickState(const IReadOnlyTrnUserEpisodeStageData* record, const StageStarChallengeInfo& stars) {
    using S = MapStageButton::State;
    // A stage without a user record counts as locked, so the later checks can use the record
    // without testing it again.
    if (record == nullptr || !record->isPlayable()) return S::Lock;
    if (!record->isCleared()) return record->unlockStageAnimPlayed() ? S::UnLock : S::TrgUnclok;
    // The counts are compared for equality, so a cleared stage with 0 of 0 challenges also takes
    // this branch.
    if (stars.clearedStarChallengeNum == stars.starChallengeNum) {
        if (record->clearAllChallengeAnimPlayed()) return S::MissionComplete;
        return record->clearStageAnimPlayed() ? S::TrgMissionComplete : S::TrgClearAndMissionComplete;
    }
    return record->clearStageAnimPlayed() ? S::Clear : S::TrgClear;
}

}  // namespace

// ---- star area

void MapStageButtonStarArea::SetStarNum(int num, int max) {
    // The layout state depends on how many stars exist, not on how many are cleared. A max of 3
    // picks "Star3", while 7 is clamped to index 5 and picks "Star5".
    const int index = std::clamp(max, 0, static_cast<int>(ANM_STATE_HASH_TBL.size()) - 1);
    // The hash is kept in the member because OnEnable plays it again.
    _anmStateHash = engine::StringToHash(ANM_STATE_HASH_TBL[static_cast<std::size_t>(index)]);
    PlayStateIfActive(_animator.Get(), _anmStateHash);
    // Stops at the smaller of max and the number of star objects. With max 3 and num 2, stars 0
    // and 1 are cleared and star 2 is not.
    for (int i = 0; i < max && static_cast<std::size_t>(i) < _stars.size(); ++i) {
        MapStageButtonStar* star = _stars[static_cast<std::size_t>(i)].Get();
        if (star == nullptr) continue;
        if (i < num) {
            star->SetCleared();
        } else {
            star->SetNotCleared();
        }
    }
}

// ---- stage button

void MapStageButton::Initialize(State state, int stageNo, const StageStarChallengeInfo& starInfo, bool isFitStreet,
                                bool isBoss, int unlockStarNum) {
    _state = state;
    struct Row {
        const char* trigger;
        int status;
        bool lockCondition;
    };
    // Each state maps to a starting pose and a "button_status" number. The Trg states start from
    // the pose before the change: TrgClear uses "StateOpen" with status 2, and TrgMissionComplete
    // uses "StateClear" with status 3. Plain states use status 0, and Lock alone turns the lock
    // condition on.
    Row row{"StateLock", 0, false};
    switch (state) {
        case State::Lock: row = {"StateLock", 0, true}; break;
        case State::UnLock: row = {"StateOpen", 0, false}; break;
        case State::Clear: row = {"StateClear", 0, false}; break;
        case State::MissionComplete: row = {"StateClearAll", 0, false}; break;
        case State::TrgUnclok: row = {"StateLock", 1, false}; break;
        case State::TrgClear: row = {"StateOpen", 2, false}; break;
        case State::TrgMissionComplete: row = {"StateClear", 3, false}; break;
        case State::TrgClearAndMissionComplete: row = {"StateOpen", 3, false}; break;
    }
    engine::Animator* animator = _animator.Get();
    if (animator != nullptr) {
        animator->SetTrigger(row.trigger);
        animator->SetInteger("button_status", row.status);
    }
    // Zero or less means there is no star requirement to display. With a requirement, the text is
    // filled in for every state, but the condition is switched on for Lock only.
    if (unlockStarNum >= 1) {
        if (engine::ui::Text* t = _unlockStarNumText.Get()) {
            std::string text(UNLOCK_STAR_FORMAT);
            // The format must contain "{0}": if find returned npos, replace would throw
            // std::out_of_range. A requirement of 12 puts "12" in front of the size tag.
            text.replace(text.find("{0}"), 3, std::to_string(unlockStarNum));
            t->SetText(text);
        }
        if (animator != nullptr) animator->SetTrigger(row.lockCondition ? "LockConditionOn" : "LockConditionOff");
    } else if (animator != nullptr) {
        animator->SetTrigger("LockConditionOff");
    }
    if (animator != nullptr) {
        // The street type is tested first, so it wins if both flags are set.
        animator->SetTrigger(isFitStreet ? "TypeFit" : isBoss ? "TypeBoss" : "TypeRegular");
        animator->SetTrigger("NowIconOff");
        animator->SetTrigger(stageNo >= 10 ? "Num10OverOn" : "Num10OverOff");
    }
    if (MapStageButtonStarArea* area = _starArea.Get()) {
        area->SetStarNum(starInfo.clearedStarChallengeNum, starInfo.starChallengeNum);
    }
    for (const engine::Ref<engine::ui::Text>& ref : _stageNoText) {
        if (engine::ui::Text* t = ref.Get()) t->SetText(std::to_string(stageNo));
    }
    // TrgUnclok uses the "StateLock" pose but can still be pressed, because interactability
    // follows the state and not the pose.
    if (engine::ui::Button* b = _button.Get()) b->SetInteractable(state != State::Lock);
    if (engine::GameObject* lock = _lockObject.Get()) lock->SetActive(state == State::Lock);
}

// Without a button the stream stays silent, so callers can subscribe without a null check.
engine::rx::Observable<Unit> MapStageButton::onPress() const {
    const engine::ui::Button* b = _button.Get();
    return b != nullptr ? b->onClick() : engine::rx::Never<Unit>();
}

// ---- button manager

void MapStageButtonManager::Initialize(const IReadOnlyEpisodeDataBaseModel& episodeModel) {
    const MstEpisodeData* mst = episodeModel.mstData();
    const IReadOnlyTrnUserEpisodeData* user = episodeModel.userData();
    for (std::size_t i = 0; i < _data.size(); ++i) {
        const Data& d = _data[i];
        MapStageButton* button = d._button.Get();
        if (button == nullptr) continue;
        const IReadOnlyTrnUserEpisodeStageData* record = user != nullptr ? user->GetStageData(d._stageId) : nullptr;
        const StageStarChallengeInfo stars = episodeModel.GetStarChallengeInfo(d._stageId);
        // ContainsStage is asked before GetStageData, so a missing episode master and an unknown
        // stage id both end up as a null stage.
        const MstEpisodeData::StageData* stage =
            mst != nullptr && mst->ContainsStage(d._stageId) ? mst->GetStageData(d._stageId) : nullptr;
        if (stage == nullptr) {
            engine::Log::Dev("MapStageButtonManager: stage '" + d._stageId + "' has no master record; it stays locked");
        }
        // Master data outranks the user record: a stage the master lacks stays locked and is drawn
        // as Normal, whatever progress was saved for it.
        const MapStageButton::State state = stage != nullptr ? PickState(record, stars) : MapStageButton::State::Lock;
        const auto type = stage != nullptr ? stage->type() : MstEpisodeData::StageData::Type::Normal;
        button->Initialize(state, d._stageNo, stars, type == MstEpisodeData::StageData::Type::Street,
                           type == MstEpisodeData::StageData::Type::Boss, episodeModel.GetUnLockStarNum(d._stageId));
        // Locked buttons get no press handler. For the others the id is captured by value, so the
        // handler does not depend on the loop's reference.
        if (state != MapStageButton::State::Lock) {
            const std::string stageId = d._stageId;
            button->onPress().Subscribe([this, stageId](Unit) { OnSelect(stageId); }).AddTo(disposables());
        }
    }
}

GameScenes MapStageButtonManager::GetScene(const std::string& stageId) const {
    for (const Data& d : _data) {
        if (d._stageId != stageId) continue;
        return KIV_TopUIPresenter::ParseSceneIgnoreCase(d._scene).value_or(GameScenes::BootScene);
    }
    return GameScenes::BootScene;
}

// Lets a caller tell a real scene from GetScene's BootScene fallback. As in GetScene, the first
// entry with the id decides, even if a later duplicate has a usable name.
bool MapStageButtonManager::HasScene(const std::string& stageId) const {
    for (const Data& d : _data) {
        if (d._stageId == stageId) return KIV_TopUIPresenter::ParseSceneIgnoreCase(d._scene).has_value();
    }
    return false;
}

// ---- episode manager

void MapStageEpisodeManager::Initialize(const IReadOnlyEpisodeDataBaseModel& episodeModel) {
    MapStageButtonManager* buttons = _stageButtonManager.Get();
    if (buttons == nullptr) return;
    buttons->Initialize(episodeModel);
    // The buttons are initialized again on each call, but the relay below is subscribed once. A
    // second subscription would publish each selection twice.
    if (_hooked) return;
    _hooked = true;
    buttons->onSelect()
        .Subscribe([this](const std::string& stageId) {
            _onSelect.OnNext(OnSelectData{_episodeId, stageId});
        })
        .AddTo(disposables());
}

GameScenes MapStageEpisodeManager::GetScene(const std::string& stageId) const {
    const MapStageButtonManager* buttons = _stageButtonManager.Get();
    return buttons != nullptr ? buttons->GetScene(stageId) : GameScenes::BootScene;
}

bool MapStageEpisodeManager::HasScene(const std::string& stageId) const {
    const MapStageButtonManager* buttons = _stageButtonManager.Get();
    return buttons != nullptr && buttons->HasScene(stageId);
}

// ---- base view

void MapBaseUIView::Entry(const std::any& entryInfo) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, so the check below covers that case too.
    const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo);
    if (info == nullptr || info->_mapImage == nullptr || info->_episodeDataModel == nullptr) {
        engine::Log::Dev("MapBaseUIView: no map picture or episode model to show");
        return;
    }
    if (engine::GameObject* content = _contentView.Get())
        info->_mapImage->transform().SetParent(&content->transform(), false);
    // The manager lives on the map picture and not on this view, so it has to be looked up at each
    // entry. The title and star totals are still filled in when the lookup finds nothing.
    _episodeManager = engine::Ref<MapStageEpisodeManager>(info->_mapImage->GetComponent<MapStageEpisodeManager>());
    const StageStarChallengeInfo stars = info->_episodeDataModel->GetEpisodeStarChallengeInfo();
    if (engine::ui::Text* t = _titleText.Get()) t->SetText(info->_episodeName);
    if (engine::ui::Text* t = _starNumText.Get()) t->SetText(std::to_string(stars.clearedStarChallengeNum));
    if (engine::ui::Text* t = _starMaxText.Get()) t->SetText(std::to_string(stars.starChallengeNum));
    MapStageEpisodeManager* manager = _episodeManager.Get();
    if (manager == nullptr) {
        engine::Log::Dev("MapBaseUIView: the map picture has no MapStageEpisodeManager");
        return;
    }
    manager->Initialize(*info->_episodeDataModel);
    manager->onSelect()
        .Subscribe([this](const MapStageEpisodeManager::OnSelectData& d) { _onSelectStage.OnNext(d); })
        .AddTo(disposables());
}

void MapBaseUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

// Return emits one value on subscription and then completes, so a caller waiting for entry or exit
// goes on without delay.
engine::rx::Observable<Unit> MapBaseUIView::onEntryComplete() const { return engine::rx::Return(Unit{}); }
engine::rx::Observable<Unit> MapBaseUIView::onExitComplete() const { return engine::rx::Return(Unit{}); }
