// The stage map's picture page: the episode's title and star counts, and the
// map picture with one button per stage. Each button shows its stage's number,
// kind, stars and lock, and plays once the change that happened since the
// last visit (opened, cleared, all challenges cleared).
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/game_scenes.h"
#include "common/stage_star_challenge_info.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"
#include "menus/widgets/menu_widgets.h"

// A forward declaration is enough here, since this header names the model only by pointer and
// reference.
class IReadOnlyEpisodeDataBaseModel;

// Shows a stage's challenge stars. SetStarNum chooses the animator state and marks the single
// stars, and the remembered state is played again when the component is enabled.
class MapStageButtonStarArea : public engine::Component {
public:
    // Indexed by the total number of stars, from 0 to 5. SetStarNum clamps to the table's size, so
    // adding an entry raises the limit without touching that code.
    static constexpr std::array<std::string_view, 6> ANM_STATE_HASH_TBL{"Star0", "Star1", "Star2",
                                                                        "Star3", "Star4", "Star5"};
    // The picture of `max` stars; the first `num` cleared.
    void SetStarNum(int num, int max);
    std::int32_t anmStateHash() const { return _anmStateHash; }

    // Plays the state chosen by the last SetStarNum, so a choice made before this component was
    // enabled is applied now.
    void OnEnable() override { PlayStateIfActive(_animator.Get(), _anmStateHash); }
    void Serialize(engine::Archive& ar) {
        ar("_animator", _animator);
        ar("_stars", _stars);
    }

    // Stays 0 until SetStarNum has run for the first time.
    std::int32_t _anmStateHash = 0;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<MapStageButtonStar>> _stars;
};

// One stage's button. Initialize translates a State and the stage's details into animator
// triggers, texts and interactability; the caller decides the state and subscribes to onPress.
class MapStageButton : public engine::Component {
public:
    // Values 0 to 3 are settled states. Values 4 to 7 stand for the same kind of progress with an
    // animation still to be played, and Initialize gives them a nonzero "button_status".
    enum class State {
        Lock = 0,
        UnLock = 1,
        Clear = 2,
        MissionComplete = 3,
        TrgUnclok = 4,
        TrgClear = 5,
        TrgMissionComplete = 6,
        TrgClearAndMissionComplete = 7,
    };
    // Initialize replaces "{0}" with the star count, so the placeholder must stay in the text. The
    // rest is markup and a word meaning "needed".
    static constexpr std::string_view UNLOCK_STAR_FORMAT = "{0}<size=\"22\"> 必要</size>";

    void Initialize(State state, int stageNo, const StageStarChallengeInfo& starInfo, bool isFitStreet, bool isBoss,
                    int unlockStarNum);
    engine::rx::Observable<engine::rx::Unit> onPress() const;
    engine::ui::Button* button() const { return _button.Get(); }
    State state() const { return _state; }

    void Serialize(engine::Archive& ar) {
        ar("_animator", _animator);
        ar("_button", _button);
        ar("_unlockStarNumText", _unlockStarNumText);
        ar("_starArea", _starArea);
        ar("_stageNoText", _stageNoText);
        ar("_lockObject", _lockObject);
    }

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _unlockStarNumText;
    engine::Ref<MapStageButtonStarArea> _starArea;
    // Several texts can carry the stage number; Initialize writes the same number to each one that
    // is set.
    std::vector<engine::Ref<engine::ui::Text>> _stageNoText;
    // The lock picture, shown while the button cannot be pressed (optional).
    engine::Ref<engine::GameObject> _lockObject;

private:
    // Remembers what Initialize was last given. Until then the button reports Lock.
    State _state = State::Lock;
};

// Holds the table that ties stage ids to buttons and scene names. It initializes the buttons from
// the episode model, merges their presses into one stream of stage ids, and answers scene lookups
// from the same table.
class MapStageButtonManager : public engine::Component {
public:
    // One serialized row of the table. _stageId is the key for the master data, the user record
    // and the scene lookup; _stageNo is just the number drawn on the button.
    struct Data {
        int _stageNo = 0;
        engine::Ref<MapStageButton> _button;
        std::string _stageId;
        std::string _scene;
        void Serialize(engine::Archive& ar) {
            ar("_stageNo", _stageNo);
            ar("_button", _button);
            ar("_stageId", _stageId);
            ar("_scene", _scene);
        }
    };

