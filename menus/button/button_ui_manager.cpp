/*
 * Opens the button screen and keeps it in step with the data model until the player leaves. The
 * manager loads the view scenes, starts both data models and, once they report, hands views and
 * models to the presenter. From then on a press goes through a presenter handler to the data
 * model, and UpdateContent rebuilds the shared entry info and pushes it into the base view. Bind
 * must come before the other presenter methods, because they use the model pointer and the view
 * list it stores. Leaving runs one way: block input, save, then load the map or home.
 */
#include "menus/button/button_ui_manager.h"

#include "engine/core/log.h"
#include "engine/rx/combine.h"
#include "engine/rx/sources.h"
#include "foundation/scene/scene_loader.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/ui/ui_utility.h"
#include "menus/map/map_ui_manager.h"
#include "menus/map/menu_screen_support.h"

using engine::rx::Unit;
using ButtonType = MstCommonItemData::ButtonType;

namespace {

void Decision() { SoundPlayer::Play(Symbol::Sound::SE_UI_Decision); }
void Cancel() { SoundPlayer::Play(Symbol::Sound::SE_UI_Cancel); }
void Trace(const std::string& what) { engine::Trace::Write("button", what); }

template <class T>
engine::Ref<T> Find(GameScenes scene) {
    // The view is kept as a Ref, so users call Get() and test the result each time instead of
    // holding a raw pointer to an object of another scene.
    return engine::Ref<T>(UIUtility::GetUIViewFromScene<T>(scene));
}

std::string IdOf(ButtonType type) { return MstCommonItemData::ToButtonId(type); }

}  // namespace

// ---------------------------------------------------------------- views

ButtonViewList ButtonViewList::FromLoadedScenes() {
    // Each lookup pairs a view type with the scene that holds it. A new view needs an entry here,
    // in complete() and in AdditiveUIViewScenes(), or its scene is not loaded and its absence goes
    // unreported.
    ButtonViewList l;
    l.buttonBaseView = Find<ButtonBaseUIView>(GameScenes::ButtonBaseUI);
    l.changeConfirmView = Find<ButtonContentsChangeConfirmUIView>(GameScenes::ButtonContentsChangeConfirmUI);
    l.powerUpConfirmView = Find<ButtonContentsPowerUpConfirmUIView>(GameScenes::ButtonContentsPowerUpConfirmUI);
    l.powerUpResultView = Find<ButtonContentsPowerUpResultUIView>(GameScenes::ButtonContentsPowerUpResultUI);
    l.gachaDrawUIView = Find<ButtonContentsGachaDrawUIView>(GameScenes::ButtonContentsGachaDrawUI);
    l.gachaGetItemUIView = Find<ButtonContentsGachaGetItemUIView>(GameScenes::ButtonContentsGachaGetItemUI);
    l.gachaResultUIView = Find<ButtonContentsGachaResultUIView>(GameScenes::ButtonContentsGachaResultUI);
    l.frontView = Find<FrontMenuUIView>(GameScenes::FrontMenu);
    l.statusBarView = Find<StatusBarUIView>(GameScenes::StatusBar);
    return l;
}

// One unset reference is enough to give false. Bind only logs that case and goes on, so the code
// that uses the list still has to check the views it needs.
bool ButtonViewList::complete() const {
    return buttonBaseView && changeConfirmView && powerUpConfirmView && powerUpResultView && gachaDrawUIView &&
           gachaGetItemUIView && gachaResultUIView && frontView && statusBarView;
}

// ---------------------------------------------------------------- presenter

