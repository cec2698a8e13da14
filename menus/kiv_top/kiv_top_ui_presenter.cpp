/*
 * Connects the pages of the KIV top with one another, with the data model and with the stage load.
 * Bind stores the views and the model, opens the first page and subscribes to the page signals;
 * from then on control runs through those subscriptions and the back key. A stage tap goes through
 * OnSelectGameButton, which may put a notice in between, to StartRunGame, which equips the form,
 * builds the boot info and hands it on. Multi-touch is off while the menu is up and on for a
 * stage.
 */
#include "menus/kiv_top/kiv_top_ui_presenter.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/ui/ui_utility.h"
#include "menus/kiv_data.h"
#include "stage/manager/stage_manager.h"

using engine::rx::Unit;

namespace {

// A static inside a function is built on first use, so it does not depend on the initialisation
// order of other files. While it is empty, StartRunGame uses the real stage load.
KIV_TopUIPresenter::StageLoadFn& StageLoadAction() {
    static KIV_TopUIPresenter::StageLoadFn fn;
    return fn;
}

void Decision() { SoundPlayer::Play(Symbol::Sound::SE_UI_Decision); }
void Cancel() { SoundPlayer::Play(Symbol::Sound::SE_UI_Cancel); }

// A view that is missing counts as not shown, so callers may use Get() without a check once this
// is true.
template <class View>
bool Shown(const engine::Ref<View>& view) {
    const View* v = view.Get();
    return v != nullptr && v->isActiveAndEnabled();
}

}  // namespace

// The scenes have to be loaded already, as the views are looked up in them once and not again.
// Bind checks the result with complete().
KIV_TopViewList KIV_TopViewList::FromLoadedScenes() {
    KIV_TopViewList list;
    list.baseView = engine::Ref<KIV_TopBaseUIView>(UIUtility::GetUIViewFromScene<KIV_TopBaseUIView>(GameScenes::KIV_TopBaseUI));
    list.confirmView = engine::Ref<KIV_TopContentsConfirmUIView>(
        UIUtility::GetUIViewFromScene<KIV_TopContentsConfirmUIView>(GameScenes::KIV_TopContentsConfirmUI));
    list.termsView = engine::Ref<KIV_TopContentsTermsUIView>(
        UIUtility::GetUIViewFromScene<KIV_TopContentsTermsUIView>(GameScenes::KIV_TopContentsTermsUI));
    list.pauseView = engine::Ref<KIV_TopContentsPauseUIView>(
        UIUtility::GetUIViewFromScene<KIV_TopContentsPauseUIView>(GameScenes::KIV_TopContentsPauseUI));
    list.priorView = engine::Ref<KIV_TopContentsPriorUIView>(
        UIUtility::GetUIViewFromScene<KIV_TopContentsPriorUIView>(GameScenes::KIV_TopContentsPriorUI));
    list.fitConfirmView = engine::Ref<KIV_TopContentsFitConfirmUIView>(
        UIUtility::GetUIViewFromScene<KIV_TopContentsFitConfirmUIView>(GameScenes::KIV_TopContentsFitConfirmUI));
    return list;
}

void KIV_TopUIPresenter::SetStageLoadAction(StageLoadFn fn) { StageLoadAction() = std::move(fn); }

// Both sides are lowered, so stagemap01_02up finds StageMap01_02UP. Values without a name are
// skipped, which keeps an empty string from matching one of them; no match gives nullopt.
std::optional<GameScenes> KIV_TopUIPresenter::ParseSceneIgnoreCase(const std::string& name) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        // tolower is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char first.
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string wanted = lower(name);
    for (int i = 0; i < kGameScenesCount; ++i) {
        const std::string_view member = ToSceneName(static_cast<GameScenes>(i));
        if (!member.empty() && lower(member) == wanted) return static_cast<GameScenes>(i);
    }
    return std::nullopt;
}

// Having no platform and a refused address are treated alike: a log line, and the menu carries on.
void KIV_TopUIPresenter::OpenURL(const std::string& url) {
    engine::IPlatform* p = engine::Platform::Current();
    if (p == nullptr || !p->OpenURL(url)) engine::Log::Dev("KIV_TopUIPresenter: could not open '" + url + "'");
}

