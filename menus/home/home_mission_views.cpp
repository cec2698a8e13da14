/*
 * Fills the mission page from a MissionEntryInfo and turns row presses into two streams. Data runs
 * downwards: the page hands the daily and normal rows to their lists, a list works out its badge
 * and refills its cells, and a cell passes its row on to its button and progress bar. A press runs
 * back up from the cell to the page, which picks the stream. Rows are shared by pointer, so a cell
 * that starts a stamp also changes the row, and the input block it takes then lasts until the
 * animation's end event.
 */
#include "menus/home/home_mission_views.h"

#include <algorithm>

#include "engine/anim/animation_events.h"
#include "engine/ui/number_format.h"
#include "foundation/startup/input_block_canvas.h"

using engine::rx::Unit;

namespace {
// Does nothing when there is no canvas, so rows can be filled without one.
void Block() {
    if (InputBlockCanvas* c = InputBlockCanvas::Instance()) c->Block();
}
void Pass() {
    if (InputBlockCanvas* c = InputBlockCanvas::Instance()) c->Pass();
}
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& s) {
    if (engine::ui::Text* t = text.Get()) t->SetText(s);
}
}  // namespace

void MissionButton::SetState(const MissionRowData& row) {
    ChangeImageController* controller = _button.Get();
    engine::ui::Button* button = controller != nullptr ? controller->button() : nullptr;
    // A row that leads nowhere and is not cleared has nothing to press, nor has one whose reward
    // is taken. With type None, progress 1 of 3 is inactive and 3 of 3 is active until
    // presentReceived is set.
    const bool inactive =
        (row.transitionType == MissionRowData::TransitionType::None && !row.cleared()) || row.presentReceived;
    if (inactive) {
        if (button != nullptr) button->SetInteractable(false);
        return;
    }
    if (controller != nullptr) controller->Change(row.cleared() ? 1 : 0);
    if (button != nullptr) button->SetInteractable(true);
}

void MissionBarManager::Set(int value, int max) {
    // A target of 0 counts as full and avoids the division; 1 of 4 gives 0.25 and 5 of 3 is
    // clamped to 1. Thanks to the clamp, the exact comparison with 1.0f below is enough to pick
    // the full bar.
    const float ratio = max != 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f) : 1.0f;
    engine::ui::Image* running = _image.size() > 0 ? _image[0].Get() : nullptr;
    engine::ui::Image* full = _image.size() > 1 ? _image[1].Get() : nullptr;
    const bool isFull = ratio == 1.0f;
    if (running != nullptr) {
        running->gameObject().SetActive(!isFull);
        if (!isFull) running->SetFillAmount(ratio);
    }
    if (full != nullptr) {
        full->gameObject().SetActive(isFull);
        if (isFull) full->SetFillAmount(1.0f);
    }
    SetText(_text, engine::ui::Format(TEXT_FORMAT, value, max));
}

void MissionTableViewItem::OnCreate() {
    TableViewCell<MissionRowData*>::OnCreate();
    // The name must match the event in the animation; if it did not arrive, the stamp's input
    // block would never be released by this cell.
    engine::AnimationEvents::Of(gameObject()).Bind("OnPressStamp", this, [this]() { OnPressStamp(); });
    MissionButton* b = _button.Get();
    ChangeImageController* controller = b != nullptr ? b->button() : nullptr;
    if (engine::ui::Button* button = controller != nullptr ? controller->button() : nullptr) {
        button->onClick()
            .Subscribe([this](Unit) {
                if (auto* view = gameObject().GetComponentInParent<HomeMissionContentsUIView>())
                    view->OnPressButton(*this);
            })
            .AddTo(disposables());
    }
}