void ButtonBaseUIPresenter::Bind(const ButtonViewList& viewList, IButtonBaseUIDataModel& buttonDataModel,
                                 IStatusBarUIDataModel& statusDataModel) {
    // A second Bind would subscribe every handler again, and one press would then draw, power up
    // or change twice.
    if (_bound) return;
    _bound = true;
    if (!viewList.complete())
        engine::Log::Dev("ButtonBaseUIPresenter: some views are missing; their buttons do nothing");
    _viewList = viewList;
    // The model is not owned here. It has to stay alive as long as the handlers below can run,
    // since they use this pointer without a check.
    _buttonDataModel = &buttonDataModel;
    // Multi-touch stays off while the screen is open; OnCompleteSave turns it on again before the
    // next scene loads.
    MenuScreen::SetMultiTouch(false);
    if (StatusBarUIView* bar = _viewList.statusBarView.Get()) bar->SetDataModel(statusDataModel);
    // The entry info has to be filled before its address goes to the base view, which reads it at
    // once in Entry. The std::any holds a plain EntryInfo pointer, and the view casts to exactly
    // that type, so passing the struct itself would be ignored.
    UpdateButtonBaseViewEntryInfo();
    if (ButtonBaseUIView* base = _viewList.buttonBaseView.Get()) base->Entry(std::any(&_buttonBaseViewEntryInfo));

    auto& bag = disposables();
    ButtonBaseUIView* base = _viewList.buttonBaseView.Get();
    ButtonContentsPowerUpConfirmUIView* powerUpConfirm = _viewList.powerUpConfirmView.Get();
    ButtonContentsPowerUpResultUIView* powerUpResult = _viewList.powerUpResultView.Get();
    ButtonContentsChangeConfirmUIView* changeConfirm = _viewList.changeConfirmView.Get();
    if (ButtonPowerUpUIView* list = base != nullptr ? base->powerUpView() : nullptr) {
        list->onPressButton()
            .Subscribe([this](const ButtonPanel::Data& d) {
                Decision();
                Trace("power-up page " + IdOf(d.buttonType));
                // The page is fetched again at each press rather than captured, so the handler
                // does nothing to a page that no longer exists.
                if (ButtonContentsPowerUpConfirmUIView* page = _viewList.powerUpConfirmView.Get()) {
                    page->Entry(_buttonDataModel->GetPowerUpConfirmEntryInfo(d.buttonType));
                }
            })
            .AddTo(bag);
    }
    if (powerUpConfirm != nullptr) {
        powerUpConfirm->onSelectClose()
            .Subscribe([this](Unit) {
                Cancel();
                if (ButtonContentsPowerUpConfirmUIView* page = _viewList.powerUpConfirmView.Get()) page->Exit();
            })
            .AddTo(bag);
        powerUpConfirm->onSelectPowerUp().Subscribe([this](Unit) { OnPowerUp(); }).AddTo(bag);
    }
    if (powerUpResult != nullptr) {
        // This closes the result page alone. The confirm page beneath the same flow is closed by
        // the timer in OnPowerUp.
        powerUpResult->onNext()
            .Subscribe([this](Unit) {
                Decision();
                if (ButtonContentsPowerUpResultUIView* page = _viewList.powerUpResultView.Get()) page->Exit();
            })
            .AddTo(bag);
    }
    if (ButtonBaseChangeUIView* change = base != nullptr ? base->changeView() : nullptr) {
        change->onPressHeaderButton().Subscribe([this](int slot) { OnPressHeaderSlot(slot); }).AddTo(bag);
        change->onPressTableButton()
            .Subscribe([this](const ButtonPanel::Data& d) {
                Decision();
                ButtonBaseUIView* b = _viewList.buttonBaseView.Get();
                ButtonBaseChangeUIView* c = b != nullptr ? b->changeView() : nullptr;
                // -1 stands for "no slot chosen", either because nothing is highlighted or because
                // the change area is missing. The slot must be read before SelectHeaderSlot(-1)
                // below clears it; from then on the confirm page carries the selection.
                const int slot = c != nullptr ? c->GetHeaderSlot() : -1;
                ButtonContentsChangeConfirmUIView::EntryInfo info =
                    _buttonDataModel->GetChangeConfirmEntryInfo(d.buttonType, slot);
                if (c != nullptr) c->SelectHeaderSlot(-1);
                Trace("change page " + IdOf(d.buttonType) + ", slot " + std::to_string(info.selectSlotNo));
                if (ButtonContentsChangeConfirmUIView* page = _viewList.changeConfirmView.Get()) page->Entry(info);
            })
            .AddTo(bag);
    }
    if (changeConfirm != nullptr) {
        // Pressing a slot on the confirm page moves the highlight there and leaves the model
        // alone. The slot takes effect when the decision arrives.
        changeConfirm->onPressHeaderButton()
            .Subscribe([this](int slot) {
                Decision();
                if (ButtonContentsChangeConfirmUIView* page = _viewList.changeConfirmView.Get()) {
                    page->SelectHeaderSlot(slot);
                }
            })
            .AddTo(bag);
        changeConfirm->onDecide()
            .Subscribe([this](const ButtonContentsChangeConfirmUIView::DecideResult& r) {
                Decision();
                ButtonContentsChangeConfirmUIView* page = _viewList.changeConfirmView.Get();
                // The slot comes from the confirm page's own header, not from the change area,
                // whose selection was cleared when the page opened. The page is left after the
                // model and the base view have been updated.
                const int slot = page != nullptr ? page->GetHeaderSlot() : -1;
                Trace("change " + IdOf(r.buttonType) + " in slot " + std::to_string(slot));
                _buttonDataModel->ButtonChange(r.buttonType, slot);
                UpdateContent();
                if (page != nullptr) page->Exit();
            })
            .AddTo(bag);
        changeConfirm->onSelectClose()
            .Subscribe([this](Unit) {
                Cancel();
                if (ButtonContentsChangeConfirmUIView* page = _viewList.changeConfirmView.Get()) page->Exit();
            })
            .AddTo(bag);
    }
    if (ButtonBaseGachaScrollView* gacha = base != nullptr ? base->gachaView() : nullptr) {
        gacha->onNextButton()
            .Subscribe([this](Unit) {
                Decision();
                if (ButtonBaseGachaScrollView* g = _viewList.buttonBaseView.Get()->gachaView()) g->AddPage(1);
            })
            .AddTo(bag);
        gacha->onPrevButton()
            .Subscribe([this](Unit) {
                Decision();
                if (ButtonBaseGachaScrollView* g = _viewList.buttonBaseView.Get()->gachaView()) g->AddPage(-1);
            })
            .AddTo(bag);
        // AddPage refreshes the arrows itself; this subscription covers page changes that reach
        // the selector by another way.
        gacha->onPageChanged()
            .Subscribe([this](Unit) {
                if (ButtonBaseGachaScrollView* g = _viewList.buttonBaseView.Get()->gachaView()) {
                    g->UpdateNextPrevButtonInteractable();
                }
            })
            .AddTo(bag);
        gacha->onKaneeButton().Subscribe([this](Unit) { DrawGacha(ButtonBaseUIDataModel::GachaIdKanee); }).AddTo(bag);
        gacha->onKedamaitoButton()
            .Subscribe([this](Unit) { DrawGacha(ButtonBaseUIDataModel::GachaIdKedamaito); })
            .AddTo(bag);
    }
    // The sequence takes its views from _viewList, so it is built after the list is stored. Views
    // that are missing may be passed as null: the sequence then skips them, and its back and retry
    // streams stay silent.
    _gachaDrawSequence = std::make_unique<ButtonContentsGachaDrawSequenceManager>(
        _viewList.gachaDrawUIView.Get(), _viewList.gachaGetItemUIView.Get(), _viewList.gachaResultUIView.Get());
    _gachaDrawSequence->onSelectBack()
        .Subscribe([this](Unit) {
            Decision();
            UpdateContent();
            _gachaDrawSequence->Exit();
        })
        .AddTo(bag);
    // The result page is closed before the new draw, because a successful draw starts again at the
    // draw page. If the model refuses, DrawGacha returns early and the player is back on the base
    // page. The decision sound comes from DrawGacha, so none is played here.
    _gachaDrawSequence->onSelectRetry()
        .Subscribe([this](Unit) {
            _gachaDrawSequence->Exit();
            DrawGacha(_latestGachaId);
        })
        .AddTo(bag);
    if (FrontMenuUIView* front = _viewList.frontView.Get()) {
        FrontMenuUIView::DispStatus s;
        s.dispReturnButton = true;
        front->SetStatus(s);
        front->onPressReturnButton().Subscribe([this](Unit) { Leave(); }).AddTo(bag);
    }
    if (StatusBarUIView* bar = _viewList.statusBarView.Get()) bar->SetStatus({false, true});
}

