// The pause window (scene PauseBaseUI). Two pages: close / quit, then the quit
// confirmation with decide / cancel. It enters through "On" and leaves through
// "Off" (AdditiveUISceneDefaultAnm); while shown, multi-touch is off. Its
// animator runs on unscaled time so it animates while the stage is paused.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"
#include "stage/pause/map_contents_ready_mission_info.h"

class PauseBaseUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    class EntryInfo {
    public:
        class MissionData {
        public:
            MissionData(bool cleared, std::string title) : _cleared(cleared), _title(std::move(title)) {}
            bool cleared() const { return _cleared; }
            const std::string& title() const { return _title; }

        private:
            bool _cleared;
            std::string _title;
        };

        EntryInfo() = default;
        EntryInfo(std::string titleText, std::vector<MissionData> missionDatas)
            : _titleText(std::move(titleText)), _missionDatas(std::move(missionDatas)) {}
        const std::string& titleText() const { return _titleText; }
        const std::vector<MissionData>& missionDatas() const { return _missionDatas; }

    private:
        std::string _titleText;
        std::vector<MissionData> _missionDatas;
    };

    static constexpr const char* FIRST_PAGE_STATE = "Pose_1";
    static constexpr const char* NEXT_TRIGGER = "content_1";
    static constexpr const char* RETURN_TRIGGER = "content_0";

    void OnCreate() override;
    void Serialize(engine::Archive& ar);

    // Opens the window on its first page; the entry info is not shown.
    void Entry(const std::any& entryInfo) override;
    // Restores the multi-touch setting found at Entry, then plays "Off".
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;

    // To the confirmation page.
    void Next();
    // Back to the first page.
    void Return();

    engine::rx::Observable<engine::rx::Unit> close() const { return Clicks(_closeButton); }
    engine::rx::Observable<engine::rx::Unit> quit() const { return Clicks(_quitButton); }
    engine::rx::Observable<engine::rx::Unit> decide() const { return Clicks(_decideButton); }
    engine::rx::Observable<engine::rx::Unit> cancel() const { return Clicks(_cancelButton); }

    // The window is open (entering, shown or leaving).
    bool isShown() const;
    engine::ui::Button* closeButton() const { return _closeButton.Get(); }
    engine::ui::Button* quitButton() const { return _quitButton.Get(); }
    engine::ui::Button* decideButton() const { return _decideButton.Get(); }
    engine::ui::Button* cancelButton() const { return _cancelButton.Get(); }
    engine::Animator* animator() const { return _animator.Get(); }

private:
    static engine::rx::Observable<engine::rx::Unit> Clicks(const engine::Ref<engine::ui::Button>& button);
    AdditiveUISceneDefaultAnm* defaultAnm();
    void Hook();
    // Shows the close / quit page, or the decide / cancel page.
    void ShowPage(bool confirmation);

    engine::Ref<engine::ui::Text> _titleText;
    std::vector<engine::Ref<MapContentsReadyMissionInfo>> _missionInfos;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _quitButton;
    engine::Ref<engine::ui::Button> _decideButton;
    engine::Ref<engine::ui::Button> _cancelButton;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;
    engine::Ref<engine::ui::Canvas> _canvas;
    bool _restoreMultiTouchEnabled = false;
    bool _hooked = false;
};
