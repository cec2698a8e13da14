// The level-up view (scene ResultContentsLevelUp): old and new rank and the
// support slots, the newly opened ones played once the entry animation ends
// (its animation event OnCompleteEntryAnm). The tap prompt is reported
// `_showNextToTapWaitTime` seconds of real time after the entry.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"
#include "stage/result_screen/result_level_up_slot_item.h"

class ResultLevelUpUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    class EntryInfo {
    public:
        static constexpr int MaxSlotNum = 4;
        EntryInfo(int oldLevel, int newLevel, std::vector<ResultLevelUpSlotItem::Data> slotInfo,
                  std::string slotOpenText)
            : _oldLevel(oldLevel),
              _newLevel(newLevel),
              _slotInfo(std::move(slotInfo)),
              _slotOpenText(std::move(slotOpenText)) {}
        int oldLevel() const { return _oldLevel; }
        int newLevel() const { return _newLevel; }
        const std::vector<ResultLevelUpSlotItem::Data>& slotInfo() const { return _slotInfo; }
        const std::string& slotOpenText() const { return _slotOpenText; }

    private:
        int _oldLevel;
        int _newLevel;
        std::vector<ResultLevelUpSlotItem::Data> _slotInfo;
        std::string _slotOpenText;
    };

    static constexpr const char* EntryAnmEndEvent = "OnCompleteEntryAnm";

    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive& ar) {
        ar("_oldLevelText", _oldLevelText);
        ar("_newLevelText", _newLevelText);
        ar("_levelUpSlotItems", _levelUpSlotItems);
        ar("_slotOpenText", _slotOpenText);
        ar("_canvas", _canvas);
        ar("_defaultAnm", _defaultAnm);
        ar("_showNextToTapWaitTime", _showNextToTapWaitTime);
    }

    // entryInfo: an EntryInfo with at least as many slot rows as slot widgets;
    // anything else is refused (logged, nothing shown).
    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onShowNextToTap() const { return _onShowNextToTap.AsObservable(); }
    // Plays the newly opened slots.
    void OnCompleteEntryAnm();

    bool isShown() const { return gameObject().activeSelf(); }

    std::vector<engine::Ref<engine::ui::Text>> _oldLevelText;
    std::vector<engine::Ref<engine::ui::Text>> _newLevelText;
    std::vector<engine::Ref<ResultLevelUpSlotItem>> _levelUpSlotItems;
    engine::Ref<engine::ui::Text> _slotOpenText;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;
    float _showNextToTapWaitTime = 1.0f;

private:
    AdditiveUISceneDefaultAnm* defaultAnm();

    bool _waiting = false;
    float _timer = 0.0f;
    engine::rx::Subject<engine::rx::Unit> _onShowNextToTap;
};
