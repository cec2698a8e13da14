/*
 * Runs a Jump game as a chain of scene loads. LoadSceneCore looks at the game record and either
 * loads the scene for a try or has the live manager show the result. In a loaded scene the manager
 * builds its states, waits until the additive scenes are there, finds their views, places the
 * targets and enters Initialize, whose start animation leads to Main; TransitNextTry then asks for
 * the next load. The record is static and carries try number, score and taken slots across loads,
 * while views, states and subscriptions belong to one scene. The HUD classes at the end display
 * what the manager passes them.
 */
#include "minigames/jump/minigame_jump_scene_manager.h"

#include <algorithm>
#include <cstdio>

#include "data/model/mini_game1_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "engine/anim/animation_events.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/ui/next_tap_ui_view.h"
#include "foundation/ui/ui_utility.h"
#include "minigames/frame/mini_game_pause_button.h"
#include "minigames/frame/mini_game_pause_ui_view.h"
#include "minigames/frame/mini_game_result_ui_view.h"
#include "minigames/frame/mini_game_utility.h"
#include "minigames/jump/minigame_jump_ft.h"
#include "minigames/jump/minigame_jump_pom.h"
#include "minigames/toy/mini_game_toy_button_ui.h"

using engine::rx::Unit;

namespace {

// Built once on first use and then shared. OnSceneLoaded looks up its views in these same scenes,
// so a scene dropped here also loses the views expected from it.
const std::vector<GameScenes>& AdditiveLoadScenes() {
    static const std::vector<GameScenes> scenes = {GameScenes::MiniGameJumpUI, GameScenes::ToyContentsPauseUI_horizontal,
                                                   GameScenes::ToyContentsResultUI_Jump, GameScenes::NextTap};
    return scenes;
}

// Each link of the chain may be absent, and the result is then null. ShowResult copes with that by
// taking the best score as 0 and saving nothing.
MiniGame1DataBaseModel* MiniGameModel() {
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    IDataBase* db = backend != nullptr ? IDataBase::From(backend->dbSys()) : nullptr;
    return db != nullptr ? db->miniGame1Model() : nullptr;
}

void Trace(const std::string& message) { engine::Trace::Write("jump", message); }

}  // namespace

// ---- game record

void MinigameJumpSceneManager::GameData::StoreScore(int score) { _score = std::min(_score + score, SCORE_MAX); }

// Returns the owning pointer by reference so that ResetGameData can replace the record. The local
// static is created on the first call, which makes it independent of the initialization order of
// other statics.
std::unique_ptr<MinigameJumpSceneManager::GameData>& MinigameJumpSceneManager::GameDataSlot() {
    static std::unique_ptr<GameData> data;
    return data;
}

// Creates the record on first use, so callers need no null check. The reference dies with the next
// ResetGameData, which destroys the old record; do not keep it across a new game.
MinigameJumpSceneManager::GameData& MinigameJumpSceneManager::GetGameData() {
    std::unique_ptr<GameData>& slot = GameDataSlot();
    if (!slot) slot = std::make_unique<GameData>();
    return *slot;
}

void MinigameJumpSceneManager::ResetGameData() { GameDataSlot() = std::make_unique<GameData>(); }

// Prefers the live manager's tuning and otherwise loads the default asset, so the static queries
// also work before a Jump scene exists. The result can still be null, which is why the callers
// test it.
const MiniGameJumpParam* MinigameJumpSceneManager::Param() {
    if (IsAlive()) {
        if (const MiniGameJumpParam* p = Instance()->param()) return p;
    }
    return engine::Resources::Load<MiniGameJumpParam>(MiniGameJumpParam::DEFAULT_PATH);
}

int MinigameJumpSceneManager::TryNow() { return GetGameData().tryNow(); }

int MinigameJumpSceneManager::TryMax() {
    const MiniGameJumpParam* p = Param();
    // Without tuning a game has a single try: the record starts at try 1, so 1 >= 1 already ends
    // it.
    return p != nullptr ? p->tryMax() : 1;
}