void MissionTableViewItem::UpdateContent(MissionRowData* const& rowPtr) {
    _data = rowPtr;
    // A null row is remembered, so a press finds nothing to act on, but the old texts and pictures
    // stay.
    if (rowPtr == nullptr) return;
    MissionRowData& row = *rowPtr;
    engine::Animator* animator = _animator.Get();
    if (animator != nullptr) animator->SetBool("ButtonToStamp", row.presentReceiving);
    if (row.presentReceived && row.presentReceiving) {
        // The stamp plays once; its end (OnPressStamp) lets input pass again.
        Block();
        _stamping = true;
        // presentReceived is true in this branch, so this turns presentReceiving off. The next
        // fill of the same row then takes the branch below, with no second stamp or block.
        row.presentReceiving = !row.presentReceived;
        row.presentReceived = true;
    } else if (row.presentReceived) {
        if (animator != nullptr) animator->Play("ItemBaseStamp_On");
    } else if (row.transitionType != MissionRowData::TransitionType::None || row.cleared()) {
        if (animator != nullptr) animator->Play("ItemBaseButton_On");
    } else {
        if (animator != nullptr) animator->Play("ItemBaseButton_Off");
    }
    if (MissionButton* b = _button.Get()) b->SetState(row);
    if (MissionBarManager* bar = _progressImage.Get()) bar->Set(row.clearedNormaNum, row.missionNormaNum);
    SetText(_missionText, row.missionText);
    if (engine::ui::Image* icon = _iconImage.Get()) icon->SetSprite(row.iconImage);
    SetText(_presentNumText, engine::ui::Format(PRESENT_NUM_FORMAT, row.presentItemNum));
}

void MissionTableViewItem::OnPressStamp() {
    // An end event with no stamp running must not lift a block that was taken elsewhere.
    if (!_stamping) return;
    _stamping = false;
    if (engine::Animator* animator = _animator.Get()) animator->SetBool("ButtonToStamp", false);
    Pass();
}

void MissionTableViewController::SetData(const std::vector<MissionRowData*>& rows) {
    const auto count = std::count_if(rows.begin(), rows.end(),
                                     [](const MissionRowData* r) { return r && r->cleared() && !r->presentReceived; });
    if (engine::Animator* a = _animator.Get()) a->Play(count > 0 ? "badge_On" : "badge_Off");
    SetText(_numText, std::to_string(count));
    tableData = rows;
    UpdateContents();
}

void HomeMissionContentsUIView::Entry(const std::any& entryInfo) {
    // A page already shown is only refilled, so its entry animation is not played again.
    if (!isShown()) Show();
    // any_cast needs the exact type: a const MissionEntryInfo* gives null here, and the page then
    // keeps its earlier content.
    const auto* info = std::any_cast<MissionEntryInfo*>(&entryInfo);
    if (info == nullptr || *info == nullptr) return;
    if (MissionTableViewController* daily = _dailyMissionTableView.Get()) daily->SetData((*info)->dailyMissionData);
    if (MissionTableViewController* normal = _normalMissionTableView.Get()) normal->SetData((*info)->normalMissionData);
    UpdateContent(**info);
}

void HomeMissionContentsUIView::UpdateContent(const MissionEntryInfo& info) {
    if (_selectButton.size() > 0 && _selectButton[0]) _selectButton[0].Get()->SetCount(info.dailyMissionNewNum);
    if (_selectButton.size() > 1 && _selectButton[1]) _selectButton[1].Get()->SetCount(info.normalMissionNewNum);
}

void HomeMissionContentsUIView::OnPressButton(MissionTableViewItem& cell) {
    MissionRowData* row = cell.data();
    if (row == nullptr) return;
    if (row->cleared()) {
        _onPressGetButton.OnNext(row);
    } else {
        _onPressDoButton.OnNext(row);
    }
}

void HomeMissionContentsConfirmUIView::Entry(const std::any& entryInfo) {
    Show();
    const auto* info = std::any_cast<MissionConfirmEntryInfo>(&entryInfo);
    const MissionRowData* row = info != nullptr ? info->data : nullptr;
    // Show has already run, so without a row the page still opens, with its earlier text and
    // picture.
    if (row == nullptr) return;
    SetText(_infoText, engine::ui::Format(INFO_FORMAT, row->presentItemName, row->presentItemNum));
    if (engine::ui::Image* image = _itemImage.Get()) image->SetSprite(row->iconImage);
}