// Carries out the power-up shown on the confirm page. The kind and the target level were stored by
// that page when it opened: opened at rank 3, it holds 4, and 4 is what the result page shows. On
// a refusal the confirm page stays open and nothing is refreshed.
void ButtonBaseUIPresenter::OnPowerUp() {
    Decision();
    ButtonContentsPowerUpConfirmUIView* confirm = _viewList.powerUpConfirmView.Get();
    if (confirm == nullptr) return;
    const ButtonType type = confirm->buttonType();
    const int next = confirm->nextButtonLevel();
    if (!_buttonDataModel->PowerUp(type)) {
        Trace("power-up of " + IdOf(type) + " refused");
        return;
    }
    Trace("power-up " + IdOf(type) + " to level " + std::to_string(next));
    if (ButtonContentsPowerUpResultUIView* result = _viewList.powerUpResultView.Get()) {
        result->Entry(ButtonContentsPowerUpResultUIView::EntryInfo(type, next));
    }
    UpdateContent();
    // The confirm page is kept until the timer fires, while the result page is already entering.
    engine::rx::Timer(0.5)
        .Subscribe([this](Unit) {
            if (ButtonContentsPowerUpConfirmUIView* page = _viewList.powerUpConfirmView.Get()) page->Exit();
        })
        .AddTo(disposables());
}

