#include "stage/result_screen/result_collection_ui_view.h"

#include "engine/core/log.h"
#include "engine/rx/sources.h"
#include "foundation/ui/ui_utility.h"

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
    if (std::any_cast<EntryInfo>(&entryInfo) == nullptr) {
        engine::Log::Dev("ResultCollectionUIView: Entry needs a ResultCollectionUIView::EntryInfo");
        return;
    }
    gameObject().SetActive(true);
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Entry();
}

void ResultCollectionUIView::Exit() {
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) anm->Exit();
}

void ResultCollectionUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = GetComponent<engine::ui::Canvas>()) UIUtility::SetCanvasCamera(*canvas, camera);
}

engine::rx::Observable<engine::rx::Unit> ResultCollectionUIView::onEntryComplete() const {
    const AdditiveUISceneDefaultAnm* anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onEntryComplete() : engine::rx::Never<engine::rx::Unit>();
}

engine::rx::Observable<engine::rx::Unit> ResultCollectionUIView::onExitComplete() const {
    const AdditiveUISceneDefaultAnm* anm = GetComponent<AdditiveUISceneDefaultAnm>();
    return anm != nullptr ? anm->onExitComplete() : engine::rx::Never<engine::rx::Unit>();
}
