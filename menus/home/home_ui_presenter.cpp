/*
 * Runs the home screen once its views are loaded: Bind takes the view list and the data models,
 * fills the badges and subscribes handlers to the views' streams. A handler either opens a content
 * page, remembered in _fillPageScene until ExitFillPage closes it, or requests another scene from
 * SceneRouter. The mission and collection infos live here and are given to their pages by pointer,
 * so they are changed in place and the pages are then told to redraw. Album models load
 * asynchronously: a press queues a request, and Update opens the confirm page when the request is
 * done.
 */
#include "menus/home/home_ui_presenter.h"

#include "common/i_backend.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/save/save_storage.h"
#include "foundation/scene/scene_router.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/startup/foundation_system.h"
#include "foundation/startup/input_block_canvas.h"
#include "foundation/startup/ui_manager.h"
#include "foundation/ui/ui_utility.h"

using engine::rx::Unit;

namespace {

void Decision() { SoundPlayer::Play(Symbol::Sound::SE_UI_Decision); }

void Trace(const std::string& what) { engine::Trace::Write("home", what); }

// Cross-casts from the page interface to Component to reach the game object's name; a null page,
// or a class that is not a Component, gives "?".
std::string PageName(const ISimpleAdditiveUISceneState* page) {
    const auto* c = dynamic_cast<const engine::Component*>(page);
    return c != nullptr ? c->gameObject().name() : std::string("?");
}

template <class T>
engine::Ref<T> Find(GameScenes scene) {
    return engine::Ref<T>(UIUtility::GetUIViewFromScene<T>(scene));
}

// Walks from the foundation root to the auth service and gives null when a link is missing, so
// callers must test the result.
IAuth* Auth() {
    FoundationSystem* root = FoundationSystem::Instance();
    IBackend* backend = root != nullptr ? root->backend() : nullptr;
    return backend != nullptr ? backend->authSys() : nullptr;
}

FrontMenuUIView::DispStatus FrontBase() {
    FrontMenuUIView::DispStatus s;
    s.dispMapButton = true;
    s.dispEquipButton = true;
    return s;
}

}  // namespace

// Call it after the additive scenes have loaded: the lookup happens once, and a scene that loads
// later is not picked up.
HomeViewList HomeViewList::FromLoadedScenes() {
    HomeViewList l;
    l.configView = Find<HomeConfigContentsUIView>(GameScenes::HomeContentsConfigUI);
    l.baseView = Find<HomeBaseUIView>(GameScenes::HomeBaseUI);
    l.missionView = Find<HomeMissionContentsUIView>(GameScenes::HomeContentsMissionUI);
    l.missionConfirmView = Find<HomeMissionContentsConfirmUIView>(GameScenes::HomeContentsMissionConfirmUI);
    l.collectionView = Find<HomeCollectionContentsUIView>(GameScenes::HomeContentsCollectionUI);
    l.collectionConfirmView = Find<HomeCollectionContentsConfirmUIView>(GameScenes::HomeContentsCollectionConfirmUI);
    l.talkView = Find<HomeTalkContentsUIView>(GameScenes::HomeContentsTalkUI);
    l.inProductionView = Find<BasicAdditiveUISceneState>(GameScenes::HomeContentsInProductionUI);
    l.toyView = Find<HomeToyContentsUIView>(GameScenes::HomeContentsToyUI);
    l.frontView = Find<FrontMenuUIView>(GameScenes::FrontMenu);
    l.statusBarView = Find<StatusBarUIView>(GameScenes::StatusBar);
    return l;
}

bool HomeViewList::complete() const {
    return configView && baseView && missionView && missionConfirmView && collectionView && collectionConfirmView &&
           talkView && inProductionView && toyView && frontView && statusBarView;
}

void HomeUIPresenter::SetMultiTouch(bool enabled) {
    if (engine::IPlatform* p = engine::Platform::Current()) p->SetMultiTouchEnabled(enabled);
}

float HomeUIPresenter::FadeOutTime() {
    const UICommonParam* param = UIManager::param();
    return param != nullptr ? param->fadeOutTime() : 0.0f;
}