// A press on a filled slot opens the change page for the button in it. A press on an empty one
// just leaves the slot highlighted: after slot 1 is picked, the next press in the table reads 1
// through GetHeaderSlot and offers that button for slot 1. Locked slots have their button
// disabled.
void ButtonBaseUIPresenter::OnPressHeaderSlot(int slotNo) {
    Decision();
    ButtonBaseUIView* base = _viewList.buttonBaseView.Get();
    ButtonBaseChangeUIView* change = base != nullptr ? base->changeView() : nullptr;
    if (change == nullptr) return;
    // This call both moves the highlight and returns the data of the slot, which decides the
    // branch below.
    const ButtonBaseChangeHeaderButtonItem::Data data = change->SelectHeaderSlot(slotNo);
    if (data.state() != ButtonBaseChangeHeaderButtonItem::State::Set) {
        Trace("slot " + std::to_string(slotNo) + " selected");
        return;
    }
    ButtonContentsChangeConfirmUIView::EntryInfo info =
        _buttonDataModel->GetChangeConfirmEntryInfo(data.buttonType(), slotNo);
    // The slot number is already in the entry info, so the highlight can go. Left in place, it
    // would be taken as the target of the next table press.
    change->SelectHeaderSlot(-1);
    Trace("change page " + IdOf(data.buttonType()) + ", slot " + std::to_string(info.selectSlotNo));
    if (ButtonContentsChangeConfirmUIView* page = _viewList.changeConfirmView.Get()) page->Entry(info);
}

// Serves both draw buttons and the retry. The id is stored first so that a retry repeats the same
// gacha, and an empty list is the model's sign that it refused.
void ButtonBaseUIPresenter::DrawGacha(const std::string& gachaId) {
    Decision();
    _latestGachaId = gachaId;
    std::vector<ButtonPanel::Data> items = _buttonDataModel->DrawGacha(gachaId);
    // The refresh comes before the check for an empty list, so amounts and button states follow
    // the model after a refused draw too.
    UpdateContent();
    if (items.empty()) {
        Trace("gacha " + gachaId + " refused");
        return;
    }
    // The trace text is put together before the items are moved into the sequence, after which the
    // local list must not be read.
    std::string drawn;
    for (const ButtonPanel::Data& d : items) drawn += " " + d.itemId() + " x" + std::to_string(d.amount());
    Trace("gacha " + gachaId + ":" + drawn);
    // CanDrawGacha is asked after the draw, so the retry button reflects what the model allows
    // now, not what it allowed before this draw.
    _gachaDrawSequence->Entry(std::move(items), _buttonDataModel->GetGachaRequirement(gachaId),
                              _buttonDataModel->CanDrawGacha(gachaId));
}

// Pulls all three areas afresh from the model into one member. Nothing is compared or merged, so a
// value changed in the model shows up here without further bookkeeping.
void ButtonBaseUIPresenter::UpdateButtonBaseViewEntryInfo() {
    ButtonBaseUIView::EntryInfo& e = _buttonBaseViewEntryInfo;
    e.powerUpItemData = _buttonDataModel->powerUpButtonData();
    e.changeHeaderData = _buttonDataModel->changeHeaderData();
    e.changeButtonTableViewData = _buttonDataModel->changeTableData();
    e.gachaInfo.kaneeAmount = _buttonDataModel->GetGachaRequirement(ButtonBaseUIDataModel::GachaIdKanee).amount();
    e.gachaInfo.canDrawKaneeGacha = _buttonDataModel->CanDrawGacha(ButtonBaseUIDataModel::GachaIdKanee);
    e.gachaInfo.kedamaitoAmount =
        _buttonDataModel->GetGachaRequirement(ButtonBaseUIDataModel::GachaIdKedamaito).amount();
    e.gachaInfo.canDrawKedamaitoGacha = _buttonDataModel->CanDrawGacha(ButtonBaseUIDataModel::GachaIdKedamaito);
}

// To be called after each change to the model; the base view does not observe the model and would
// keep showing the old values.
void ButtonBaseUIPresenter::UpdateContent() {
    UpdateButtonBaseViewEntryInfo();
    if (ButtonBaseUIView* base = _viewList.buttonBaseView.Get()) base->UpdateContent(_buttonBaseViewEntryInfo);
}

void ButtonBaseUIPresenter::Leave() {
    // Nothing here resets the flag, so further presses on the return button cannot start a second
    // save or a second scene load.
    if (_leaving) return;
    _leaving = true;
    if (InputBlockCanvas* block = InputBlockCanvas::Instance()) block->Block();
    Decision();
    Trace("save");
    // The subscription is made before Save(), so a save that finishes inside the call is not
    // missed. First() lets a single completion through, which keeps the scene change from running
    // twice.
    _buttonDataModel->onCompleteSave().First().Subscribe([this](bool ok) { OnCompleteSave(ok); }).AddTo(disposables());
    _buttonDataModel->Save();
}

