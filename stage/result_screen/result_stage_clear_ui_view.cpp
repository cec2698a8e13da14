/*
 * Shows the result of one stage run and plays the experience gain on a bar. Entry copies the
 * record, fills the texts and starts a small state machine, which Update steps by elapsed real
 * time: a wait, a bar run within the current span, then a second run in the next span, and last
 * the tap prompt. With no gain to animate, the wait leads to the prompt without a bar run. The
 * entry and exit motion belongs to a separate AdditiveUISceneDefaultAnm component, whose exit
 * signal hides the object. Unset label, bar, animator and canvas references are skipped.
 */
#include "stage/result_screen/result_stage_clear_ui_view.h"

#include <algorithm>
#include <cstdio>

#include "data/model/user_status_data_base_model.h"
#include "engine/anim/animator_ids.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/rx/sources.h"
#include "engine/ui/number_format.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/ui/ui_utility.h"

using engine::ui::Format;

// ---- entry record

ResultStageClearUIView::EntryInfo::EntryInfo(const StageResult& stageResult, const UserStatusDataBaseModel& statusModel)
    : _stageResult(stageResult),
      _curExp(statusModel.nextExp()),
      _nextExp{statusModel.nextExp()},
      _reachMaxLevel(true) {}

// The form that can animate: nextExp lists the spans in the order the bar goes through them,
// starting with the current one. The animation runs only if reachMaxLevel is false and the result
// has earned experience.
ResultStageClearUIView::EntryInfo::EntryInfo(const StageResult& stageResult, int curExp, std::vector<int> nextExp,
                                             bool reachMaxLevel, std::vector<float> nextExpAnmRate)
    : _stageResult(stageResult),
      _curExp(curExp),
      _nextExp(std::move(nextExp)),
      _reachMaxLevel(reachMaxLevel),
      _nextExpAnmRate(std::move(nextExpAnmRate)) {}

// Update takes the 0 as the end of the list, and code that divides by the span has to test for it
// first.
int ResultStageClearUIView::EntryInfo::nextExp() const {
    return _idx >= 0 && static_cast<std::size_t>(_idx) < _nextExp.size() ? _nextExp[static_cast<std::size_t>(_idx)] : 0;
}

float ResultStageClearUIView::EntryInfo::nextExpAnmRate() const {
    // The three rates are for the first, a middle and the last span; a shorter list means normal
    // speed throughout.
    if (_nextExpAnmRate.size() < 3) return 1.0f;
    if (_idx == 0) return _nextExpAnmRate[0];
    // With three spans, index 1 takes the middle rate because 2 < 3, and index 2 takes the last
    // one.
    if (static_cast<std::size_t>(_idx + 1) < _nextExp.size()) return _nextExpAnmRate[1];
    return _nextExpAnmRate[2];
}

// ---- view

const std::array<std::int32_t, ResultStageClearUIView::RankStateCount>& ResultStageClearUIView::SYMBOL_ANM_RANK() {
    // The hashes are computed once, on the first call. Their order is the rank order, since Entry
    // indexes the array with the clamped rank.
    static const std::array<std::int32_t, RankStateCount> ids{
        engine::StringToHash("SyougouType0"), engine::StringToHash("SyougouType1"), engine::StringToHash("SyougouType2"),
        engine::StringToHash("SyougouType3"), engine::StringToHash("SyougouType4")};
    return ids;
}

// The default colour (1, 0.5, 0) gives "#FF7F00", because 127.5 is cut to 127. Alpha is dropped.
std::string ResultStageClearUIView::ToColorString(const engine::Color& color) {
    auto channel = [](float v) {
        const int c = static_cast<int>(v * 255.0f);
        // The clamp keeps each channel at two hex digits, so the text always fits the 8 bytes:
        // '#', six digits and the terminator.
        return std::clamp(c, 0, 255);
    };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return buf;
}

int ResultStageClearUIView::ClampRank(int rank) { return std::clamp(rank, 0, RankStateCount - 1); }

// The strings are the keys of the stored values, so a renamed field must keep its key for existing
// data to load. Run state such as the phase, timer and entry record is not archived.
void ResultStageClearUIView::Serialize(engine::Archive& ar) {
    ar("_totalScoreText", _totalScoreText);
    ar("_scoreRateText", _scoreRateText);
    ar("_addScoreText", _addScoreText);
    ar("_distOrTime", _distOrTime);
    ar("_kaneeText", _kaneeText);
    ar("_kaneeRateText", _kaneeRateText);
    ar("_earnExpText", _earnExpText);
    ar("_nextLevelExpText", _nextLevelExpText);
    ar("_nextLevelExpBunboColor", _nextLevelExpBunboColor);
    ar("_expBar", _expBar);
    ar("_fitStreetNormaText", _fitStreetNormaText);
    ar("_fitStreetLimitSpeed", _fitStreetLimitSpeed);
    ar("_waitExpBarAnm", _waitExpBarAnm);
    ar("_barAnmTime", _barAnmTime);
    ar("_canvas", _canvas);
    ar("_defaultAnm", _defaultAnm);
    ar("_animator", _animator);
}