// Works once: _bound makes later calls return at once, so no handler is subscribed twice and a
// second pair of data models is ignored. The home data model is kept as a plain pointer and must
// outlive the handlers. The members are filled before BindHandlers because the handlers read
// _viewList, _homeDataModel and both entry infos.
void HomeUIPresenter::Bind(const HomeViewList& viewList, IHomeBaseUIDataModel& homeDataModel,
                           IStatusBarUIDataModel& statusDataModel, const IItemIconProvider* iconProvider) {
    if (_bound) return;
    _bound = true;
    if (!viewList.complete())
        engine::Log::Dev("HomeUIPresenter: some home views are missing; their buttons do nothing");
    if (StatusBarUIView* bar = viewList.statusBarView.Get()) bar->SetDataModel(statusDataModel);
    _viewList = viewList;
    _homeDataModel = &homeDataModel;
    SetMultiTouch(false);
    _missionViewEntryInfo = homeDataModel.GetMissionEntryInfo(iconProvider);
    _collectionViewEntryInfo = homeDataModel.GetCollectionEntryInfo();
    if (HomeBaseUIView* base = _viewList.baseView.Get()) {
        base->Entry(std::any());
        // One badge covers both kinds: 2 new normal and 3 new daily missions show as 5.
        base->SetCountMission(_missionViewEntryInfo.normalMissionNewNum + _missionViewEntryInfo.dailyMissionNewNum);
        base->SetCountCollection(_collectionViewEntryInfo.fitAlbumNewNum + _collectionViewEntryInfo.omiyageNewNum);
    }
    ShowBase();
    BindHandlers();
}

// Shared by Bind and ExitFillPage, so the bars look the same on first entry and after a page
// closes.
void HomeUIPresenter::ShowBase() {
    if (FrontMenuUIView* front = _viewList.frontView.Get()) front->SetStatus(FrontBase());
    if (StatusBarUIView* bar = _viewList.statusBarView.Get()) bar->SetStatus({true, true});
}