void KIV_TopUIPresenter::SetMultiTouch(bool enabled) {
    if (engine::IPlatform* p = engine::Platform::Current()) p->SetMultiTouchEnabled(enabled);
}

// Prefers the poller of the foundation root and otherwise searches the world. The result is kept,
// but looked for again when the reference is empty.
TouchInput* KIV_TopUIPresenter::touchInput() {
    if (!_touchInput) {
        FoundationSystem* root = FoundationSystem::Instance();
        TouchInput* input = root != nullptr ? root->touchInput() : nullptr;
        if (input == nullptr) input = world().FindObjectOfType<TouchInput>();
        _touchInput = engine::Ref<TouchInput>(input);
    }
    return _touchInput.Get();
}

void KIV_TopUIPresenter::Bind(const KIV_TopViewList& viewList, IKIV_TopBaseUIDataModel* dataModel) {
    _viewList = viewList;
    _dataModel = dataModel;
    // Comes before the completeness check, so multi-touch is off even when the menu cannot be
    // wired.
    SetMultiTouch(false);
    if (!_viewList.complete() || _dataModel == nullptr) {
        engine::Log::Dev("KIV_TopUIPresenter: a view or the data model is missing; the menu is not wired");
        return;
    }
    KIV_TopBaseUIView* base = _viewList.baseView.Get();
    KIV_TopContentsConfirmUIView* confirm = _viewList.confirmView.Get();
    KIV_TopContentsTermsUIView* terms = _viewList.termsView.Get();
    KIV_TopContentsPauseUIView* pause = _viewList.pauseView.Get();
    KIV_TopContentsPriorUIView* prior = _viewList.priorView.Get();

    // Only one page opens here. Without an agreement the base page waits for the agreement page's
    // exit, through the subscription further down.
    if (_dataModel->agreement()) {
        base->Entry({});
    } else {
        prior->Entry({});
    }

    // The lambdas below hold this and plain view pointers, so each subscription is put into the
    // presenter's bag and must not outlive it.
    auto& bag = disposables();
    if (KIV_TopGameButtonManager* buttons = base->buttonManager()) {
        buttons->onSelect()
            .Subscribe([this](const KIV_TopGameButtonManager::Data& d) { OnSelectGameButton(d); })
            .AddTo(bag);
    }
    base->onPressManual().Subscribe([confirm](Unit) { Decision(); confirm->Entry({}); }).AddTo(bag);
    base->onPressInformation().Subscribe([terms](Unit) { Decision(); terms->Entry({}); }).AddTo(bag);
    // ofs is a step relative to the current page; the view keeps the result within its pages.
    confirm->onPageFeed().Subscribe([confirm](int ofs) { Decision(); confirm->ChangePage(ofs); }).AddTo(bag);
    confirm->onCloseButton().Subscribe([confirm](Unit) { Cancel(); confirm->Exit(); }).AddTo(bag);
    terms->onTermsButton().Subscribe([this](Unit) { Decision(); OpenURL(_termsURL); }).AddTo(bag);
    terms->onPrivacyButton().Subscribe([this](Unit) { Decision(); OpenURL(_privacyURL); }).AddTo(bag);
    terms->onHealthButton().Subscribe([this](Unit) { Decision(); OpenURL(_healthURL); }).AddTo(bag);
    terms->onRightsButton().Subscribe([this](Unit) { Decision(); OpenURL(_rightsURL); }).AddTo(bag);
    terms->onCloseButton().Subscribe([terms](Unit) { Cancel(); terms->Exit(); }).AddTo(bag);
    prior->onTermsButton().Subscribe([this](Unit) { Decision(); OpenURL(_termsURL); }).AddTo(bag);
    // The agreement is saved before the exit animation begins, so leaving the app during that
    // animation does not bring the question back.
    prior->onStartButton()
        .Subscribe([this, prior](Unit) {
            Decision();
            _dataModel->SetAgreement();
            prior->Exit();
        })
        .AddTo(bag);
    prior->onExitComplete().Subscribe([base](Unit) { base->Entry({}); }).AddTo(bag);
    pause->onQuitButton()
        .Subscribe([](Unit) {
            Decision();
            if (engine::IPlatform* p = engine::Platform::Current()) p->Quit();
        })
        .AddTo(bag);
    pause->onCancelButton().Subscribe([pause](Unit) { Cancel(); pause->Exit(); }).AddTo(bag);

    if (TouchInput* input = touchInput()) {
        input->onPressBackButton().Subscribe([this](Unit) { OnPressBackButton(); }).AddTo(bag);
    } else {
        engine::Log::Dev("KIV_TopUIPresenter: no touch poller; the back key is not followed");
    }
}