AdditiveUISceneDefaultAnm* ResultStageClearUIView::defaultAnm() {
    // A reference that is already set wins; otherwise the component is looked up on this object
    // and kept for later calls.
    if (!_defaultAnm) _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    return _defaultAnm.Get();
}

void ResultStageClearUIView::Hook() {
    // The flag is set only once the component is found, so Entry can try again if OnCreate came
    // too early, and the exit handler is never subscribed twice.
    if (_hooked) return;
    AdditiveUISceneDefaultAnm* anm = defaultAnm();
    if (anm == nullptr) return;
    _hooked = true;
    anm->onExitComplete().Subscribe([this](engine::rx::Unit) { gameObject().SetActive(false); }).AddTo(disposables());
}

void ResultStageClearUIView::OnCreate() {
    Hook();
    gameObject().SetActive(false);
}

void ResultStageClearUIView::SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.Get()) t->SetText(text);
}

void ResultStageClearUIView::SetExpText(int cur, int span) {
    // The arguments are used out of order: {2} is the colour around the span {1}. Entry must have
    // built the colour string before this runs.
    SetText(_nextLevelExpText,
            Format("<color=white>{0}</color>/<color={2}>{1}</color>", cur, span, _nextlevelExpBunboColorStr));
}

void ResultStageClearUIView::SetFill(std::size_t bar, float fill) {
    // A bar index with no image is ignored, so a layout with fewer than two bars still goes
    // through all phases and reaches the prompt.
    if (bar < _expBar.size()) {
        if (engine::ui::Image* image = _expBar[bar].Get()) image->SetFillAmount(fill);
    }
}

void ResultStageClearUIView::Entry(const std::any& entryInfo) {
    // The any must hold an EntryInfo by value; a pointer to one does not match. A refused call
    // leaves the state of an earlier entry as it was.
    const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo);
    if (info == nullptr) {
        engine::Log::Dev("ResultStageClearUIView: Entry needs a ResultStageClearUIView::EntryInfo");
        return;
    }
    engine::Trace::Write("result", "view StageClear");
    // The view works on its own copy, because Update moves the copy's level index forward. The
    // result reference below points into this copy.
    _entryInfo = *info;
    const StageResult& result = _entryInfo->stageReulst();
    _nextlevelExpBunboColorStr = ToColorString(_nextLevelExpBunboColor);
    gameObject().SetActive(true);
    Hook();

    engine::Animator* animator = _animator.Get();
    auto play = [animator](std::string_view state, int layer) {
        if (animator != nullptr) animator->Play(state, layer, 0.0f);
    };
    // Type and title are played on separate layers, so the two choices do not replace each other.
    play(result.forFitStreet() ? "FitStreet" : "Normal", TypeSelectLayer);
    std::string_view title = "NormalClear";
    if (result.forFitStreet()) {
        if (result.clearFitStreetNorma()) {
            if (animator != nullptr) {
                animator->Play(SYMBOL_ANM_RANK()[static_cast<std::size_t>(ClampRank(result.fitStreetRank()))],
                               engine::Animator::kAnyLayer, 0.0f);
            }
            title = "FitStreetClear";
        } else {
            play("SyougouTypeOff", engine::Animator::kAnyLayer);
            title = "Failure";
        }
        SetText(_fitStreetNormaText, Format("{0:#,0}", result.fitStreetNorma()));
        // Ones digit first; stops after the highest digit.
        int speed = result.limitSpeed();
        // A speed of 120 puts 0, 2 and 1 into the first three images. Images past the highest
        // digit are not touched, and a speed of 0 changes none.
        for (std::size_t i = 0; speed > 0 && i < _fitStreetLimitSpeed.size(); ++i, speed /= 10) {
            if (NumberedImage* digit = _fitStreetLimitSpeed[i].Get()) digit->Change(speed % 10);
        }
    }
    play(title, TitleSelectLayer);
    play("VersionType_KIV", engine::Animator::kAnyLayer);

    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) {
        anm->Entry();
    } else {
        engine::Log::Dev("ResultStageClearUIView: no AdditiveUISceneDefaultAnm; the view cannot animate");
    }

    SetText(_totalScoreText, Format("{0:#,0}", result.actualScore()));
    SetText(_scoreRateText, Format("×{0:0.0}", result.scoreRate()));
    SetText(_addScoreText, Format("+{0:#,0}", result.addScore()));
    SetText(_distOrTime, Format("{0}", result.forFitStreet() ? result.distance() : result.clearTime()));
    SetText(_kaneeText, Format("{0:#,0}", result.actualKanee()));
    SetText(_kaneeRateText, Format("×{0:0.0}", result.kaneeRate()));
    SetText(_earnExpText, Format("{0:#,0}", result.earnExp()));

    // Decided once here; OnWaitDone reads it after the wait to choose between the bar and the
    // direct prompt.
    _runExpAnm = !_entryInfo->reachMaxLevel() && result.earnExp() > 0;
    _remaining = result.earnExp();
    const int cur = _entryInfo->curExp();
    const int span = _entryInfo->nextExp();
    SetExpText(cur, span);
    // A span of 0 has no ratio, so the bar is shown empty instead of dividing by zero.
    const float curFill = span != 0 ? static_cast<float>(cur) / static_cast<float>(span) : 0.0f;
    SetFill(0, curFill);
    // Bar 0 stays at the starting experience while bar 1 grows from the same point. With 80 of 100
    // both start at 0.8; without an animation bar 1 is empty.
    SetFill(1, _runExpAnm ? curFill : 0.0f);

    _timer = 0.0f;
    _phase = Phase::WaitPrompt;
}