// Subscribes only to views that exist and keeps the subscriptions in the component's disposables,
// because most handlers capture this. Handlers fetch their view from _viewList again when they run
// and skip an empty one, instead of capturing the pointer taken here.
void HomeUIPresenter::BindHandlers() {
    auto& bag = disposables();
    HomeBaseUIView* base = _viewList.baseView.Get();
    if (base != nullptr) {
        base->openMissionMenu()
            .Subscribe([this](Unit) {
                Decision();
                // The info is refreshed in place before the page receives its pointer. Opening
                // passes true, while OnCompleteSave passes false.
                _homeDataModel->UpdateMissionEntryInfo(_missionViewEntryInfo, true);
                EntryFillPage(_viewList.missionView.Get(), &_missionViewEntryInfo);
            })
            .AddTo(bag);
        base->openCollectionMenu()
            .Subscribe([this](Unit) {
                Decision();
                EntryFillPage(_viewList.collectionView.Get(), &_collectionViewEntryInfo);
            })
            .AddTo(bag);
        base->openConfigMenu()
            .Subscribe([this](Unit) {
                Decision();
                IAuth* auth = Auth();
                // Passed by value, unlike the mission and collection infos:
                // HomeConfigContentsUIView::Entry casts to ConfigEntryInfo itself. Without an auth
                // service the id is empty.
                EntryFillPage(_viewList.configView.Get(),
                              ConfigEntryInfo{auth != nullptr ? auth->userId() : std::string()});
            })
            .AddTo(bag);
        base->openTalkMenu()
            .Subscribe([this](Unit) {
                Decision();
                EntryFillPage(_viewList.talkView.Get(), std::any());
            })
            .AddTo(bag);
        base->openRendouMenu()
            .Subscribe([this](Unit) {
                Decision();
                // The toy page is set up without EntryFillPage: the front menu gets a default
                // status instead of the home button, and the status bar stays as it is. Setting
                // _fillPageScene by hand still lets onReturn close the page through ExitFillPage.
                HomeToyContentsUIView* toy = _viewList.toyView.Get();
                if (toy == nullptr) return;
                Trace("page " + PageName(toy));
                toy->Entry(std::any());
                _fillPageScene = toy;
                if (HomeBaseUIView* b = _viewList.baseView.Get()) b->SetIconVisible(false);
                if (FrontMenuUIView* front = _viewList.frontView.Get()) front->SetStatus({});
            })
            .AddTo(bag);
    }
    if (StatusBarUIView* bar = _viewList.statusBarView.Get()) {
        bar->onPressGetNewMapButton()
            .Subscribe([this](Unit) {
                Decision();
                EntryFillPage(_viewList.inProductionView.Get(), std::any());
            })
            .AddTo(bag);
    }
    if (HomeMissionContentsUIView* mission = _viewList.missionView.Get()) {
        mission->onPressDoButton().Subscribe([this](MissionRowData* row) { OnPressMissionDo(row); }).AddTo(bag);
        mission->onPressGetButton().Subscribe([this](MissionRowData* row) { OnPressMissionGet(row); }).AddTo(bag);
    }
    if (HomeMissionContentsConfirmUIView* confirm = _viewList.missionConfirmView.Get()) {
        confirm->onSelectClose()
            .Subscribe([this](Unit) {
                Decision();
                // Closing does not hide the confirm page yet; it asks for the save, and
                // OnCompleteSave calls Exit once the model reports back.
                _homeDataModel->Save();
            })
            .AddTo(bag);
    }
    _homeDataModel->onCompleteSave()
        .Subscribe([this](bool ok) {
            Trace(std::string("saved, success ") + (ok ? "true" : "false"));
            OnCompleteSave();
        })
        .AddTo(bag);
    if (HomeCollectionContentsUIView* collection = _viewList.collectionView.Get()) {
        if (HomeCollectionOmiyageUIView* o = collection->omiyageView()) {
            o->onPressOmiyage()
                .Subscribe([this](HomeCollectionOmiyageViewItem::Data* slot) { OnPressOmiyage(slot); })
                .AddTo(bag);
            o->onPressPage()
                .Subscribe([this](int offset) {
                    Decision();
                    if (HomeCollectionContentsUIView* c = _viewList.collectionView.Get()) c->AddPageOmiyage(offset);
                })
                .AddTo(bag);
        }
        if (HomeCollectionFitAlbumUIView* f = collection->fitAlbumView()) {
            f->onPress().Subscribe([this](FitAlbumEntryData* entry) { OnPressFitAlbum(entry); }).AddTo(bag);
        }
        collection->visibleFitAlbum()
            .Subscribe([this](Unit) {
                // Traces only the change from false to true. The flag sits in the info that is
                // handed to the collection page.
                if (!_collectionViewEntryInfo.visibleFitAlbum) Trace("album tab");
                _collectionViewEntryInfo.visibleFitAlbum = true;
            })
            .AddTo(bag);
    }
    if (HomeCollectionContentsConfirmUIView* confirm = _viewList.collectionConfirmView.Get()) {
        confirm->onSelectClose()
            .Subscribe([this](Unit) {
                Decision();
                if (HomeCollectionContentsConfirmUIView* c = _viewList.collectionConfirmView.Get()) c->Exit();
            })
            .AddTo(bag);
        confirm->onChangePage().Subscribe([](int) { Decision(); }).AddTo(bag);
    }
    if (HomeConfigContentsUIView* config = _viewList.configView.Get()) {
        config->onReset().Subscribe([this](Unit) { OnReset(); }).AddTo(bag);
    }
    if (HomeTalkContentsUIView* talk = _viewList.talkView.Get()) {
        talk->onClose()
            .Subscribe([this](Unit) {
                Decision();
                ExitFillPage();
            })
            .AddTo(bag);
    }
    if (FrontMenuUIView* front = _viewList.frontView.Get()) {
        front->onPressHomeButton()
            .Subscribe([this](Unit) {
                Decision();
                // With no page open ExitFillPage returns early, so a home press on the base page
                // only plays the sound.
                ExitFillPage();
            })
            .AddTo(bag);
        front->onPressMapButton()
            .Subscribe([this](Unit) {
                Decision();
                LeaveTo(GameScenes::MapSelectUIManager);
            })
            .AddTo(bag);
        front->onPressEquipButton()
            .Subscribe([this](Unit) {
                Decision();
                LeaveTo(GameScenes::ButtonUIManager);
            })
            .AddTo(bag);
    }
    if (HomeToyContentsUIView* toy = _viewList.toyView.Get()) {
        toy->onPlay()
            .Subscribe([this](Unit) {
                Decision();
                LeaveTo(GameScenes::ToyUIManager);
            })
            .AddTo(bag);
        toy->onReturn()
            .Subscribe([this](Unit) {
                Decision();
                ExitFillPage();
            })
            .AddTo(bag);
    }
}

// Bind turned multi-touch off for this screen, so it is switched back on before the next scene is
// requested.
void HomeUIPresenter::LeaveTo(GameScenes scene) {
    Trace("leave for " + std::string(ToSceneName(scene)));
    SetMultiTouch(true);
    SceneRouter::RequestScreen(scene, FadeOutTime());
}