// Tells whether the row still has an untaken jizou or yoichi. For the row "JPY" with slot 0 taken,
// the pylon in slot 1 is passed over and slot 2 gives true; with slots 0 and 2 taken only the
// pylon is left and the answer is false. An unknown pattern number also gives false, which ends
// the game.
bool MinigameJumpSceneManager::IsRemainValidFitTarget(int placePatternNo) {
    const MiniGameJumpParam* p = Param();
    if (p == nullptr || placePatternNo < 0 ||
        placePatternNo >= static_cast<int>(p->fitTargetPlacement().size())) {
        return false;
    }
    const std::string& row = p->fitTargetPlacement()[static_cast<std::size_t>(placePatternNo)].targetType();
    // The same cap as in PlaceFitTarget, and the two must agree. In "PPPPPY" the yoichi sits in
    // slot 5, which is not placed; counted here, it could never be taken and would keep the game
    // from ending early.
    const int n = std::min(static_cast<int>(row.size()), FIT_TARGET_MAX);
    const GameData& data = GetGameData();
    for (int i = 0; i < n; ++i) {
        const char c = row[static_cast<std::size_t>(i)];
        if (!data.IsAcquiredTargetIdx(i) && (c == 'J' || c == 'Y')) return true;
    }
    return false;
}

// ---- loading

bool MinigameJumpSceneManager::LoadScene() { return LoadSceneCore(false); }
bool MinigameJumpSceneManager::LoadSceneContinuous() { return LoadSceneCore(true); }

// Returns true only when a load was started; false means that the result is being shown instead.
bool MinigameJumpSceneManager::LoadSceneCore(bool isContinuous) {
    if (IsAlive()) {
        const GameData& data = GetGameData();
        // Tested before the try is counted, so the number does not pass the maximum: with a
        // maximum of 3, tries 1 and 2 lead to another load and try 3 leads to the result.
        if (TryNow() >= TryMax() || !IsRemainValidFitTarget(data.placementPatternNo())) {
            Instance()->ShowResult();
            return false;
        }
    }
    if (isContinuous) {
        // The record has to change before the load, because the new scene reads it in
        // OnSceneLoaded for the try number and for the slots to leave empty.
        GetGameData().IncrementTry();
    } else {
        ResetGameData();
    }
    SceneLoader::LoadScene(GameScenes::MiniGameJump, nullptr, AdditiveLoadScenes(), false, engine::Color(0, 0, 0, 0));
    return true;
}

void MinigameJumpSceneManager::ShowResult() {
    // Coins are paid further down, so a second call must not get through; it would pay them again
    // and double the subscriptions.
    if (_resultShown) return;
    _resultShown = true;
    auto& bag = disposables();
    MiniGameResultUIView* result = _uiResult.Get();
    NextTapUIView* nextTap = _uiNextTap.Get();
    if (result != nullptr && nextTap != nullptr) {
        // All subscriptions are made before result->Entry below, so no event raised by the entry
        // can be missed.
        result->onShowNextToTap().Subscribe([nextTap](Unit) { nextTap->Entry({}); }).AddTo(bag);
        nextTap->onTap()
            .First()
            .Subscribe([result, nextTap](Unit) {
                result->Exit();
                nextTap->Exit();
            })
            .AddTo(bag);
        // Both subscriptions hold a copy of the lambda, so the count has to live behind a shared
        // pointer. With an int captured by value each copy would count to 1 and the menu would
        // never be reached. The two exits may finish in either order.
        auto both = std::make_shared<int>(0);
        auto done = [both](Unit) {
            if (++*both == 2) {
                Trace("return to the KIV top");
                MiniGameUtility::ReturnToMiniGameMenu();
            }
        };
        result->onExitComplete().First().Subscribe(done).AddTo(bag);
        nextTap->onExitComplete().First().Subscribe(done).AddTo(bag);
    } else {
        engine::Log::Dev("MinigameJumpSceneManager: no result or tap-to-continue view; back to the KIV top");
        // Without both views there is nothing to tap, so the return is requested at once. There is
        // no early exit: coins and best score are still handled below.
        MiniGameUtility::ReturnToMiniGameMenu();
    }

    const GameData& data = GetGameData();
    const MiniGameJumpParam* p = Param();
    const bool remain = IsRemainValidFitTarget(data.placementPatternNo());
    // The bonus is granted only when no jizou or yoichi is left; remaining pylons do not prevent
    // it.
    const int scoreBonus = remain || p == nullptr ? 0 : p->scoreAllFitBonus();
    // Coins and best score go by the total, while the view receives the two parts separately. A
    // score of 300 with a bonus of 100 is compared as 400 and shown as 300 plus 100.
    const int total = scoreBonus + data.score();
    const int kanee = p != nullptr ? MiniGameUtility::CalcAcquireKanee(total, p->kaneeMult(), p->pomLvCoef()) : 0;
    MiniGame1DataBaseModel* model = MiniGameModel();
    TrnUserMiniGame1Data* record = model != nullptr ? model->userData() : nullptr;
    const int best = record != nullptr ? record->miniGameData1().score() : 0;
    // Strictly greater, so equalling the best is not a record, and neither is a total of 0 when no
    // best score could be read.
    const bool isNewRecord = total > best;
    Trace("result: score " + std::to_string(data.score()) + ", bonus " + std::to_string(scoreBonus) + ", coins " +
          std::to_string(kanee) + (isNewRecord ? ", new record" : ", best " + std::to_string(best)));
    if (result != nullptr) result->Entry(MiniGameResultUIView::EntryInfo(data.score(), kanee, scoreBonus, isNewRecord));
    if (MiniGamePauseButton* pause = _uiPauseButton.Get()) pause->HideButton();
    MiniGameUtility::StoreKanee(kanee);
    // A record can only come from a non-null model, so testing the record covers the model used
    // below as well.
    if (isNewRecord && record != nullptr) {
        record->editableMiniGameData1().SetScore(total);
        model->RunTransaction();
    }
}

