/*
 * Copies a data model's numbers into the status bar's texts and experience bar. SetDataModel waits
 * for the model's first initialise event and then calls Follow, which subscribes to the numbers
 * and ties the subscriptions to the view's disposables. The bar needs two numbers that arrive
 * separately, so the view stores both and redraws from the pair.
 */
#include "menus/widgets/status_bar_ui_view.h"

#include <algorithm>

#include "engine/rx/sources.h"
#include "engine/ui/number_format.h"
#include "foundation/ui/ui_utility.h"

using engine::rx::Unit;

std::string StatusBarUIView::FormatCount(int count) { return engine::ui::FormatValue(count, "#,0"); }

void StatusBarUIView::OnCreate() { _getNewMapButtonState = ButtonState(_getNewMapAnimator); }

void StatusBarUIView::SetDataModel(IStatusBarUIDataModel& dataModel) {
    // The model's properties are null before it initialises, hence the wait. The handler holds the
    // model by reference, so the model must still exist when the event fires.
    dataModel.onInitialize().First().Subscribe([this, &dataModel](bool) { Follow(dataModel); }).AddTo(disposables());
}

void StatusBarUIView::Follow(IStatusBarUIDataModel& dataModel) {
    auto& bag = disposables();
    auto show = [](const engine::Ref<engine::ui::Text>& text, const std::string& s) {
        if (engine::ui::Text* t = text.Get()) t->SetText(s);
    };
    if (const auto* kanee = dataModel.kanee()) {
        kanee->Subscribe([this, show](int v) { show(_kaneeText, FormatCount(v)); }).AddTo(bag);
    }
    if (const auto* kedamaito = dataModel.kedamaito()) {
        kedamaito->Subscribe([this, show](int v) { show(_kedamaitoText, FormatCount(v)); }).AddTo(bag);
    }
    if (const auto* level = dataModel.level()) {
        level->Subscribe([this, show](int v) { show(_levelText, std::to_string(v)); }).AddTo(bag);
    }
    if (const auto* next = dataModel.nextExp()) {
        // Either experience number may change first, so both handlers store their own value and
        // redraw from the stored pair.
        next->Subscribe([this, show](int v) {
                show(_nextLevelUpExpText, std::to_string(v));
                _nextLevelExp = v;
                UpdateExpBar();
            })
            .AddTo(bag);
    }
    if (const auto* cur = dataModel.curExp()) {
        cur->Subscribe([this, show](int v) {
               show(_curExpText, std::to_string(v));
               _curExp = v;
               UpdateExpBar();
           })
            .AddTo(bag);
    }
    // The star total is a plain int, read once here; later changes do not reach the text.
    show(_starText, std::to_string(dataModel.starCount()));
}

void StatusBarUIView::UpdateExpBar() {
    // Avoids a division by zero. Otherwise 30 of 120 fills 0.25, and 150 of 120 is clamped to 1.
    if (_nextLevelExp == 0) return;
    const float fill = std::clamp(static_cast<float>(_curExp) / static_cast<float>(_nextLevelExp), 0.0f, 1.0f);
    if (engine::ui::Image* bar = _expBar.Get()) bar->SetFillAmount(fill);
}

void StatusBarUIView::SetStatus(const DispStatus& dispStatus) {
    _getNewMapButtonState.Set(dispStatus.dispGetNewMapButton);
}

engine::rx::Observable<Unit> StatusBarUIView::onPressGetNewMapButton() const {
    const engine::ui::Button* b = _getNewMapButton.Get();
    // A missing button yields a stream that emits nothing, so callers can subscribe without a null
    // test.
    return b != nullptr ? b->onClick() : engine::rx::Never<Unit>();
}

void StatusBarUIView::Entry(const std::any&) {}
void StatusBarUIView::Exit() {}
void StatusBarUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}
// There is no entry animation to wait for, so completion is reported at once.
engine::rx::Observable<Unit> StatusBarUIView::onEntryComplete() const { return engine::rx::Return(); }
engine::rx::Observable<Unit> StatusBarUIView::onExitComplete() const { return engine::rx::Return(); }
