// The stage-clear view (scene ResultContentsStageClear): score, coins, rates,
// time or distance, experience, and on an endless run the quota, the limit
// speed and the rank title. Hidden until Entry and after each exit. The tap
// prompt is reported `_waitExpBarAnm` seconds of real time after the entry, so
// it comes also while the game's time scale is 0.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/color.h"
#include "engine/rx/subject.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/ui/additive_ui_scene_default_anm.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"
#include "common/numbered_image.h"
#include "stage/result/stage_result.h"

class UserStatusDataBaseModel;

class ResultStageClearUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    class EntryInfo {
    public:
        EntryInfo() = default;
        // The record the result screen builds: one span (the status model's
        // nextExp), shown full; no experience animation.
        EntryInfo(const StageResult& stageResult, const UserStatusDataBaseModel& statusModel);
        EntryInfo(const StageResult& stageResult, int curExp, std::vector<int> nextExp, bool reachMaxLevel,
                  std::vector<float> nextExpAnmRate);

        const StageResult& stageReulst() const { return _stageResult; }
        bool reachMaxLevel() const { return _reachMaxLevel; }
        int curExp() const { return _curExp; }
        // The span at the current level index; 0 past the end of the list.
        int nextExp() const;
        float nextExpAnmRate() const;
        int loopCount() const { return _loopCount; }
        void Next() { ++_idx; }

    private:
        StageResult _stageResult;
        int _curExp = 0;
        std::vector<int> _nextExp;
        bool _reachMaxLevel = true;
        std::vector<float> _nextExpAnmRate;
        int _loopCount = 0;
        int _idx = 0;
    };

    // Animator layers of the canvas animator.
    static constexpr int TypeSelectLayer = 1;
    static constexpr int TitleSelectLayer = 2;
    static constexpr int RankStateCount = 5;
    // Ids of "SyougouType0" .. "SyougouType4".
    static const std::array<std::int32_t, RankStateCount>& SYMBOL_ANM_RANK();

    // "#RRGGBB" of a colour, each channel × 255 truncated.
    static std::string ToColorString(const engine::Color& color);
    // The rank state index for a rank: clamped to 0..4.
    static int ClampRank(int rank);

    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    // entryInfo: an EntryInfo; anything else is refused (logged, nothing shown).
    void Entry(const std::any& entryInfo) override;
    void Exit() override;
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onShowNextToTap() const { return _onShowNextToTap.AsObservable(); }

    bool isShown() const { return gameObject().activeSelf(); }
    const std::string& nextlevelExpBunboColorStr() const { return _nextlevelExpBunboColorStr; }

    engine::Ref<engine::ui::Text> _totalScoreText, _scoreRateText, _addScoreText, _distOrTime, _kaneeText,
        _kaneeRateText, _earnExpText, _nextLevelExpText;
    engine::Color _nextLevelExpBunboColor{1.0f, 0.5f, 0.0f, 1.0f};
    std::vector<engine::Ref<engine::ui::Image>> _expBar;
    engine::Ref<engine::ui::Text> _fitStreetNormaText;
    std::vector<engine::Ref<NumberedImage>> _fitStreetLimitSpeed;
    float _waitExpBarAnm = 1.0f;
    float _barAnmTime = 0.5f;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<AdditiveUISceneDefaultAnm> _defaultAnm;
    engine::Ref<engine::Animator> _animator;

private:
    enum class Phase { Idle, WaitPrompt, BarFirst, BarSecond };

    AdditiveUISceneDefaultAnm* defaultAnm();
    void Hook();
    void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text);
    void SetExpText(int cur, int span);
    void SetFill(std::size_t bar, float fill);
    void OnWaitDone();
    void StartBar(float from, float to, float seconds, Phase next);
    void ShowNextToTap();

    std::optional<EntryInfo> _entryInfo;
    std::string _nextlevelExpBunboColorStr;
    bool _runExpAnm = false;
    int _remaining = 0;
    int _shownExp = 0;
    Phase _phase = Phase::Idle;
    float _timer = 0.0f;
    float _barFrom = 0.0f, _barTo = 0.0f, _barSeconds = 0.0f;
    bool _hooked = false;
    engine::rx::Subject<engine::rx::Unit> _onShowNextToTap;
};