// ---- scene

void MinigameJumpSceneManager::Serialize(engine::Archive& ar) {
    ar("_pomController", _pomController);
    ar("_pomModel", _pomModel);
    ar("_guruguruRecognizer", _guruguruRecognizer);
    ar("_touchInput", _touchInput);
    ar("_toyButtonRecognizer", _toyButtonRecognizer);
    ar("_toyButtonSe", _toyButtonSe);
    ar("_mainCamera", _mainCamera);
    ar("_fitTargetFront", _fitTargetFront);
    ar("_overFitZoneF", _overFitZoneF);
    ar("_overFitZoneB", _overFitZoneB);
    ar("_overFitZoneFOfsX", _overFitZoneFOfsX);
    ar("_fitPomAfro", _fitPomAfro);
    ar("_pomStickModel", _pomStickModel);
    ar("_pomStickAnimator", _pomStickAnimator);
    ar("_fitEffect", _fitEffect);
    ar("_fitEffectDirect", _fitEffectDirect);
    ar("_fitPopupScore", _fitPopupScore);
    ar("_buttonPutFollow", _buttonPutFollow);
    ar("_buttonRoundFollow", _buttonRoundFollow);
    ar("_fitTargetPrefabSet", _fitTargetPrefabSet);
    // The stored value is the path of the tuning asset, not the asset; OnCreate turns it into
    // _param.
    ar("_param", _paramPath);
}

void MinigameJumpSceneManager::OnCreate() {
    AdoptInstance(this);
    if (!_paramPath.empty()) _param = engine::Resources::Load<MiniGameJumpParam>(_paramPath);
    // Only a warning: the scene goes on with _param null, and PlaceFitTarget then creates just an
    // empty root.
    if (_param == nullptr) engine::Log::Warning("MinigameJumpSceneManager: no tuning '" + _paramPath + "'");
}

// The states must exist before the subscription, because OnSceneLoaded enters Initialize and
// ChangeManagerState ignores a state whose object is missing.
void MinigameJumpSceneManager::Start() {
    _initializeState = std::make_unique<InitializeState>(*this);
    _mainState = std::make_unique<MainState>(*this);
    _transitNextTryState = std::make_unique<TransitNextTryState>(*this);
    SceneLoader::OnScenesLoaded().First().Subscribe([this](Unit) { OnSceneLoaded(); }).AddTo(disposables());
}