void HomeUIPresenter::OnPressMissionDo(MissionRowData* row) {
    Decision();
    SetMultiTouch(true);
    if (row == nullptr) return;
    Trace("mission " + std::to_string(static_cast<int>(row->missionId)) + " do");
    // The destinations are the same two screens that the front menu's equip and map buttons open.
    switch (row->transitionType) {
        case MissionRowData::TransitionType::Button:
            SceneRouter::RequestScreen(GameScenes::ButtonUIManager, FadeOutTime());
            break;
        case MissionRowData::TransitionType::Map:
            SceneRouter::RequestScreen(GameScenes::MapSelectUIManager, FadeOutTime());
            break;
        case MissionRowData::TransitionType::None: break;
    }
}

void HomeUIPresenter::OnPressMissionGet(MissionRowData* row) {
    Decision();
    if (row == nullptr) return;
    Trace("mission " + std::to_string(static_cast<int>(row->missionId)) + " reward " + row->presentItemId + " x" +
          std::to_string(row->presentItemNum));
    // The model receives the page's entry info together with the row, so this call comes before
    // the list is redrawn from that info. This method requests no save; that comes when the
    // confirm page is closed.
    MissionConfirmEntryInfo info = _homeDataModel->GetMissionConfirmEntryInfo(*row, _missionViewEntryInfo);
    if (HomeMissionContentsConfirmUIView* confirm = _viewList.missionConfirmView.Get()) confirm->Entry(info);
    if (HomeMissionContentsUIView* mission = _viewList.missionView.Get()) mission->UpdateContent(_missionViewEntryInfo);
}

void HomeUIPresenter::OnCompleteSave() {
    if (HomeMissionContentsConfirmUIView* confirm = _viewList.missionConfirmView.Get()) confirm->Exit();
    _homeDataModel->UpdateMissionEntryInfo(_missionViewEntryInfo, false);
    // Entry is called directly, not through EntryFillPage, so the bars and _fillPageScene stay
    // untouched while the page starts again from the refreshed info.
    if (HomeMissionContentsUIView* mission = _viewList.missionView.Get()) mission->Entry(&_missionViewEntryInfo);
}

void HomeUIPresenter::OnPressOmiyage(HomeCollectionOmiyageViewItem::Data* slot) {
    Decision();
    if (slot == nullptr) return;
    HomeCollectionOmiyageItem* item = slot->item();
    // A slot without an item, item data or master record is traced as "?" and still opens the
    // confirm page.
    Trace("souvenir " + (item != nullptr && item->data() && item->data()->mstData ? item->data()->mstData->omiyageId()
                                                                                  : std::string("?")));
    HomeCollectionContentsConfirmUIView::EntryInfo info;
    info.type = HomeCollectionContentsConfirmUIView::EntryInfo::Type::Omiyage;
    info.omiyage = slot;
    if (HomeCollectionContentsConfirmUIView* confirm = _viewList.collectionConfirmView.Get()) confirm->Entry(info);
    // Only a true result lowers the new count and redraws the page, so pressing a slot that
    // reports false leaves the numbers alone.
    if (slot->UpdateViewed()) {
        _collectionViewEntryInfo.DecOmiyageNewNum();
        if (HomeCollectionContentsUIView* c = _viewList.collectionView.Get())
            c->UpdateContent(_collectionViewEntryInfo);
    }
}

void HomeUIPresenter::OnPressFitAlbum(FitAlbumEntryData* entry) {
    Decision();
    if (entry == nullptr) return;
    // The model may need several frames to load, so the press only queues a request and Update
    // does the rest. The entry is held as a plain pointer and must stay valid until then.
    PendingModel pending;
    pending.entry = entry;
    pending.request = engine::Resources::LoadAsync<engine::ObjectTemplate>(entry->modelPath());
    _pendingModels.push_back(std::move(pending));
}

