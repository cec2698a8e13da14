/*
 * Fills the pages a player goes through before starting a stage: the ready page, the list of
 * change buttons and the confirm page. Each Entry unpacks its own EntryInfo from a std::any, falls
 * back to a default one when the type does not match, and writes the values into the widgets that
 * are set. MapChangeButtonPanel is the shared piece that draws one button on the ready page, in
 * the list cells and as the current choice. Choices leave the pages as observables for the caller
 * to act on.
 */
#include "menus/map/map_contents_views.h"

#include <cmath>

#include "engine/assets/object_template.h"
#include "engine/rx/combine.h"
#include "engine/rx/sources.h"
#include "stage/pause/map_contents_ready_mission_info.h"

using engine::rx::Unit;

namespace {

// Skips unset references, so a layout may leave out any of the texts written through here.
void SetText(const engine::Ref<engine::ui::Text>& ref, const std::string& text) {
    if (engine::ui::Text* t = ref.Get()) t->SetText(text);
}

// Formats a change with an explicit plus. It rounds to the nearest whole number, halves away from
// zero: 2.5 becomes "+3", or "+3%" when not an integer value, and -1.2 becomes "-1". The sign is
// tested after rounding, so 0.4 gives "0" without a plus.
std::string Signed(float v, bool integer) {
    if (integer) {
        const long n = std::lround(v);
        return (n > 0 ? "+" : "") + std::to_string(n);
    }
    const long n = std::lround(v);
    return (n > 0 ? "+" : "") + std::to_string(n) + "%";
}

}  // namespace

// ---- change-button panel

void MapChangeButtonPanel::UpdateContent(const MapChangeButtonData& data) {
    // Keeps the whole record, not just the drawn fields, so the panel still knows which button it
    // stands for when it is pressed.
    _data = data;
    SetText(_nameText, data.name);
    SetText(_rankText, "Lv." + std::to_string(data.rank));
    if (engine::GameObject* mark = _equippedMark.Get()) mark->SetActive(data.equipped);
}

void MapChangeButtonPanel::SetInteractable(bool interactable) {
    if (engine::ui::Button* b = _button.Get()) b->SetInteractable(interactable);
}

// ---- mission rows

void MapContentsReadyMissionInfoManager::Initialize(const std::vector<Info>& infos) {
    // The rows are built on the first call and reused later. The base item itself is row 0, so the
    // loop makes _MaxMissionNum - 1 copies. Without a base item the list stays empty, and the next
    // call tries again.
    if (_missionInfos.empty()) {
        MapContentsReadyMissionInfo* base = _baseItem.Get();
        if (base == nullptr) return;
        _missionInfos.push_back(_baseItem);
        for (int i = 1; i < _MaxMissionNum; ++i) {
            engine::GameObject* copy = engine::Instantiate(base->gameObject(), &transform(), false);
            // A failed copy still takes its slot as an empty reference, so row i keeps matching
            // infos[i].
            _missionInfos.push_back(engine::Ref<MapContentsReadyMissionInfo>(
                copy != nullptr ? copy->GetComponent<MapContentsReadyMissionInfo>() : nullptr));
        }
    }
    for (std::size_t i = 0; i < _missionInfos.size(); ++i) {
        MapContentsReadyMissionInfo* row = _missionInfos[i].Get();
        if (row == nullptr) continue;
        // With two infos, rows 0 and 1 are shown and the remaining rows hidden. Infos beyond the
        // number of rows are not displayed.
        const bool shown = i < infos.size();
        row->gameObject().SetActive(shown);
        if (shown) row->Initialize(infos[i].cleared, infos[i].missionText);
    }
}

// ---- ready page

void MapContentsReadyUIView::Entry(const std::any& entryInfo) {
    const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo);
    // Declared at function scope because info may point to it until the end of the method.
    const EntryInfo empty;
    if (info == nullptr) info = &empty;
    if (!_started) Start();
    gameObject().SetActive(true);
    SetText(_title, info->stageName);
    if (MapContentsReadyMissionInfoManager* rows = _missionInfoManager.Get()) rows->Initialize(info->missionInfo);
    if (MapChangeButtonPanel* panel = _equipButton.Get()) {
        panel->UpdateContent(info->equipButtonData);
        panel->SetInteractable(true);
    }
    SetText(_norma, std::to_string(info->norma));
    SetText(_score, std::to_string(info->score));
    // One set of widgets serves two measures. By default it shows the clear time in seconds; for a
    // fit street it shows the distance instead, so a moveDist of 120 reads "120", "m" under the
    // distance label.
    int value = info->clearTime;
    const char* unit = "秒";
    const char* label = "クリアタイム";
    if (info->fitStreet) {
        if (engine::Animator* a = _stageTypeSwitchAnm.Get()) a->SetTrigger("StageType_fit");
        value = info->moveDist;
        unit = "m";
        label = "きょり";
    }
    SetText(_clearTime, std::to_string(value));
    SetText(_clearTimeLabelCount, unit);
    SetText(_clearTimeLabel, label);
    Show();
}

// Closing can come from the close button or from _onClose, and the listener gets the same signal
// for both.
engine::rx::Observable<Unit> MapContentsReadyUIView::close() const {
    return engine::rx::Merge(MenuScreen::Clicks(_closeButton), _onClose.AsObservable());
}

void MapContentsReadyUIView::EntryButton() {
    if (engine::Animator* a = _stageTypeSwitchAnm.Get()) a->SetTrigger("ButtonChangeOn");
}

void MapContentsReadyUIView::ExitButton() {
    if (engine::Animator* a = _stageTypeSwitchAnm.Get()) a->SetTrigger("ButtonChangeOff");
}