// The order matters: the views are found and the targets placed before Initialize is entered,
// since that state waits for the end of an animation in the HUD found here.
void MinigameJumpSceneManager::OnSceneLoaded() {
    const int tryNow = TryNow();
    Trace("try " + std::to_string(tryNow) + " of " + std::to_string(TryMax()) + " starts");
    if (MinigameJumpUI* ui = UIUtility::GetUIViewFromScene<MinigameJumpUI>(GameScenes::MiniGameJumpUI)) {
        _ui = engine::Ref<MinigameJumpUI>(ui);
        ui->SetTryNow(tryNow);
        onJump().Subscribe([ui](Unit) { ui->OnJump(); }).AddTo(disposables());
    } else {
        engine::Log::Warning("MinigameJumpSceneManager: MiniGameJumpUI has no MinigameJumpUI; play cannot start");
    }
    _uiResult = engine::Ref<MiniGameResultUIView>(
        UIUtility::GetUIViewFromScene<MiniGameResultUIView>(GameScenes::ToyContentsResultUI_Jump));
    _uiNextTap = engine::Ref<NextTapUIView>(UIUtility::GetUIViewFromScene<NextTapUIView>(GameScenes::NextTap));
    if (MiniGameToyButtonUI* toy = UIUtility::GetUIViewFromScene<MiniGameToyButtonUI>(GameScenes::MiniGameJumpUI)) {
        _uiToyButton = engine::Ref<MiniGameToyButtonUI>(toy);
        toy->Setup(_toyButtonRecognizer.Get(), _mainCamera.Get(), _buttonPutFollow.Get(), _buttonRoundFollow.Get());
    }
    MiniGamePauseButton* pause = UIUtility::GetUIViewFromScene<MiniGamePauseButton>(GameScenes::MiniGameJumpUI);
    MiniGamePauseUIView* pauseView =
        UIUtility::GetUIViewFromScene<MiniGamePauseUIView>(GameScenes::ToyContentsPauseUI_horizontal);
    if (pause != nullptr) {
        _uiPauseButton = engine::Ref<MiniGamePauseButton>(pause);
        pause->Setup(pauseView, _touchInput.Get());
        pause->EnableButton();
    }
    PlaceFitTarget(GetGameData().placementPatternNo());
    ChangeManagerState(ManagerState::Initialize);
}

// Rebuilds the row from the record. The root is created before the pattern is checked, so it
// exists even for an invalid number; in that case the zones also stay where they are.
void MinigameJumpSceneManager::PlaceFitTarget(int placePatternNo) {
    engine::World& w = world();
    if (engine::GameObject* old = w.Find(FIT_TARGET_ROOT_NAME)) w.Destroy(old);
    engine::GameObject* root = w.CreateGameObject(FIT_TARGET_ROOT_NAME);
    if (_param == nullptr || placePatternNo < 0 ||
        placePatternNo >= static_cast<int>(_param->fitTargetPlacement().size())) {
        return;
    }
    const MiniGameJumpParam::FitTargetPlacement& row =
        _param->fitTargetPlacement()[static_cast<std::size_t>(placePatternNo)];
    const int n = std::min(static_cast<int>(row.targetType().size()), FIT_TARGET_MAX);
    const engine::Vector3 front =
        _fitTargetFront.Get() != nullptr ? _fitTargetFront.Get()->transform().position() : engine::Vector3{};
    const float x0 = front.x + row.frontOfsX();
    const GameData& data = GetGameData();
    for (int i = 0; i < n; ++i) {
        // The slot stays empty and the others keep their places, because positions follow the
        // index and not the number of targets placed.
        if (data.IsAcquiredTargetIdx(i)) continue;
        const std::string* path = nullptr;
        switch (row.targetType()[static_cast<std::size_t>(i)]) {
            case 'J': path = &_fitTargetPrefabSet._jizou; break;
            case 'P': path = &_fitTargetPrefabSet._pylon; break;
            case 'Y': path = &_fitTargetPrefabSet._yoichi; break;
            // Other letters leave the path null and so make a gap in the row.
            default: break;
        }
        if (path == nullptr || path->empty()) continue;
        const auto* prefab = engine::Resources::Load<engine::ObjectTemplate>(*path);
        if (prefab == nullptr) {
            engine::Log::Warning("MinigameJumpSceneManager: no fit target template '" + *path + "'");
            continue;
        }
        // With the front marker at x = 10, an offset of 1.5 and an interval of 4, slots 0, 1 and 2
        // stand at 11.5, 15.5 and 19.5.
        const engine::Vector3 at{x0 + static_cast<float>(i) * row.intervalX(), front.y, front.z};
        engine::GameObject* copy = engine::Instantiate(*prefab, at, engine::Quaternion::identity(), &root->transform());
        if (copy == nullptr) continue;
        if (MinigameJumpFT* ft = copy->GetComponent<MinigameJumpFT>()) {
            // Set before PostPlacement so that the target knows its slot there; AcquireFitTarget
            // later uses the index to mark the slot as taken.
            ft->targetIdx = i;
            ft->PostPlacement();
        }
    }
    if (engine::Collider2D* f = _overFitZoneF.Get()) {
        engine::Transform& t = f->transform();
        const engine::Vector3 p = t.position();
        // This zone follows the first slot: with x0 = 11.5 and the default offset of -2 it moves
        // to 9.5. The other zone gets an absolute x from the tuning. Only x changes in both.
        t.SetPosition({x0 + _overFitZoneFOfsX, p.y, p.z});
    }
    if (engine::Collider2D* b = _overFitZoneB.Get()) {
        engine::Transform& t = b->transform();
        const engine::Vector3 p = t.position();
        t.SetPosition({_param->overFitZoneBPositionX(), p.y, p.z});
    }
}