// Splits the queue before handling results: with A and C finished and B still loading, B alone
// goes back to _pendingModels, then A and C are handled in press order. Because the member list is
// settled first, a press that arrives while a confirm page opens can append to it without
// disturbing the loop.
void HomeUIPresenter::Update() {
    if (_pendingModels.empty()) return;
    std::vector<PendingModel> waiting;
    std::vector<PendingModel> done;
    for (PendingModel& p : _pendingModels) {
        // A null request counts as finished, so it takes the path without a model instead of
        // waiting forever.
        if (p.request && !p.request->isDone()) {
            waiting.push_back(std::move(p));
        } else {
            done.push_back(std::move(p));
        }
    }
    _pendingModels = std::move(waiting);
    for (PendingModel& p : done) {
        HomeCollectionContentsConfirmUIView::EntryInfo info;
        info.type = HomeCollectionContentsConfirmUIView::EntryInfo::Type::FitAlbum;
        info.fitAlbum = p.entry;
        // A missing template is not fatal: the confirm page opens with info.model empty, and
        // UpdateViewed is still called.
        const engine::ObjectTemplate* tmpl = p.request ? p.request->asset() : nullptr;
        Trace("album " + p.entry->id() + (tmpl != nullptr ? ", model" : ", no model"));
        if (tmpl != nullptr) {
            if (engine::GameObject* model = engine::Instantiate(*tmpl)) {
                info.model = engine::Ref<engine::GameObject>(model);
                // One model is added per successful load, so pressing the same entry twice gives
                // two.
                _fitAlbumModels.push_back(info.model);
            }
        } else {
            engine::Log::Dev("HomeUIPresenter: no model template at \"" + p.entry->modelPath() + "\"");
        }
        if (HomeCollectionContentsConfirmUIView* confirm = _viewList.collectionConfirmView.Get()) confirm->Entry(info);
        if (p.entry->UpdateViewed()) {
            _collectionViewEntryInfo.DecFitAlbumNewNum();
            if (HomeCollectionContentsUIView* c = _viewList.collectionView.Get()) {
                c->UpdateContent(_collectionViewEntryInfo);
            }
        }
    }
}

void HomeUIPresenter::OnReset() {
    // Only the resolved save folder is removed; SaveStorage refuses an empty
    // path, a root and the home folder or its parents.
    engine::SaveStorage& storage = engine::SaveStorage::Shared();
    Trace("reset the save data");
    if (!storage.DeleteAll()) engine::Log::Warning("home: the save data could not be deleted");
    // Sealing follows the delete and precedes SignOut, so the sign-out and the rest of the session
    // run with writes already sealed.
    storage.SealWrites();
    if (IAuth* auth = Auth()) auth->SignOut();
    Decision();
    _resetDone = true;
    // This class never lifts the block: the configuration page has already asked the user to
    // restart the app.
    if (InputBlockCanvas* block = InputBlockCanvas::Instance()) block->Block();
}

// Only the latest page is remembered and an open one is not closed here, so call ExitFillPage
// first. A null page returns before any state changes, which keeps the base icons and both bars as
// they were.
void HomeUIPresenter::EntryFillPage(ISimpleAdditiveUISceneState* page, const std::any& info) {
    if (page == nullptr) return;
    Trace("page " + PageName(page));
    page->Entry(info);
    _fillPageScene = page;
    if (HomeBaseUIView* base = _viewList.baseView.Get()) base->SetIconVisible(false);
    FrontMenuUIView::DispStatus front;
    front.dispHomeButton = true;
    if (FrontMenuUIView* f = _viewList.frontView.Get()) f->SetStatus(front);
    if (StatusBarUIView* bar = _viewList.statusBarView.Get()) bar->SetStatus({false, true});
}

// The page is compared with the views before _fillPageScene is cleared, and the early return for
// null keeps an absent view from matching. The mission badge uses the info as it stands, while the
// collection info is first updated from the data model. A second call does nothing.
void HomeUIPresenter::ExitFillPage() {
    if (_fillPageScene == nullptr) return;
    Trace("close " + PageName(_fillPageScene));
    _fillPageScene->Exit();
    HomeBaseUIView* base = _viewList.baseView.Get();
    if (_fillPageScene == _viewList.missionView.Get()) {
        if (base != nullptr) {
            base->SetCountMission(_missionViewEntryInfo.normalMissionNewNum + _missionViewEntryInfo.dailyMissionNewNum);
        }
    } else if (_fillPageScene == _viewList.collectionView.Get()) {
        _collectionViewEntryInfo.Update(*_homeDataModel);
        if (base != nullptr) {
            base->SetCountCollection(_collectionViewEntryInfo.fitAlbumNewNum + _collectionViewEntryInfo.omiyageNewNum);
        }
    }
    _fillPageScene = nullptr;
    if (base != nullptr) base->SetIconVisible(true);
    ShowBase();
}
