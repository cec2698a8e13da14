// The challenge list of a result (scene ResultContentsMissionClear): one row per
// star challenge with its status. The stage flow does not open it; the result
// model builds its record.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"

// One challenge row widget.
class ResultMissionClearMissionItem : public engine::Component {
public:
    // One row's content, fixed at construction: the setters are left out, so a changed status
    // means a new Data.
    class Data {
    public:
        // The values index the animator state names in UpdateItem; a new status needs a name at
        // the same position there.
        enum class Status : int { Cleared = 0, NewClear = 1, NotCleared = 2 };
        Data(Status status, std::string missionText) : _status(status), _missionText(std::move(missionText)) {}
        Status status() const { return _status; }
        const std::string& missionText() const { return _missionText; }

    private:
        Status _status;
        std::string _missionText;
    };

    // Plays the status state on the widget's animator and writes the text.
    void UpdateItem(const Data& data);
    void Serialize(engine::Archive& ar) {
        ar("_missionText", _missionText);
        ar("_animator", _animator);
    }

    engine::Ref<engine::ui::Text> _missionText;
    engine::Ref<engine::Animator> _animator;
};

// The view behind the rows. It starts hidden, is shown by Entry and hides itself after its exit
// transition.
class ResultMissionClearUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    class EntryInfo {
    public:
        static constexpr int MaxItemNum = 5;
        EntryInfo() = default;
        explicit EntryInfo(std::vector<ResultMissionClearMissionItem::Data> missionData)
            : _missionData(std::move(missionData)) {}
        const std::vector<ResultMissionClearMissionItem::Data>& missionData() const { return _missionData; }
        // Appends, so rows appear in the order they were added.
        void Add(ResultMissionClearMissionItem::Data row) { _missionData.push_back(std::move(row)); }

    private:
        std::vector<ResultMissionClearMissionItem::Data> _missionData;
    };

    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive& ar) {
        ar("_missionItems", _missionItems);
        ar("_defaultAnm", _defaultAnm);
        ar("_showNextToTapWaitTime", _showNextToTapWaitTime);
    }

    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onShowNextToTap() const { return _onShowNextToTap.AsObservable(); }

    // Widget i shows row i of the entry. An empty reference is skipped, and its row is then not
    // shown.
    std::vector<engine::Ref<ResultMissionClearMissionItem>> _missionItems;
    // May be left empty: defaultAnm() fills it from the object's own component on first use.
    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;
    // Unscaled time from Entry to onShowNextToTap. The comparison in Update lets a value of 0
    // signal on the first Update after Entry.
    float _showNextToTapWaitTime = 1.0f;

private:
    AdditiveUISceneDefaultAnm* defaultAnm();

    // True from Entry until the wait has run out; Update does nothing while it is false.
    bool _waiting = false;
    // Counts up from 0 and restarts with each accepted Entry.
    float _timer = 0.0f;
    engine::rx::Subject<engine::rx::Unit> _onShowNextToTap;
};