// Requests for the current state are dropped, so a state is not entered twice in a row. Invalid,
// or a state not yet built, leaves the running state untouched.
void MinigameJumpSceneManager::ChangeManagerState(ManagerState state) {
    if (state == _state) return;
    IState* next = nullptr;
    switch (state) {
        case ManagerState::TransitNextTry: next = _transitNextTryState.get(); break;
        case ManagerState::Main: next = _mainState.get(); break;
        case ManagerState::Initialize: next = _initializeState.get(); break;
        case ManagerState::Invalid: break;
    }
    if (next == nullptr) return;
    // Set before Entry so that state() already reports the new state while its OnEntry runs.
    _state = state;
    _stateMachine.Entry(next);
}

void MinigameJumpSceneManager::ChangeManagerStateTransitNextTry() { ChangeManagerState(ManagerState::TransitNextTry); }

void MinigameJumpSceneManager::Update() {
    _stateMachine.Update();
    if (_popupFade <= 0.0f) return;
    const float dt = world().clock().deltaTime();
    // The wait runs down first and the fade keeps its full length meanwhile. The frame that ends
    // the wait returns too, so fading begins one frame later.
    if (_popupWait > 0.0f) {
        _popupWait -= dt;
        return;
    }
    _popupFade = std::max(0.0f, _popupFade - dt);
    // The divisor must equal the start value of _popupFade in ShowPopupScore: 0.125 s left gives
    // an alpha of 0.5. At 0 the text is invisible but stays active.
    if (engine::ui::Text* t = _fitPopupScore.Get()) t->SetAlpha(_popupFade / 0.25f);
}
void MinigameJumpSceneManager::FixedUpdate() { _stateMachine.FixedUpdate(); }
void MinigameJumpSceneManager::OnDestroySingleton() { _stateMachine.Exit(); }

void MinigameJumpSceneManager::AcquireFitTarget(MinigameJumpFT& jumpFT, bool isDirectFit) {
    GameData& data = GetGameData();
    // Marked before the score is looked at, so a target worth nothing is still removed from later
    // tries. Targets not removed on a fit come back in the next try and can score again.
    if (jumpFT.IsRemoveIfFit()) data.AcquireTargetIdx(jumpFT.targetIdx);
    const int score = isDirectFit ? jumpFT.scoreFitDirect() : jumpFT.scoreFitNormal();
    Trace(std::string(isDirectFit ? "direct" : "normal") + " fit on " + jumpFT.kindName() + " (slot " +
          std::to_string(jumpFT.targetIdx) + "): +" + std::to_string(std::max(score, 0)));
    if (score <= 0) return;
    data.StoreScore(score);
    ShowPopupScore(jumpFT, score);
}

// There is one pop-up text, so a second fit during the display replaces the first and restarts
// both timers.
void MinigameJumpSceneManager::ShowPopupScore(MinigameJumpFT& jumpFT, int score) {
    engine::ui::Text* popup = _fitPopupScore.Get();
    if (popup == nullptr) return;
    popup->SetText("+" + std::to_string(score));
    popup->transform().SetPosition(jumpFT.GetPopupScorePosition());
    popup->gameObject().SetActive(true);
    popup->SetAlpha(1.0f);
    _popupWait = 1.0f;
    _popupFade = 0.25f;
}

