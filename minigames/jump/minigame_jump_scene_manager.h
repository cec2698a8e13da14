// The Jump minigame's flow: a game is a sequence of tries, each a reload of the
// Jump scene; the game's record (try, score, targets taken) is static and
// survives the reloads. The manager places the fit targets, runs the try's
// three states, relays the ball's events to the camera and the model, scores
// fits and, after the last try or once no jizou or yoichi is left, shows the
// result, pays the coins and keeps the best score.
#pragma once

#include <bitset>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/text.h"
#include "foundation/input/touch_input.h"
#include "foundation/singleton_as_component.h"
#include "foundation/state_machine.h"
#include "minigames/jump/mini_game_jump_param.h"
#include "minigames/toy/mini_game_toy_button_recognizer.h"
#include "minigames/toy/mini_game_toy_button_se.h"

// Declarations are enough here, because this header only uses these types through references,
// pointers and engine::Ref; the source file includes the definitions it needs.
class MinigameJumpFT;
class MinigameJumpPomController;
class MinigamePomModelController;
class MinigameJumpGuruGuruRecognizer;
class MinigameJumpUI;
class MiniGameToyButtonUI;
class MiniGameResultUIView;
class MiniGamePauseButton;
class NextTapUIView;

// One manager lives per loaded scene, while the static functions below also work when none is
// alive. Anything that must outlast a try belongs in GameData and not in a member of this class.
class MinigameJumpSceneManager : public SingletonAsComponent<MinigameJumpSceneManager> {
public:
    // An upper bound for the data structures; the number of tries actually played comes from the
    // tuning through TryMax().
    static constexpr int TRY_MAX = 5;
    // Tied to TRY_MAX because the bitset of taken targets has that size and is indexed by slot.
    // Raised on its own, it would allow slots that can never be recorded as taken, and their
    // targets would return in each try.
    static constexpr int FIT_TARGET_MAX = TRY_MAX;
    // Caps the score collected from fits. The bonus for clearing all targets is added afterwards
    // in ShowResult and is not covered by this limit.
    static constexpr int SCORE_MAX = 9999;
    // PlaceFitTarget uses this name both to find the old root and to create the new one.
    static constexpr const char* FIT_TARGET_ROOT_NAME = "FitTargetRoot";

    // Invalid is only the value before the first change; it has no state object, so
    // ChangeManagerState cannot enter it.
    enum class ManagerState { Invalid = 0, Initialize = 1, Main = 2, TransitNextTry = 3 };

    // Plain values only, since the record survives the scene it was filled in; a reference to a
    // scene object would outlive that object.
    class GameData {
    public:
        int placementPatternNo() const { return _placementPatternNo; }
        void SetPlacementPatternNo(int no) { _placementPatternNo = no; }
        int tryNow() const { return _tryNow; }
        // Has no limit of its own; LoadSceneCore compares with TryMax() before calling it.
        void IncrementTry() { ++_tryNow; }
        int score() const { return _score; }
        // Adds and then caps: 9950 plus 100 is stored as 9999. AcquireFitTarget passes in positive
        // scores only.
        void StoreScore(int score);
        // The range is tested first because bitset::test throws for an index outside it. A target
        // without a valid slot, such as index -1, counts as not taken.
        bool IsAcquiredTargetIdx(int i) const { return i >= 0 && i < TRY_MAX && _acquiredTargetIdx.test(i); }
        void AcquireTargetIdx(int i) {
            if (i >= 0 && i < TRY_MAX) _acquiredTargetIdx.set(i);
        }

        int _placementPatternNo = 0;
        // Counts the current try too, so it starts at 1 and the last try is the one where it
        // equals the maximum.
        int _tryNow = 1;
        int _score = 0;
        std::bitset<TRY_MAX> _acquiredTargetIdx;
    };

    // Holds resource paths and not loaded templates; PlaceFitTarget loads them when needed. An
    // empty path leaves the slots of that kind empty.
    struct FitTargetPrefabSet {
        std::string _yoichi;
        std::string _jizou;
        std::string _pylon;
        void Serialize(engine::Archive& ar) {
            ar("_yoichi", _yoichi);
            ar("_jizou", _jizou);
            ar("_pylon", _pylon);
        }
    };

    // A new game; true when a scene load was started.
    static bool LoadScene();
    // The next try, or the result when the game is over.
    static bool LoadSceneContinuous();
    // Shared by the two functions above; the flag decides whether the record is kept and advanced
    // or replaced by a new one.
    static bool LoadSceneCore(bool isContinuous);
    static int TryNow();
    static int TryMax();
    static GameData& GetGameData();
    static void ResetGameData();
    static const MiniGameJumpParam* Param();
    static bool IsRemainValidFitTarget(int placePatternNo);

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroySingleton() override;
    void Serialize(engine::Archive& ar);

