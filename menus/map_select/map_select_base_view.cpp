/*
 * Follows one finger across the episode buttons and reports which button is entered, left or
 * decided. Buttons filter pointer events by the followed finger and raise their own streams, which
 * the base view merges into its select and cancel streams. The candidate button is not chosen
 * here: it is set through SetActiveButton, and Update reads it when the finger lifts. The finger
 * and the candidate are static, so Entry clears them for each visit.
 */
#include "menus/map_select/map_select_base_view.h"

#include "engine/platform/platform.h"
#include "engine/rx/combine.h"
#include "engine/rx/sources.h"
#include "foundation/ui/ui_utility.h"
#include "menus/map_select/map_select_ui_manager.h"

using engine::rx::Unit;

namespace {

// `index` is a position in this frame's touch list, not a finger id. The result points into the
// platform's list, so use it at once and do not store it.
const engine::Touch* TouchAt(int index) {
    const engine::IPlatform* p = engine::Platform::Current();
    if (p == nullptr || index < 0) return nullptr;
    const std::vector<engine::Touch>& touches = p->touches();
    return static_cast<std::size_t>(index) < touches.size() ? &touches[static_cast<std::size_t>(index)] : nullptr;
}

bool Down(const engine::Touch& t) { return t.phase != engine::TouchPhase::Ended; }

}  // namespace

// ---- episode button

void MapEpisodeButton::Initialize(const Data& info, const std::string& selectedEpisodeId) {
    if (engine::ui::Text* t = _starMaxNumText.Get()) t->SetText(std::to_string(info.starMax));
    if (engine::ui::Text* t = _starNumText.Get()) t->SetText(std::to_string(info.starNum));
    Select(selectedEpisodeId);
}

void MapEpisodeButton::Select(const std::string& episodeId) {
    if (engine::GameObject* panel = _episodeNamePanel.Get()) panel->SetActive(_episodeId == episodeId);
}

void MapEpisodeButton::OnPointerEnter(const engine::ui::PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    // Negative pointer ids have no touch behind them and pass without a finger test. Other
    // pointers must be the followed finger, so a second finger sliding over a button changes
    // nothing.
    if (e.pointerId < 0 || MapSelectBaseView::CmpFingerId(e.pointerId)) _onPointerEnterToNext.OnNext(this);
}

void MapEpisodeButton::OnPointerExit(const engine::ui::PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    if (e.pointerId < 0 || MapSelectBaseView::CmpFingerId(e.pointerId)) _onPointerExitToNext.OnNext();
}

void MapEpisodeButton::OnPointerDown(const engine::ui::PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    // A press claims the finger if none is followed. If Update has claimed this touch already,
    // SetFingerId returns false and nothing is raised here, but an enter event for the same finger
    // still passes CmpFingerId.
    if (e.pointerId < 0 || MapSelectBaseView::SetFingerId(e.pointerId)) _onPointerEnterToNext.OnNext(this);
}

// ---- pointer controller

void MapEpisodeButtonPointerController::OnPointerEnter(const engine::ui::PointerEventData& e) {
    // The stream carries the parent button rather than this component, and null if `_parent` is
    // empty.
    if (e.pointerId < 0 || MapSelectBaseView::CmpFingerId(e.pointerId)) _onPointerEnterToNext.OnNext(_parent.Get());
}

void MapEpisodeButtonPointerController::OnPointerExit(const engine::ui::PointerEventData& e) {
    if (e.pointerId < 0 || MapSelectBaseView::CmpFingerId(e.pointerId)) _onPointerExitToNext.OnNext();
}

void MapEpisodeButtonPointerController::OnPointerDown(const engine::ui::PointerEventData& e) {
    if (!isActiveAndEnabled()) return;
    if (e.pointerId < 0 || MapSelectBaseView::SetFingerId(e.pointerId)) _onPointerEnterToNext.OnNext(_parent.Get());
}

// ---- base view

