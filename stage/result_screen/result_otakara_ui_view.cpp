/*
 * Leads through up to three sub-views in turn: stage-clear items, the treasure box and the
 * treasure's items. Entry checks and copies the record, hides the sub-views, begins the first
 * state and subscribes to their completion; each completion then begins the next state or calls
 * Exit. Begin reads the copied record, so that must be in place first. The object deactivates
 * itself when the exit transition completes.
 */
#include "stage/result_screen/result_otakara_ui_view.h"

#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "engine/ui/canvas.h"
#include "foundation/ui/ui_utility.h"

AdditiveUISceneDefaultAnm* ResultOtakaraUIView::defaultAnm() {
    if (!_defaultAnm) _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    return _defaultAnm.Get();
}

void ResultOtakaraUIView::OnCreate() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) {
        anm->onExitComplete().Subscribe([this](engine::rx::Unit) { gameObject().SetActive(false); }).AddTo(disposables());
    }
    gameObject().SetActive(false);
}

void ResultOtakaraUIView::Entry(const std::any& entryInfo) {
    const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo);
    if (info == nullptr) {
        engine::Log::Dev("ResultOtakaraUIView: Entry needs a ResultOtakaraUIView::EntryInfo");
        return;
    }
    // Both checks are false for a missing list as well as for an empty one. Without this refusal
    // the box would open onto an empty list, which never reports completion.
    if (!info->hasStageClearItem() && !info->hasOtakaraItem()) {
        engine::Log::Dev("ResultOtakaraUIView: an entry without items; nothing shown");
        return;
    }
    engine::Trace::Write("result", "view Otakara");
    // Copied because the later steps run from callbacks, after Entry has returned and the caller's
    // record may be gone.
    _entryInfo = *info;
    gameObject().SetActive(true);
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Entry();
    auto hide = [](engine::Component* sub) {
        if (sub != nullptr) sub->gameObject().SetActive(false);
    };
    hide(_getStageClearItemView.Get());
    hide(_getOtakaraItemView.Get());
    hide(_showOtakaraView.Get());
    // Subscriptions of an earlier Entry go first, or one completion could run a step twice.
    DisposeSubscriptions();
    // With both lists the states run 0, 1, 2; with stage-clear items alone, 0 and then Exit; with
    // treasure alone, 1, 2.
    Begin(_entryInfo->hasStageClearItem() ? State::GetStageClearItem : State::ShowOtakara);
    if (ResultOtakaraShowOtakaraBoxUIView* box = _showOtakaraView.Get()) {
        _onCompleteShowOtakaraDisposer =
            box->onCompleteExit().Subscribe([this](engine::rx::Unit) { Begin(State::GetOtakaraItem); });
    }
    if (ResultOtakaraItemGetUIView* list = _getOtakaraItemView.Get()) {
        _onCompleteGetOtakaraItemDisposer = list->onComplete().Subscribe([this](engine::rx::Unit) { Exit(); });
    }
    if (ResultOtakaraItemGetUIView* list = _getStageClearItemView.Get()) {
        _onCompleteGetStageClearItemDisposer = list->onComplete().Subscribe([this, list](engine::rx::Unit) {
            // Hidden here because the box or the exit transition follows, and nothing later in the
            // flow hides this list.
            list->gameObject().SetActive(false);
            if (_entryInfo && _entryInfo->hasOtakaraItem()) {
                Begin(State::ShowOtakara);
            } else {
                Exit();
            }
        });
    }
}

void ResultOtakaraUIView::Begin(State state) {
    switch (state) {
        case State::GetStageClearItem:
            if (ResultOtakaraItemGetUIView* list = _getStageClearItemView.Get()) {
                list->gameObject().SetActive(true);
                // The list view takes its vector by value, so it works on its own copy and the
                // stored record stays whole.
                list->Entry(_entryInfo->stageClearItems().value_or(std::vector<ResultGetItem::Data>{}));
            }
            break;
        case State::ShowOtakara:
            if (ResultOtakaraShowOtakaraBoxUIView* box = _showOtakaraView.Get()) {
                box->gameObject().SetActive(true);
                box->Entry();
            }
            break;
        case State::GetOtakaraItem:
            if (ResultOtakaraItemGetUIView* list = _getOtakaraItemView.Get()) {
                list->gameObject().SetActive(true);
                list->Entry(_entryInfo->otakaraItems().value_or(std::vector<ResultGetItem::Data>{}));
            }
            break;
    }
}

void ResultOtakaraUIView::OnCompleteShowOtakaraBox() {
    // This can be called from outside before any Entry, and Begin dereferences the record.
    if (!_entryInfo) return;
    Begin(State::GetOtakaraItem);
}

// The callbacks capture this, so OnDestroy calls this too and none of them outlives the view.
void ResultOtakaraUIView::DisposeSubscriptions() {
    _onCompleteShowOtakaraDisposer.Dispose();
    _onCompleteGetOtakaraItemDisposer.Dispose();
    _onCompleteGetStageClearItemDisposer.Dispose();
}

void ResultOtakaraUIView::OnCompleteAll() {
    DisposeSubscriptions();
    _onComplete.OnNext();
}

void ResultOtakaraUIView::Exit() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void ResultOtakaraUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = GetComponent<engine::ui::Canvas>()) UIUtility::SetCanvasCamera(*canvas, camera);
}

engine::rx::Observable<engine::rx::Unit> ResultOtakaraUIView::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = GetComponent<AdditiveUISceneDefaultAnm>();
    // Without the transition component a subscriber simply gets no event.
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<engine::rx::Unit>();
}

engine::rx::Observable<engine::rx::Unit> ResultOtakaraUIView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<engine::rx::Unit>();
}
