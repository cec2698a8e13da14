// The Jump result screen: score, bonus and coins grouped by thousands, and the
// new-record mark a moment after the entry. Its entry's end asks for the
// tap-to-continue view.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/subject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"

class MiniGameResultUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    // The figures for one result, fixed at construction and read by Entry.
    class EntryInfo {
    public:
        // The order is score, coins, bonus, unlike the members and getters below. All three are
        // int, so the compiler will not notice a swap.
        EntryInfo(int score, int kanee, int scoreBonus, bool isNewRecord)
            : _score(score), _scoreBonus(scoreBonus), _kanee(kanee), _isNewRecord(isNewRecord) {}
        int score() const { return _score; }
        int scoreBonus() const { return _scoreBonus; }
        int kanee() const { return _kanee; }
        bool isNewRecord() const { return _isNewRecord; }

    private:
        int _score = 0;
        int _scoreBonus = 0;
        int _kanee = 0;
        bool _isNewRecord = false;
    };

    // Must match the trigger's name in the animator assigned to _animatorNewRecord.
    static constexpr const char* NEW_RECORD_TRIGGER = "new_record_on";

    // "{0:#,0}": digits grouped by thousands, "0" for zero.
    static std::string FormatNumber(int value);

    void OnCreate() override;
    void Start() override;
    // The keys tie the fields to the stored scene data, so renaming one means changing that data
    // too.
    void Serialize(engine::Archive& ar) {
        ar("_canvas", _canvas);
        ar("_scoreText", _scoreText);
        ar("_scoreBonusText", _scoreBonusText);
        ar("_kaneeText", _kaneeText);
        ar("_waitNewRecordAnm", _waitNewRecordAnm);
        ar("_animatorNewRecord", _animatorNewRecord);
    }

    // Takes an empty value or a MiniGameResultUIView::EntryInfo.
    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    // Fires once for each accepted Entry: when its animation ends, or immediately if there is no
    // animation component. Subscribe before calling Entry, or the immediate signal is missed.
    engine::rx::Observable<engine::rx::Unit> onShowNextToTap() const { return _onShowNextToTap.AsObservable(); }

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::Text> _scoreText;
    engine::Ref<engine::ui::Text> _scoreBonusText;
    engine::Ref<engine::ui::Text> _kaneeText;
    // Delay before the new-record trigger; 0.5 applies unless the archive supplies another value.
    double _waitNewRecordAnm = 0.5;
    engine::Ref<engine::Animator> _animatorNewRecord;

private:
    // Looked up on the same game object in OnCreate rather than serialized. Without it,
    // onEntryComplete and onExitComplete never fire.
    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;
    engine::rx::Subject<engine::rx::Unit> _onShowNextToTap;
};