    // Picks each button's state from the episode's record and played flags.
    void Initialize(const IReadOnlyEpisodeDataBaseModel& episodeModel);
    // The press handlers end here, and calling it directly publishes a selection in the same way.
    // It does not check the id or the button's state.
    void OnSelect(const std::string& stageId) { _onSelect.OnNext(stageId); }
    engine::rx::Observable<std::string> onSelect() const { return _onSelect.AsObservable(); }
    // The scene of the first entry with `stageId` (its name compared ignoring
    // case); BootScene for an id no entry carries or a name that is no scene.
    GameScenes GetScene(const std::string& stageId) const;
    // The entry's scene name names a scene.
    bool HasScene(const std::string& stageId) const;
    const std::vector<Data>& datas() const { return _data; }

    void Serialize(engine::Archive& ar) { ar("_data", _data); }

    std::vector<Data> _data;

private:
    engine::rx::Subject<std::string> _onSelect;
};

// Adds the episode id to the button manager's selections, so listeners get a complete episode and
// stage pair. Scene lookups are passed on, falling back to BootScene or false when no button
// manager is set.
class MapStageEpisodeManager : public engine::Component {
public:
    struct OnSelectData {
        std::string _episodeId;
        std::string _stageId;
        const std::string& episodeId() const { return _episodeId; }
        const std::string& stageId() const { return _stageId; }
    };

    void Initialize(const IReadOnlyEpisodeDataBaseModel& episodeModel);
    engine::rx::Observable<OnSelectData> onSelect() const { return _onSelect.AsObservable(); }
    GameScenes GetScene(const std::string& stageId) const;
    bool HasScene(const std::string& stageId) const;
    const std::string& episodeId() const { return _episodeId; }
    MapStageButtonManager* stageButtonManager() const { return _stageButtonManager.Get(); }

    void Serialize(engine::Archive& ar) {
        ar("_episodeId", _episodeId);
        ar("_stageButtonManager", _stageButtonManager);
    }

    // Comes from the serialized data and is not taken from the model given to Initialize, so the
    // two have to describe the same episode for a selection to be right.
    std::string _episodeId;
    engine::Ref<MapStageButtonManager> _stageButtonManager;

private:
    engine::rx::Subject<OnSelectData> _onSelect;
    // Set once the relay from the button manager is subscribed, which keeps later Initialize calls
    // from adding another. It stays false while no button manager is set, so a later call can
    // still connect it.
    bool _hooked = false;
};

// The page itself. It places a supplied map picture under its content object and republishes that
// picture's stage selections, so listeners need to know only this view.
class MapBaseUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    // Entry needs both pointers and returns early, leaving the page as it was, if either is null.
    // They are plain pointers, and the view does not delete what they point to.
    struct EntryInfo {
        const IReadOnlyEpisodeDataBaseModel* _episodeDataModel = nullptr;
        engine::GameObject* _mapImage = nullptr;
        std::string _episodeName;
        std::string _episodeId;
    };

    // entryInfo: an EntryInfo.
    void Entry(const std::any& entryInfo) override;
    void Exit() override {}
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    engine::rx::Observable<MapStageEpisodeManager::OnSelectData> onSelectStage() const {
        return _onSelectStage.AsObservable();
    }
    MapStageEpisodeManager* episodeManager() const { return _episodeManager.Get(); }

    void Serialize(engine::Archive& ar) {
        ar("_titleText", _titleText);
        ar("_starNumText", _starNumText);
        ar("_starMaxText", _starMaxText);
        ar("_canvas", _canvas);
        ar("_contentView", _contentView);
    }

    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _starNumText;
    engine::Ref<engine::ui::Text> _starMaxText;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::GameObject> _contentView;

private:
    // Found on the map picture during Entry, not serialized, so episodeManager() has nothing to
    // return before the first entry.
    engine::Ref<MapStageEpisodeManager> _episodeManager;
    engine::rx::Subject<MapStageEpisodeManager::OnSelectData> _onSelectStage;
};