void MapSelectBaseView::OnCreate() {
    for (const engine::Ref<MapEpisodeButton>& ref : _buttons) {
        MapEpisodeButton* b = ref.Get();
        if (b == nullptr) continue;
        // The subscriptions capture `this` and are kept in the view's own bag, so they end with
        // the view.
        b->onPointerEnterToNext()
            .Subscribe([this](MapEpisodeButton* button) { _onSelectEpisode.OnNext(button); })
            .AddTo(disposables());
        b->onPointerExitToNext().Subscribe([this](Unit) { _onCancelEpisode.OnNext(); }).AddTo(disposables());
    }
}

void MapSelectBaseView::Entry(const std::any& entryInfo) {
    // All buttons are hidden first, so an episode without data stays hidden, as does the whole set
    // when `entryInfo` holds another type: the pointer form of any_cast then gives null instead of
    // throwing.
    for (const engine::Ref<MapEpisodeButton>& ref : _buttons) {
        if (MapEpisodeButton* b = ref.Get()) b->gameObject().SetActive(false);
    }
    if (const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo)) {
        for (int i = 0; i < info->Length(); ++i) {
            const MapEpisodeButton::Data& d = info->Get(i);
            for (const engine::Ref<MapEpisodeButton>& ref : _buttons) {
                MapEpisodeButton* b = ref.Get();
                // Data is matched to buttons by id, not by position. An id without a button is
                // skipped, and the first matching button takes the data.
                if (b == nullptr || b->episodeId() != d.id) continue;
                b->gameObject().SetActive(true);
                b->Initialize(d, info->selectedEpisodeId());
                break;
            }
        }
    }
    // A finger and button left from an earlier visit would look like a lifted finger over a
    // candidate, and Update would report a decision without any touch.
    _fingerId = -1;
    _activeButton.Reset();
}

void MapSelectBaseView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

// There is no animation to wait for, so completion is reported on subscription.
engine::rx::Observable<Unit> MapSelectBaseView::onEntryComplete() const { return engine::rx::Return(Unit{}); }
engine::rx::Observable<Unit> MapSelectBaseView::onExitComplete() const { return engine::rx::Return(Unit{}); }

void MapSelectBaseView::Select(const std::string& episodeId) {
    // The remembered episode lives in the manager; when it is unchanged, the panels are left
    // alone.
    if (MapSelectUIManager::PreEpisodeId() == episodeId) return;
    for (const engine::Ref<MapEpisodeButton>& ref : _buttons) {
        if (MapEpisodeButton* b = ref.Get()) b->Select(episodeId);
    }
    MapSelectUIManager::SetPreEpisodeId(episodeId);
}

void MapSelectBaseView::Update() {
    const engine::IPlatform* p = engine::Platform::Current();
    if (p == nullptr) return;
    const std::vector<engine::Touch>& touches = p->touches();
    if (_fingerId >= 0) {
        for (const engine::Touch& t : touches) {
            // A finger that is missing from the list counts as lifted, just like one whose phase
            // is Ended.
            if (t.fingerId == _fingerId && Down(t)) return;
        }
        // Kept after a decision: the loader drops the repeated requests.
        if (MapEpisodeButton* active = _activeButton.Get()) {
            _onDecideEpisode.OnNext(active);
        } else {
            // Lifted with no candidate: the finger is released so that a later touch can be
            // followed.
            _fingerId = -1;
        }
        return;
    }
    for (const engine::Touch& t : touches) {
        // Only a touch that begins in this frame is taken, so a finger already resting on the
        // screen is not picked up.
        if (t.phase == engine::TouchPhase::Began) {
            _fingerId = t.fingerId;
            return;
        }
    }
}

bool MapSelectBaseView::CmpFingerId(int pointerId) {
    const engine::Touch* t = TouchAt(pointerId);
    // With touches of fingers 5 and 7, pointer 1 means finger 7, and matches only if 7 is followed
    // and has not ended.
    return t != nullptr && t->fingerId == _fingerId && Down(*t);
}

bool MapSelectBaseView::SetFingerId(int pointerId) {
    if (_fingerId >= 0) return false;
    const engine::Touch* t = TouchAt(pointerId);
    if (t == nullptr) return false;
    _fingerId = t->fingerId;
    return true;
}