// An open page takes the key first, and the quit page opens only when none of the three is shown.
// The agreement page is not among them, so the quit page opens over it. While input is blocked, as
// during a page animation, the key does nothing.
void KIV_TopUIPresenter::OnPressBackButton() {
    if (!bound()) return;
    if (InputBlockCanvas::IsAlive() && InputBlockCanvas::Instance()->IsBlock()) return;
    if (Shown(_viewList.confirmView)) {
        _viewList.confirmView.Get()->OnCancel();
    } else if (Shown(_viewList.termsView)) {
        _viewList.termsView.Get()->OnCancel();
    } else if (Shown(_viewList.pauseView)) {
        _viewList.pauseView.Get()->OnCancel();
    } else if (KIV_TopContentsPauseUIView* pause = _viewList.pauseView.Get()) {
        Decision();
        pause->Entry({});
    }
}

// The first tap on the limited-fit stage shows its notice and the start waits until that is
// closed. Reading the flag marks it as seen, so later taps start at once.
void KIV_TopUIPresenter::OnSelectGameButton(const KIV_TopGameButtonManager::Data& data) {
    Decision();
    // The read-once flag is read only for the limited-fit stage.
    if (!data.limitedFit() || KIVData::lookedLimitedFit()) {
        StartRunGame(data);
        return;
    }
    KIV_TopContentsFitConfirmUIView* notice = _viewList.fitConfirmView.Get();
    if (notice == nullptr) {
        StartRunGame(data);
        return;
    }
    // The start happens frames later, when the reference passed in may no longer be valid.
    const KIV_TopGameButtonManager::Data copy = data;
    // Closing is listened for only once the entry has completed. First() ends both subscriptions
    // after one signal, so one tap cannot lead to two starts.
    notice->onEntryComplete()
        .First()
        .Subscribe([this, notice, copy](Unit) {
            notice->close()
                .First()
                .Subscribe([this, copy](Unit) {
                    Decision();
                    StartRunGame(copy);
                })
                .AddTo(disposables());
        })
        .AddTo(disposables());
    // Comes after the subscription, so the completion signal cannot be missed.
    notice->Entry({});
}

// The form is equipped before the boot info is created, because the boot info carries that form.
// False means that nothing was loaded and the menu goes on with multi-touch off; the equipped form
// is kept.
bool KIV_TopUIPresenter::StartRunGame(const KIV_TopGameButtonManager::Data& data) {
    if (_dataModel == nullptr) return false;
    const KIV_TopBaseUIView* base = _viewList.baseView.Get();
    _dataModel->EquipButton(base != nullptr && base->isMukiMukiButton());
    SetMultiTouch(true);
    std::unique_ptr<StageBootInfo> bootInfo = _dataModel->CreateStageBootInfo(data.episodeId(), data.stageId());
    const std::optional<GameScenes> scene = ParseSceneIgnoreCase(data.scene());
    // Both results are needed: a known scene without boot info fails just like boot info for an
    // unknown scene.
    if (bootInfo == nullptr || !scene) {
        if (!scene) engine::Log::Dev("KIV_TopUIPresenter: '" + data.scene() + "' names no scene");
        SetMultiTouch(false);
        return false;
    }
    if (StageLoadAction()) {
        // Ownership of the boot info passes on here, so it must not be used after this point.
        StageLoadAction()(std::move(bootInfo), *scene);
    } else {
        StageManager::LoadScene(std::move(bootInfo), *scene);
    }
    return true;
}