    void PlaceFitTarget(int placePatternNo);
    void ChangeManagerState(ManagerState state);
    void ChangeManagerStateTransitNextTry();
    void AcquireFitTarget(MinigameJumpFT& jumpFT, bool isDirectFit);
    ManagerState state() const { return _state; }

    void SetMoveSpeed(float moveSpeed);
    void PlayTryMoveAnime();
    // Subscribe before calling PlayTryMoveAnime, as InitializeState does. Without a HUD the stream
    // never fires.
    engine::rx::Observable<engine::rx::Unit> onTryMoveAnimeFinish() const;
    void EnableGuruguruRecognizer();
    void SetButtonActiveRound();
    void SetButtonInactiveRound();

    // These functions raise the events, and the accessors below give out only the observable side.
    // Other classes therefore report through the manager and need not know who listens.
    void OnNextFinishAccel() { _onFinishAccel.OnNext(engine::rx::Unit{}); }
    void OnHitFT(MinigameJumpFT* ft) { _onHitFT.OnNext(ft); }
    void OnFitFT(MinigameJumpFT* ft) { _onFitFT.OnNext(ft); }
    void OnJump() { _onJump.OnNext(engine::rx::Unit{}); }
    // Passes a raw pointer without taking ownership, so a subscriber should copy what it needs and
    // not store the pointer.
    void OnLanding(const engine::Collision2D* collision) { _onLanding.OnNext(collision); }
    void OnFailedJump() { _onFailedJump.OnNext(engine::rx::Unit{}); }
    engine::rx::Observable<engine::rx::Unit> onFinishAccel() const { return _onFinishAccel.AsObservable(); }
    engine::rx::Observable<MinigameJumpFT*> onHitFT() const { return _onHitFT.AsObservable(); }
    engine::rx::Observable<MinigameJumpFT*> onFitFT() const { return _onFitFT.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onJump() const { return _onJump.AsObservable(); }
    engine::rx::Observable<const engine::Collision2D*> onLanding() const { return _onLanding.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onFailedJump() const { return _onFailedJump.AsObservable(); }

    // These accessors return null when the scene left the reference unset, so callers have to
    // check.
    TouchInput* touchInput() const { return _touchInput.Get(); }
    MiniGameToyButtonRecognizer* toyButtonRecognizer() const { return _toyButtonRecognizer.Get(); }
    MiniGameToyButtonSE* toyButtonSE() const { return _toyButtonSe.Get(); }
    engine::Camera* mainCamera() const { return _mainCamera.Get(); }
    engine::GameObject* fitPomAfro() const { return _fitPomAfro.Get(); }
    engine::GameObject* pomStickModel() const { return _pomStickModel.Get(); }
    engine::Animator* pomStickAnimator() const { return _pomStickAnimator.Get(); }
    engine::GameObject* fitEffect() const { return _fitEffect.Get(); }
    engine::GameObject* fitEffectDirect() const { return _fitEffectDirect.Get(); }
    engine::Collider2D* overFitZoneB() const { return _overFitZoneB.Get(); }
    // The tuning as loaded by this manager, possibly null; the static Param() adds the fallback to
    // the default asset.
    const MiniGameJumpParam* param() const { return _param; }

    engine::Ref<MinigameJumpPomController> _pomController;
    engine::Ref<MinigamePomModelController> _pomModel;
    engine::Ref<MinigameJumpGuruGuruRecognizer> _guruguruRecognizer;
    engine::Ref<TouchInput> _touchInput;
    engine::Ref<MiniGameToyButtonRecognizer> _toyButtonRecognizer;
    engine::Ref<MiniGameToyButtonSE> _toyButtonSe;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::GameObject> _fitTargetFront;
    engine::Ref<engine::Collider2D> _overFitZoneF;
    engine::Ref<engine::Collider2D> _overFitZoneB;
    // Added to the x of the first slot, so a negative value puts the zone in front of the row.
    // Scene data can override it.
    float _overFitZoneFOfsX = -2.0f;
    engine::Ref<engine::GameObject> _fitPomAfro;
    engine::Ref<engine::GameObject> _pomStickModel;
    engine::Ref<engine::Animator> _pomStickAnimator;
    engine::Ref<engine::GameObject> _fitEffect;
    engine::Ref<engine::GameObject> _fitEffectDirect;
    engine::Ref<engine::ui::Text> _fitPopupScore;
    engine::Ref<engine::GameObject> _buttonPutFollow;
    engine::Ref<engine::GameObject> _buttonRoundFollow;
    FitTargetPrefabSet _fitTargetPrefabSet;
    // Scene data may replace this under the key "_param"; an empty path skips loading altogether.
    std::string _paramPath = MiniGameJumpParam::DEFAULT_PATH;

private:
    // Gives the states empty defaults so that each needs to define only OnEntry. The reference
    // stays valid because the manager owns its states and they are destroyed with it.
    class StateBase : public IState {
    public:
        explicit StateBase(MinigameJumpSceneManager& owner) : _owner(owner) {}
        void OnExit() override {}
        void OnUpdate() override {}
        void OnFixedUpdate() override {}

    protected:
        MinigameJumpSceneManager& _owner;
    };
    class InitializeState final : public StateBase {
    public:
        using StateBase::StateBase;
        void OnEntry() override;
    };
    class MainState final : public StateBase {
    public:
        using StateBase::StateBase;
        void OnEntry() override;
    };
    class TransitNextTryState final : public StateBase {
    public:
        using StateBase::StateBase;
        void OnEntry() override;
    };

    void OnSceneLoaded();
    void ShowResult();
    void ShowPopupScore(MinigameJumpFT& jumpFT, int score);

    static std::unique_ptr<GameData>& GameDataSlot();

    // Not owned; null until OnCreate has loaded it, and after that too if the load failed.
    const MiniGameJumpParam* _param = nullptr;
    // This and the next four references are filled by OnSceneLoaded, because the views live in
    // additively loaded scenes. Until then they are unset, so the functions that use them test for
    // null.
    engine::Ref<MinigameJumpUI> _ui;
    engine::Ref<MiniGameToyButtonUI> _uiToyButton;
    engine::Ref<MiniGameResultUIView> _uiResult;
    engine::Ref<NextTapUIView> _uiNextTap;
    engine::Ref<MiniGamePauseButton> _uiPauseButton;

    engine::rx::Subject<engine::rx::Unit> _onFinishAccel;
    engine::rx::Subject<MinigameJumpFT*> _onHitFT;
    engine::rx::Subject<MinigameJumpFT*> _onFitFT;
    engine::rx::Subject<engine::rx::Unit> _onJump;
    engine::rx::Subject<const engine::Collision2D*> _onLanding;
    engine::rx::Subject<engine::rx::Unit> _onFailedJump;

    // Receives raw pointers to the states below. Those are declared later and therefore destroyed
    // first, so OnDestroySingleton exits the current state while it still exists.
    StateMachine<IState> _stateMachine;
    ManagerState _state = ManagerState::Invalid;
    std::unique_ptr<InitializeState> _initializeState;
    std::unique_ptr<MainState> _mainState;
    std::unique_ptr<TransitNextTryState> _transitNextTryState;
    // Never cleared: the result ends the game, and the next scene load brings a new manager with
    // the flag false.
    bool _resultShown = false;
    float _popupWait = 0.0f;  // seconds before the score pop-up fades
    float _popupFade = 0.0f;  // seconds of fade left
};

// The try-start animation's end, raised by its "on_finish" event.
class MiniGameJumpUITryMoveAnimeEventListener : public engine::Component {
public:
    void OnCreate() override;
    void Serialize(engine::Archive&) {}
    engine::rx::Observable<engine::rx::Unit> onFinish() const { return _onFinish.AsObservable(); }

private:
    engine::rx::Subject<engine::rx::Unit> _onFinish;
};

// The Jump HUD: the try number, the rolling speed and the try-start animation.
class MinigameJumpUI : public engine::Component {
public:
    void Start() override;
    void Serialize(engine::Archive& ar) {
        ar("_textSpdDigits", _textSpdDigits);
        ar("_textSpdUnit", _textSpdUnit);
        ar("_textSpdDigitsFormat", _textSpdDigitsFormat);
        ar("_textTryNow", _textTryNow);
        ar("_tryMoveAnimator", _tryMoveAnimator);
        ar("_tryMoveAnimeEventListener", _tryMoveAnimeEventListener);
    }

    void SetTryNow(int tryNow);
    void SetMoveSpeed(float moveSpeed);
    void PlayTryMoveAnime();
    engine::rx::Observable<engine::rx::Unit> onTryMoveAnimeFinish() const;
    void OnJump() {}

    engine::Ref<engine::ui::Text> _textSpdDigits;
    engine::Ref<engine::ui::Text> _textSpdUnit;
    // Number pattern of the speed: "0.0" shows one decimal.
    std::string _textSpdDigitsFormat = "0.0";
    engine::Ref<engine::ui::Text> _textTryNow;
    engine::Ref<engine::Animator> _tryMoveAnimator;
    // If this is unset, onTryMoveAnimeFinish never fires and the try stays in Initialize.
    engine::Ref<MiniGameJumpUITryMoveAnimeEventListener> _tryMoveAnimeEventListener;
};