void ResultStageClearUIView::Update() {
    if (_phase == Phase::Idle || !_entryInfo) return;
    _timer += world().clock().unscaledDeltaTime();
    if (_phase == Phase::WaitPrompt) {
        if (_timer >= _waitExpBarAnm) OnWaitDone();
        return;
    }
    // A duration of zero or less finishes the run in this frame.
    const float t = _barSeconds > 0.0f ? std::min(_timer / _barSeconds, 1.0f) : 1.0f;
    SetFill(1, _barFrom + (_barTo - _barFrom) * t);
    if (t < 1.0f) return;

    EntryInfo& info = *_entryInfo;
    // Read before Next(), so it is still the span of the bar that has just finished.
    int span = info.nextExp();
    if (_phase == Phase::BarFirst) {
        const int cur = info.curExp();
        const int shown = std::min(cur + _remaining, span);
        SetExpText(shown, span);
        // With 80 of 100 and 50 earned, the text shows 100/100 and 80 + 50 - 100 = 30 goes on to
        // the next span.
        _remaining = _remaining + cur - span;
        info.Next();
        span = info.nextExp();
        // No further span in the list ends the animation here, which also keeps the division below
        // from a zero span.
        if (span == 0) {
            ShowNextToTap();
            return;
        }
        SetFill(0, 0.0f);
        SetFill(1, 0.0f);
        // The second run is the last one, so its target is capped at a full bar. 30 left in a span
        // of 200 fills the bar to 0.15.
        _shownExp = std::min(_remaining, span);
        StartBar(0.0f, static_cast<float>(_shownExp) / static_cast<float>(span),
                 info.nextExpAnmRate() * _barAnmTime, Phase::BarSecond);
        return;
    }
    // The numbers change when a bar run ends, not while the bar is moving.
    SetExpText(_shownExp, span);
    ShowNextToTap();
}

// Runs once per entry, when the wait is over. It either starts the first bar run, which leads to
// the prompt later, or reports the prompt at once.
void ResultStageClearUIView::OnWaitDone() {
    const StageResult& result = _entryInfo->stageReulst();
    if (_runExpAnm) {
        SoundPlayer::Play(Symbol::Sound::SE_UI_CountUp);
        const int cur = _entryInfo->curExp();
        const int span = _entryInfo->nextExp();
        // Capped at the span, so a gain that passes the level stops at a full bar: min(80 + 50,
        // 100) / 100 = 1.
        const float to = span != 0 ? static_cast<float>(std::min(cur + _remaining, span)) / static_cast<float>(span) : 0.0f;
        // Starts from the fill the image shows now, so the bar does not jump; without a second bar
        // it counts from 0.
        const float from = _expBar.size() > 1 && _expBar[1].Get() != nullptr ? _expBar[1].Get()->fillAmount() : 0.0f;
        StartBar(from, to, _entryInfo->nextExpAnmRate() * _barAnmTime, Phase::BarFirst);
        return;
    }
    if (result.forFitStreet() && result.isMaxSpeed()) {
        if (engine::Animator* animator = _animator.Get()) {
            animator->SetTrigger(result.clearFitStreetNorma() ? "StampOn_NormaClear" : "StampOn_NormaFailure");
        }
    }
    ShowNextToTap();
}

// The timer restarts from 0 because Update measures each run from its own beginning. The phase
// passed in tells Update what to do when the run ends.
void ResultStageClearUIView::StartBar(float from, float to, float seconds, Phase next) {
    _barFrom = from;
    _barTo = to;
    _barSeconds = seconds;
    _timer = 0.0f;
    _phase = next;
}

void ResultStageClearUIView::ShowNextToTap() {
    // Idle is set before the signal, so a subscriber that calls Entry from its handler keeps the
    // new WaitPrompt phase.
    _phase = Phase::Idle;
    _onShowNextToTap.OnNext();
}

void ResultStageClearUIView::Exit() {
    // Only starts the exit motion; the object is hidden by the handler from Hook once that motion
    // reports its end.
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void ResultStageClearUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

// Being const, it cannot store the looked-up component as defaultAnm() does. Without a component
// the stream never fires, so a caller must not rely on it alone to continue.
engine::rx::Observable<engine::rx::Unit> ResultStageClearUIView::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    if (anm == nullptr) anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<engine::rx::Unit>();
}

engine::rx::Observable<engine::rx::Unit> ResultStageClearUIView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = _defaultAnm.Get();
    if (anm == nullptr) anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<engine::rx::Unit>();
}
