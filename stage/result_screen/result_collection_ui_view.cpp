/*
 * Drives one additive scene from entry to exit. Entry checks its argument, shows the object,
 * starts the scene animation and hands the rows to the item view. When that view reports that its
 * last row has left, Exit starts the exit animation, and the end of that animation hides the
 * object through the handler set in OnCreate.
 */
#include "stage/result_screen/result_collection_ui_view.h"

#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "foundation/ui/ui_utility.h"

// Looks the component up on first use and keeps it; a reference that is already set wins. The
// result may be null, and callers then skip the animation.
AdditiveUISceneDefaultAnm* ResultCollectionUIView::defaultAnm() {
    if (!_defaultAnm) _defaultAnm = engine::Ref<AdditiveUISceneDefaultAnm>(GetComponent<AdditiveUISceneDefaultAnm>());
    return _defaultAnm.Get();
}

void ResultCollectionUIView::OnCreate() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) {
        anm->onExitComplete().Subscribe([this](engine::rx::Unit) { gameObject().SetActive(false); }).AddTo(disposables());
    }
    gameObject().SetActive(false);
}

void ResultCollectionUIView::Entry(const std::any& entryInfo) {
    // The pointer form of any_cast gives null on a wrong or empty std::any instead of throwing, so
    // a bad argument is only logged.
    const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo);
    if (info == nullptr) {
        engine::Log::Dev("ResultCollectionUIView: Entry needs a ResultCollectionUIView::EntryInfo");
        return;
    }
    if (!info->hasFitAlbumItem() && !info->hasOmiyageItem()) {
        engine::Log::Dev("ResultCollectionUIView: an entry without rows; nothing shown");
        return;
    }
    engine::Trace::Write("result", "view Collection");
    // The rows are copied, but the icon provider stays a bare pointer: it must live until the last
    // list has been started, which can be long after this call.
    _entryInfo = *info;
    gameObject().SetActive(true);
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Entry();
    ResultCollectionItemGetUIView* items = _getCollectionItemView.Get();
    if (items == nullptr) {
        engine::Log::Dev("ResultCollectionUIView: no collection item view; the rows are not shown");
        return;
    }
    using Rows = ResultCollectionItemGetUIView::Rows;
    auto present = [](const std::vector<ResultGetCollection::Data>& rows) { return rows.empty() ? Rows{} : Rows{rows}; };
    _onCompleteDisposer.Dispose();
    // Subscribed before the rows start, so that their completion already has a listener.
    _onCompleteDisposer = items->onComplete().Subscribe([this](engine::rx::Unit) { Exit(); });
    items->Entry(present(_entryInfo->fitAlbumItems()), present(_entryInfo->omiyageItems()), _entryInfo->iconProvider());
}

void ResultCollectionUIView::OnCompleteAll() {
    _onCompleteDisposer.Dispose();
    _onComplete.OnNext();
}

void ResultCollectionUIView::Exit() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void ResultCollectionUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = GetComponent<engine::ui::Canvas>()) UIUtility::SetCanvasCamera(*canvas, camera);
}

// A const method cannot fill the cached reference, so the object is asked each time. Without the
// component the result is a stream that neither emits nor completes.
engine::rx::Observable<engine::rx::Unit> ResultCollectionUIView::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<engine::rx::Unit>();
}

engine::rx::Observable<engine::rx::Unit> ResultCollectionUIView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<engine::rx::Unit>();
}