void MapContentsReadyUIView::ChangeEquipButton(const MapChangeButtonData& data) {
    if (MapChangeButtonPanel* panel = _equipButton.Get()) panel->UpdateContent(data);
}

// ---- change-button list

void MapChangeButtonCell::OnCreate() {
    TableViewCell<MapChangeButtonData>::OnCreate();
    if (MapChangeButtonPanel* panel = _panel.Get()) {
        // Subscribed once, when the cell is created. The handler hands over the panel as it is at
        // the time of the press, so a cell whose content was updated reports its present record
        // and not its first one.
        panel->onPress()
            .Subscribe([this](Unit) {
                MapContentsButtonSelectTableViewController* list = _controller.Get();
                MapChangeButtonPanel* p = _panel.Get();
                if (list != nullptr && p != nullptr) list->OnPressButton(*p);
            })
            .AddTo(disposables());
    }
}

void MapChangeButtonCell::UpdateContent(const MapChangeButtonData& record) {
    if (MapChangeButtonPanel* panel = _panel.Get()) {
        panel->UpdateContent(record);
        // The list's panels can be pressed, unlike the current-button panel on the same page,
        // which is the same class with input turned off.
        panel->SetInteractable(true);
    }
}

void MapContentsButtonSelectTableViewController::Initialize(const std::vector<MapChangeButtonData>& data) {
    tableData = data;
    UpdateContents();
    // The contents are built right away and once more in the next Update; this flag requests that
    // second pass.
    _refresh = true;
}

void MapContentsButtonSelectTableViewController::Update() {
    if (!_refresh) return;
    // Cleared before the rebuild, so one request leads to one extra pass and not to one in each
    // frame.
    _refresh = false;
    UpdateContents();
}

void MapContentsButtonSelectUIView::Entry(const std::any& entryInfo) {
    const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo);
    const EntryInfo empty;
    if (info == nullptr) info = &empty;
    Show();
    if (MapContentsButtonSelectTableViewController* list = _tableViewController.Get()) {
        list->Initialize(info->tableDataList);
    }
    if (MapChangeButtonPanel* panel = _curEquipButton.Get()) {
        panel->UpdateContent(info->curButton);
        panel->SetInteractable(false);
    }
}

void MapContentsButtonSelectUIView::Exit() {
    // Leaving a page that is already inactive does nothing, so Exit can be called without first
    // checking whether the list is open.
    if (gameObject().activeInHierarchy()) MenuPageView::Exit();
}

// Without a list the stream never fires, and the caller can subscribe without a null check.
engine::rx::Observable<MapChangeButtonData> MapContentsButtonSelectUIView::onSelect() const {
    const MapContentsButtonSelectTableViewController* list = _tableViewController.Get();
    return list != nullptr ? list->onSelect() : engine::rx::Never<MapChangeButtonData>();
}

void MapContentsButtonSelectUIView::ChangeEquipButton(const MapChangeButtonData& data) {
    if (MapChangeButtonPanel* panel = _curEquipButton.Get()) panel->UpdateContent(data);
}

// ---- confirm page

void MapButtonStatusItem::UpdateContent(const Data& data) {
    // The value itself has no plus sign; only the effect does. A param of 12.6 with an effect of 3
    // reads "13" and "+3", or "13%" and "+3%" when integer is false.
    SetText(_paramText,
            data.integer ? std::to_string(std::lround(data.param)) : std::to_string(std::lround(data.param)) + "%");
    SetText(_effectText, Signed(data.effect, data.integer));
}

void MapContentsButtonConfirmUIView::Entry(const std::any& entryInfo) {
    const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo);
    const EntryInfo empty;
    if (info == nullptr) info = &empty;
    if (!_started) Start();
    gameObject().SetActive(true);
    // Kept for equip(), which sends this record when the equip button is clicked.
    _data = info->buttonItemData;
    SetText(_nameText, info->informationData.name);
    SetText(_flavorText, info->informationData.flavorText);
    SetText(_rankText, "Lv." + std::to_string(info->informationData.rank));
    // Stops at the shorter of the two lists, so extra status data without a row is ignored.
    for (std::size_t i = 0; i < _buttonStatus.size() && i < info->statusData.size(); ++i) {
        if (MapButtonStatusItem* row = _buttonStatus[i].Get()) row->UpdateContent(info->statusData[i]);
    }
    if (engine::ui::Image* shot = _screenShot.Get()) {
        shot->SetSprite(info->screenShot);
        // The picture object is hidden when there is no screenshot name, and switched on again by
        // a later entry that has one.
        shot->gameObject().SetActive(!info->screenShot.empty());
    }
    engine::ui::Text* value = _specialParam.Get();
    // Zero or less means the button has no special effect: the fixed text is shown and the number
    // hidden. The other branch must activate the number again, because the page is reused between
    // entries.
    if (info->specialParam <= 0) {
        SetText(_specialParamText, NO_SPECIAL_TEXT);
        if (value != nullptr) value->gameObject().SetActive(false);
    } else {
        SetText(_specialParamText, info->specialParamText);
        if (value != nullptr) {
            value->SetText(std::to_string(info->specialParam));
            value->gameObject().SetActive(true);
        }
    }
    Show();
}

engine::rx::Observable<MapChangeButtonData> MapContentsButtonConfirmUIView::equip() const {
    // _data is read at the click and not at the subscription, so one subscription stays right
    // across several entries. The lambda holds this, so the stream must not be used after the page
    // is gone.
    return MenuScreen::Clicks(_equipButton).Select([this](Unit) { return _data; });
}

engine::rx::Observable<Unit> MapContentsButtonConfirmUIView::close() const {
    return engine::rx::Merge(MenuScreen::Clicks(_closeButton), _onClose.AsObservable());
}