void ButtonBaseUIPresenter::OnCompleteSave(bool ok) {
    // A failed save leaves all the same: the models keep the changes.
    Trace(std::string("saved, success ") + (ok ? "true" : "false"));
    // Undoes the Block() in Leave and the multi-touch setting in Bind. Both reach beyond this
    // screen and would otherwise carry over to the next scene.
    if (InputBlockCanvas* block = InputBlockCanvas::Instance()) block->Pass();
    MenuScreen::SetMultiTouch(true);
    const SceneDataPack* previous = SceneLoader::PreviousSceneData();
    const float fadeOutTime = MenuScreen::FadeOutTime();
    // Home is also the fallback when there is no data about the previous scene.
    if (previous != nullptr && previous->PreviousGameScene() == GameScenes::MapUIManager) {
        Trace("leave for MapUIManager");
        MapUIManager::LoadScene(fadeOutTime, std::nullopt);
    } else {
        Trace("leave for HomeUIManager");
        MenuScreen::LoadHome(fadeOutTime);
    }
}

// ---------------------------------------------------------------- manager

const std::vector<GameScenes>& ButtonUIManager::AdditiveUIViewScenes() {
    // Built on the first call and returned by reference afterwards. It has to name the scenes that
    // ButtonViewList::FromLoadedScenes searches.
    static const std::vector<GameScenes> scenes{
        GameScenes::ButtonBaseUI,
        GameScenes::ButtonContentsChangeConfirmUI,
        GameScenes::ButtonContentsPowerUpConfirmUI,
        GameScenes::ButtonContentsPowerUpResultUI,
        GameScenes::ButtonContentsGachaDrawUI,
        GameScenes::ButtonContentsGachaGetItemUI,
        GameScenes::ButtonContentsGachaResultUI,
        GameScenes::FrontMenu,
        GameScenes::StatusBar,
    };
    return scenes;
}

void ButtonUIManager::LoadScene(float duration) {
    Trace("load");
    MenuScreen::LoadMenuScene(GameScenes::ButtonUIManager, duration, AdditiveUIViewScenes());
}

void ButtonUIManager::Start() {
    FoundationSystem::CreateInstance();
    // The opening is split in two callbacks. OnScenesLoaded needs the view scenes and ends by
    // reporting slot 0 of _onInitializeC; Entry needs initialised models, since binding reads them
    // at once.
    MenuScreen::StartMenuScreen(
        *this, _onInitializeC, [this] { OnScenesLoaded(); }, [this] { Entry(); });
}

void ButtonUIManager::OnScenesLoaded() {
    _viewList = ViewList::FromLoadedScenes();
    if (FrontMenuUIView* front = _viewList.frontView.Get()) {
        FrontMenuUIView::DispStatus s;
        s.dispReturnButton = true;
        front->SetStatus(s);
    }
    if (StatusBarUIView* bar = _viewList.statusBarView.Get()) bar->SetStatus({false, true});
    ButtonBaseUIDataModel* model = _model.Get();
    // Returning here leaves slot 0 of _onInitializeC unreported, and no status bar model is
    // created.
    if (model == nullptr) {
        engine::Log::Dev("ButtonUIManager: no data model on the scene; the button screen does not open");
        return;
    }
    _statusDataModel = std::make_unique<StatusBarUIDataModel>();
    // Zip fires once both models have reported. The subscription stands before the two
    // Initialize() calls so that a model that reports inside its call is still heard. The reported
    // values are not looked at: slot 0 completes with true either way.
    engine::rx::Zip(model->onInitialize().First(), _statusDataModel->onInitialize().First())
        .First()
        .Subscribe([this](const std::vector<bool>&) { _onInitializeC.OnComplete(0, true); })
        .AddTo(disposables());
    model->Initialize();
    _statusDataModel->Initialize();
}

void ButtonUIManager::Entry() {
    if (_entered) return;
    // Set before the work, so a repeated call neither binds again nor opens the fade twice.
    _entered = true;
    ButtonBaseUIPresenter* presenter = _presenter.Get();
    if (presenter != nullptr && _model && _statusDataModel) {
        presenter->Bind(_viewList, *_model.Get(), *_statusDataModel);
    } else {
        engine::Log::Dev("ButtonUIManager: no presenter on the scene; the screen is not wired");
    }
    // The fade opens whether or not the presenter could be bound, so a wiring problem shows as a
    // screen without reactions and a log line.
    SceneLoader::Open(MenuScreen::FadeInTime());
}