void MinigameJumpSceneManager::SetMoveSpeed(float moveSpeed) {
    if (MinigameJumpUI* ui = _ui.Get()) ui->SetMoveSpeed(moveSpeed);
}

void MinigameJumpSceneManager::PlayTryMoveAnime() {
    if (MinigameJumpUI* ui = _ui.Get()) ui->PlayTryMoveAnime();
}

engine::rx::Observable<Unit> MinigameJumpSceneManager::onTryMoveAnimeFinish() const {
    const MinigameJumpUI* ui = _ui.Get();
    // Without a HUD the returned stream never fires, so Initialize does not move on to Main.
    return ui != nullptr ? ui->onTryMoveAnimeFinish() : engine::rx::Never<Unit>();
}

void MinigameJumpSceneManager::EnableGuruguruRecognizer() {
    if (MinigameJumpGuruGuruRecognizer* wheel = _guruguruRecognizer.Get()) wheel->SetEnabled(true);
}

void MinigameJumpSceneManager::SetButtonActiveRound() {
    if (MiniGameToyButtonUI* toy = _uiToyButton.Get()) toy->SetActiveRound();
}

void MinigameJumpSceneManager::SetButtonInactiveRound() {
    if (MiniGameToyButtonUI* toy = _uiToyButton.Get()) toy->SetInactiveRound();
}

// ---- states

void MinigameJumpSceneManager::InitializeState::OnEntry() {
    SceneLoader::Open();
    MiniGameUtility::PlayBGM();
    MinigameJumpSceneManager& owner = _owner;
    // Two waits in sequence: first the scene transition, then the start animation. The
    // subscriptions belong to the manager's bag and the lambdas capture the manager, so none of
    // them depends on this state object.
    SceneLoader::OnTransitionFinished()
        .First()
        .Subscribe([&owner](Unit) {
            owner.onTryMoveAnimeFinish()
                .First()
                .Subscribe([&owner](Unit) { owner.ChangeManagerState(ManagerState::Main); })
                .AddTo(owner.disposables());
            // Started only after the subscription above, so that its end cannot be missed.
            owner.PlayTryMoveAnime();
        })
        .AddTo(owner.disposables());
}

void MinigameJumpSceneManager::MainState::OnEntry() {
    Trace("play");
    _owner.EnableGuruguruRecognizer();
}

// When the game is over this shows the result instead of loading, and the manager simply remains
// in this state.
void MinigameJumpSceneManager::TransitNextTryState::OnEntry() { LoadSceneContinuous(); }

// ---- UI

void MiniGameJumpUITryMoveAnimeEventListener::OnCreate() {
    // The name has to match the event in the animation clip; if it does not, the end is never
    // reported and play does not start.
    engine::AnimationEvents::Of(gameObject()).Bind("on_finish", this, [this]() { _onFinish.OnNext(Unit{}); });
}

void MinigameJumpUI::Start() { SetMoveSpeed(0.0f); }

void MinigameJumpUI::SetTryNow(int tryNow) {
    if (engine::ui::Text* t = _textTryNow.Get()) t->SetText(std::to_string(tryNow));
}

void MinigameJumpUI::SetMoveSpeed(float moveSpeed) {
    engine::ui::Text* t = _textSpdDigits.Get();
    if (t == nullptr) return;
    // The format is a number pattern such as "0.0": as many decimals as follow its point.
    const std::size_t point = _textSpdDigitsFormat.find('.');
    // For "0.0" the size is 3 and the point is at 1, so 3 - 1 - 1 = 1 decimal; "0.00" gives 2, and
    // "0" has no point and gives 0.
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(_textSpdDigitsFormat.size() - point - 1);
    char buf[32];
    // The clamp limits what a long pattern can ask for, and snprintf cuts off anything that does
    // not fit the buffer.
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 6), static_cast<double>(moveSpeed));
    t->SetText(buf);
}

void MinigameJumpUI::PlayTryMoveAnime() {
    if (engine::Animator* a = _tryMoveAnimator.Get()) a->SetTrigger("Play");
}

engine::rx::Observable<Unit> MinigameJumpUI::onTryMoveAnimeFinish() const {
    const MiniGameJumpUITryMoveAnimeEventListener* l = _tryMoveAnimeEventListener.Get();
    return l != nullptr ? l->onFinish() : engine::rx::Never<Unit>();
}
