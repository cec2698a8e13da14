/*
 * Fills the widgets and pages of the button screen from plain data structs and turns presses into
 * observables that others subscribe to. Content flows down, from a page through its header or
 * table to single slots and panels. Presses flow up the other way, from a widget's button through
 * its manager or cell to the subject of the owning view. The highlighted slot lives in the slot
 * manager, and the pages read and set it there. Table cells and pages are filled repeatedly, so
 * filling code also hides what an earlier filling left visible. The gacha sequence at the end
 * chains three pages by their completion events.
 */
#include "menus/button/button_views.h"

#include <algorithm>

#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/rx/combine.h"
#include "engine/rx/sources.h"
#include "engine/ui/number_format.h"
#include "foundation/sound/sound_player.h"
#include "foundation/sound/symbol_sound.h"
#include "foundation/ui/ui_utility.h"
#include "menus/button/button_base_ui_data_model.h"

using engine::rx::Unit;

namespace {

// This helper and the ones after it skip a reference that is not set, so callers can pass widgets
// that a scene leaves out.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& s) {
    if (engine::ui::Text* t = text.Get()) t->SetText(s);
}
void SetTexts(const std::vector<engine::Ref<engine::ui::Text>>& texts, const std::string& s) {
    for (const auto& t : texts) SetText(t, s);
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
void SetActive(const engine::Ref<engine::ui::Text>& text, bool active) {
    if (engine::ui::Text* t = text.Get()) t->gameObject().SetActive(active);
}
void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (engine::ui::Button* b = button.Get()) b->SetInteractable(interactable);
}
// Tells whether the animator can take a Play call now. The slot widget skips the call otherwise
// and repeats it from OnEnable.
bool Runs(const engine::Animator* a) { return a != nullptr && a->isActiveAndEnabled(); }
// Without a provider the sprite name is empty; callers pass it on without a check of their own.
std::string Icon(const IItemIconProvider* icons, const std::string& itemId, int type) {
    return icons != nullptr ? icons->GetSprite(itemId, type) : std::string();
}
// A press on any of the panels' buttons goes to the view viewOf() gives at that moment.
template <class ViewOf, class Bag>
void SubscribePanelPresses(const std::vector<engine::Ref<ButtonPanel>>& items, ViewOf viewOf, Bag& bag) {
    // viewOf is called at the press, not while subscribing, so a cell may get its view after
    // OnCreate has run. Entries without a panel or a button are passed over.
    for (const auto& ref : items) {
        ButtonPanel* panel = ref.Get();
        if (panel == nullptr || panel->_button.Get() == nullptr) continue;
        // The handler needs its own copy of the reference: the loop variable refers to an element
        // of the caller's vector and must not be captured by reference beyond this call.
        engine::Ref<ButtonPanel> p = ref;
        panel->_button.Get()
            ->onClick()
            .Subscribe([viewOf, p](Unit) {
                auto* view = viewOf();
                if (view != nullptr && p.Get() != nullptr) view->OnPressButton(*p.Get());
            })
            .AddTo(bag);
    }
}

}  // namespace

// ---------------------------------------------------------------- slot widget

ButtonBaseChangeHeaderButtonItem::Data ButtonBaseChangeHeaderButtonItem::Data::CreateLock(int unLockLevel) {
    Data d;
    d._state = State::Lock;
    // The level field has two meanings, told apart by the state: the level that unlocks the slot
    // here, the level of the placed button in CreateSet.
    d._level = unLockLevel;
    return d;
}

ButtonBaseChangeHeaderButtonItem::Data ButtonBaseChangeHeaderButtonItem::Data::CreateSet(
    MstCommonItemData::ButtonType buttonType, int level, const IItemIconProvider* icons) {
    Data d;
    d._state = State::Set;
    d._level = level;
    d._buttonType = buttonType;
    d._buttonIcon = Icon(icons, MstCommonItemData::ToButtonId(buttonType), 0);
    return d;
}

void ButtonBaseChangeHeaderButtonItem::Initialize(int slotNo) { _no = slotNo; }

engine::rx::Observable<int> ButtonBaseChangeHeaderButtonItem::onPressButton() const {
    // The number is copied into the stream when this is called, so Initialize has to run first. A
    // stream taken earlier would go on reporting the old number.
    const int no = _no;
    return MenuScreen::Clicks(_button).Select([no](Unit) { return no; });
}

// Shows new data and the highlight together. Texts belong to the Set and Lock states; an empty
// slot gets no new text and relies on its animation state. The data is stored first, because
// playStateAnime01 picks the animation and the button's state from it.
void ButtonBaseChangeHeaderButtonItem::UpdateContent(const Data& data, bool selected) {
    _data = data;
    if (data.state() == State::Set) {
        SetText(_nameText, MstCommonItemData::ToButtonName(data.buttonType()));
        SetText(_levelText, ButtonInformationItem::Data::GetRankLongName(data.buttonLevel()));
        if (engine::ui::Image* icon = _iconImage.Get()) icon->SetSprite(data.buttonIcon());
    } else if (data.state() == State::Lock) {
        SetText(_unLockInfoText, engine::ui::Format(UNLOCK_FORMAT, data.unLockLevel()));
    }
    playStateAnime01();
    _select = selected;
    playStateAnime02();
}

// Moves just the highlight. The button's enabled state is left as it is, so a slot switched off by
// SetButtonDisable stays off.
void ButtonBaseChangeHeaderButtonItem::UpdateContent(bool selected) {
    _select = selected;
    playStateAnime02();
}

// The effect lasts until playStateAnime01 runs again, which sets the button from the slot's state.
// Call it after the content is filled and the object is enabled, or it is undone.
void ButtonBaseChangeHeaderButtonItem::SetButtonDisable() { SetInteractable(_button, false); }

// Play calls made while the animator was not running were skipped, so both animations are replayed
// from the stored data and highlight.
void ButtonBaseChangeHeaderButtonItem::OnEnable() {
    playStateAnime01();
    playStateAnime02();
}

// Chooses the state animation and, even if the animator is not running, sets whether the slot can
// be pressed: a locked slot cannot, an empty or filled one can.
void ButtonBaseChangeHeaderButtonItem::playStateAnime01() {
    engine::Animator* a = _animator.Get();
    if (Runs(a)) {
        const char* state = _data.state() == State::Lock ? "Lock" : _data.state() == State::Set ? "Set" : "Empty";
        a->Play(state, 0);
    }
    SetInteractable(_button, _data.state() != State::Lock);
}

// Runs with index 1 while the state animation uses 0, so changing the highlight does not replace
// the state animation.
void ButtonBaseChangeHeaderButtonItem::playStateAnime02() {
    engine::Animator* a = _animator.Get();
    if (!Runs(a)) return;
    a->Play(_select ? "ButtonBaseButtonSlotAnim_Select_now_On" : "ButtonBaseButtonSlotAnim_Select_now_Off", 1);
}

// ---------------------------------------------------------------- slot manager

void ButtonBaseChangeHeaderButtonItemManager::OnCreate() {
    // Numbers the slots by the order in which the children are found: the first gets 0, the third
    // gets 2. That order has to match the order of the data list, because UpdateContent pairs the
    // two by index.
    _selectSlotNo = -1;
    _items.clear();
    for (ButtonBaseChangeHeaderButtonItem* item :
         gameObject().GetComponentsInChildren<ButtonBaseChangeHeaderButtonItem>(true)) {
        const int no = static_cast<int>(_items.size());
        // The number must be set before onPressButton is called below, as the stream copies it.
        // All slots then feed one subject, so a listener gets the slot number without knowing the
        // single widgets.
        item->Initialize(no);
        item->onPressButton().Subscribe([this](int slot) { _onPress.OnNext(slot); }).AddTo(disposables());
        _items.emplace_back(item);
    }
}

// Any index outside the list, -1 included, gives null.
ButtonBaseChangeHeaderButtonItem* ButtonBaseChangeHeaderButtonItemManager::item(int i) const {
    return i >= 0 && i < static_cast<int>(_items.size()) ? _items[static_cast<std::size_t>(i)].Get() : nullptr;
}

void ButtonBaseChangeHeaderButtonItemManager::UpdateContent(
    const std::vector<ButtonBaseChangeHeaderButtonItem::Data>& datas) {
    // The shorter of the two lists sets the limit: three entries for five slots fill the first
    // three and leave the others unchanged. The highlight is kept from the last SetSlotNo.
    for (std::size_t i = 0; i < datas.size() && i < _items.size(); ++i) {
        if (ButtonBaseChangeHeaderButtonItem* it = _items[i].Get()) {
            it->UpdateContent(datas[i], static_cast<int>(i) == _selectSlotNo);
        }
    }
}

// Stores the slot, updates every highlight and returns the data of the chosen slot. With three
// slots, 2 highlights the last and returns its data. -1 matches no index and so clears the
// highlight; the return value is then that of slot 0 and callers ignore it. The number is stored
// without a range check, and a slot past the end yields default data.
ButtonBaseChangeHeaderButtonItem::Data ButtonBaseChangeHeaderButtonItemManager::SetSlotNo(int slotNo) {
    _selectSlotNo = slotNo;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (ButtonBaseChangeHeaderButtonItem* it = _items[i].Get()) it->UpdateContent(static_cast<int>(i) == slotNo);
    }
    const ButtonBaseChangeHeaderButtonItem* it = item(std::max(slotNo, 0));
    return it != nullptr ? it->data() : ButtonBaseChangeHeaderButtonItem::Data();
}

// Holds until the slots are next filled or enabled, as described at SetButtonDisable.
void ButtonBaseChangeHeaderButtonItemManager::SetButtonDisabled() {
    for (const auto& ref : _items) {
        if (ButtonBaseChangeHeaderButtonItem* it = ref.Get()) it->SetButtonDisable();
    }
}

// ---------------------------------------------------------------- header

void ButtonBaseChangeHeaderUIView::UpdateContent(Data& data) {
    if (ButtonBaseChangeHeaderButtonItemManager* m = _buttonItemManager.Get()) m->UpdateContent(data.buttonDatas);
    // The status widgets take their data by non-const reference, which is why the header does too.
    // Callers that want their data untouched pass a copy.
    auto show = [](const engine::Ref<ButtonStatusItem>& w, ButtonStatusItem::Data& d) {
        if (ButtonStatusItem* item = w.Get()) item->UpdateContent(d);
    };
    show(_hpStatus, data.hpStatusData);
    show(_powStatus, data.powStatusData);
    show(_defStatus, data.defStatusData);
    show(_speedStatus, data.speedStatusData);
    show(_scoreRateStatus, data.scoreRateStatusData);
    show(_kaneeRateStatus, data.kaneeRateStatusData);
}

// ---------------------------------------------------------------- change list

void ButtonBaseChangeTableViewItem::OnCreate() {
    // The base class sets itself up first; the presses then go to whatever view the cell refers to
    // when a panel is pressed.
    TableViewCell<ButtonBaseChangeRowData>::OnCreate();
    SubscribePanelPresses(_items, [this] { return _view.Get(); }, disposables());
}

void ButtonBaseChangeTableViewItem::UpdateContent(const Data& row) {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        ButtonPanel* panel = _items[i].Get();
        if (panel == nullptr) continue;
        // A short last row leaves panels over. They are hidden explicitly because the same cell
        // may have shown a full row before.
        const bool visible = i < row.datas.size();
        panel->SetVisible(visible);
        if (visible) panel->UpdateContent(row.datas[i]);
    }
}

// Cuts the flat list into rows of ColumnNum. With 4 columns, 10 entries would give rows of 4, 4
// and 2: row 2 starts at index 8 and stops at 10, and row 3 would start at 12, which ends the
// loop. An empty list gives no rows.
void ButtonBaseChangeTableViewController::UpdateContent(const std::vector<ButtonPanel::Data>& list) {
    tableData.clear();
    const std::size_t n = list.size();
    for (std::size_t r = 0; r * ButtonBaseChangeTableViewItem::ColumnNum < n; ++r) {
        ButtonBaseChangeRowData row;
        for (std::size_t i = r * ButtonBaseChangeTableViewItem::ColumnNum;
             i < n && i < (r + 1) * ButtonBaseChangeTableViewItem::ColumnNum; ++i) {
            row.datas.push_back(list[i]);
        }
        tableData.push_back(std::move(row));
    }
    UpdateContents();
    // Asks Update for one more pass over the cells after the one just made.
    _refresh = true;
}

void ButtonBaseChangeTableViewController::Update() {
    if (!_refresh) return;
    // Cleared before the call, so the extra pass happens once per change of content and not at
    // every update.
    _refresh = false;
    UpdateContents();
}

// ---------------------------------------------------------------- change area

void ButtonBaseChangeUIView::UpdateHeaderView(ButtonBaseChangeHeaderUIView::Data data) {
    if (ButtonBaseChangeHeaderUIView* header = _headerUIView.Get()) header->UpdateContent(data);
}

void ButtonBaseChangeUIView::UpdateTableView(const std::vector<ButtonPanel::Data>& list) {
    if (ButtonBaseChangeTableViewController* table = _tableViewController.Get()) table->UpdateContent(list);
}

ButtonBaseChangeHeaderButtonItem::Data ButtonBaseChangeUIView::SelectHeaderSlot(int slotNo) {
    ButtonBaseChangeHeaderUIView* header = _headerUIView.Get();
    ButtonBaseChangeHeaderButtonItemManager* m = header != nullptr ? header->buttonItemManager() : nullptr;
    // Without a header or a slot manager nothing is selected and default data comes back.
    return m != nullptr ? m->SetSlotNo(slotNo) : ButtonBaseChangeHeaderButtonItem::Data();
}

int ButtonBaseChangeUIView::GetHeaderSlot() const {
    const ButtonBaseChangeHeaderUIView* header = _headerUIView.Get();
    const ButtonBaseChangeHeaderButtonItemManager* m = header != nullptr ? header->buttonItemManager() : nullptr;
    // A missing header reads the same as no selection, so callers have one case to handle.
    return m != nullptr ? m->selectSlotNo() : -1;
}

engine::rx::Observable<int> ButtonBaseChangeUIView::onPressHeaderButton() const {
    const ButtonBaseChangeHeaderUIView* header = _headerUIView.Get();
    const ButtonBaseChangeHeaderButtonItemManager* m = header != nullptr ? header->buttonItemManager() : nullptr;
    // A stream that never fires lets callers subscribe without checking whether the slots exist.
    return m != nullptr ? m->onPress() : engine::rx::Never<int>();
}

void ButtonBaseChangeUIView::OnPressButton(const ButtonPanel& panel) {
    // A panel that has not been given data sends nothing, so subscribers get a full entry with
    // each event.
    if (panel.data()) _onPressButton.OnNext(*panel.data());
}

// ---------------------------------------------------------------- change confirm page

ButtonContentsChangeConfirmUIView::EntryInfo::EntryInfo(Type uiType_, ButtonBaseChangeHeaderUIView::Data headerData_,
                                                        MstCommonItemData::ButtonType buttonType_, int buttonLevel_,
                                                        std::string flavorText_, const IItemIconProvider* icons,
                                                        int selectSlotNo_)
    : uiType(uiType_),
      headerData(std::move(headerData_)),
      buttonType(buttonType_),
      buttonLevel(buttonLevel_),
      flavorText(std::move(flavorText_)),
      iconImage(Icon(icons, MstCommonItemData::ToButtonId(buttonType_), 0)),
      selectSlotNo(selectSlotNo_) {}

void ButtonContentsChangeConfirmUIView::OnCreate() {
    // The click goes through OnDecide, which filters it, and not straight into the subject.
    if (ChangeImageController* decide = _decideButton.Get()) {
        if (engine::ui::Button* b = decide->button()) {
            b->onClick().Subscribe([this](Unit) { OnDecide(); }).AddTo(disposables());
        }
    }
}

void ButtonContentsChangeConfirmUIView::Entry(const std::any& entryInfo) {
    // The pointer form of any_cast gives null on an empty std::any or another type instead of
    // throwing. The type has to match exactly; otherwise the page opens with a default entry info.
    if (const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo)) {
        Entry(*info);
    } else {
        Entry(EntryInfo());
    }
}

void ButtonContentsChangeConfirmUIView::Entry(const EntryInfo& info) {
    _buttonType = info.buttonType;
    // Allows one decision per opening. Without this reset a page used once would ignore its decide
    // button from then on.
    _decided = false;
    SetType(info.uiType);
    SetText(_flavorText, info.flavorText);
    SetText(_buttonNameText, MstCommonItemData::ToButtonName(info.buttonType));
    SetText(_buttonLevelText, ButtonInformationItem::Data::GetRankLongName(info.buttonLevel));
    ButtonBaseChangeHeaderUIView* header = _headerView.Get();
    if (header != nullptr) {
        // A copy, since info is const and the header fills its status widgets through a non-const
        // reference.
        ButtonBaseChangeHeaderUIView::Data data = info.headerData;
        header->UpdateContent(data);
    }
    ButtonBaseChangeHeaderButtonItemManager* m = header != nullptr ? header->buttonItemManager() : nullptr;
    // Comes after the header is filled, because filling draws the highlight from the slot number
    // of the previous opening.
    if (m != nullptr) m->SetSlotNo(info.selectSlotNo);
    if (engine::ui::Image* icon = _buttonIcon.Get()) icon->SetSprite(info.iconImage);
    Show();
    // Has to follow Show(). If showing enables the slots, their OnEnable makes the unlocked ones
    // pressable again and would undo an earlier call. For EquipOff the slot is given, so it cannot
    // be switched.
    if (m != nullptr && info.uiType == Type::EquipOff) m->SetButtonDisabled();
}

ButtonBaseChangeHeaderButtonItem::Data ButtonContentsChangeConfirmUIView::SelectHeaderSlot(int slotNo) {
    ButtonBaseChangeHeaderUIView* header = _headerView.Get();
    ButtonBaseChangeHeaderButtonItemManager* m = header != nullptr ? header->buttonItemManager() : nullptr;
    return m != nullptr ? m->SetSlotNo(slotNo) : ButtonBaseChangeHeaderButtonItem::Data();
}

int ButtonContentsChangeConfirmUIView::GetHeaderSlot() const {
    const ButtonBaseChangeHeaderUIView* header = _headerView.Get();
    const ButtonBaseChangeHeaderButtonItemManager* m = header != nullptr ? header->buttonItemManager() : nullptr;
    return m != nullptr ? m->selectSlotNo() : -1;
}

engine::rx::Observable<int> ButtonContentsChangeConfirmUIView::onPressHeaderButton() const {
    const ButtonBaseChangeHeaderUIView* header = _headerView.Get();
    const ButtonBaseChangeHeaderButtonItemManager* m = header != nullptr ? header->buttonItemManager() : nullptr;
    return m != nullptr ? m->onPress() : engine::rx::Never<int>();
}

engine::rx::Observable<ButtonContentsChangeConfirmUIView::DecideResult> ButtonContentsChangeConfirmUIView::onDecide()
    const {
    // The delay lies between the press and the subscriber, so the model is changed and the page
    // closed after it has passed. The button kind and the direction were fixed at the press.
    return _onDecide.AsObservable().Delay(static_cast<double>(_equipButtonResponceDelay));
}

void ButtonContentsChangeConfirmUIView::SetType(Type type) {
    _type = type;
    // Image 0 is for EquipOn; EquipOff and FullSlot share image 1.
    if (ChangeImageController* decide = _decideButton.Get()) decide->Change(type == Type::EquipOn ? 0 : 1);
}

void ButtonContentsChangeConfirmUIView::OnDecide() {
    // With all slots taken the press has no effect and does not use up the one decision of this
    // opening.
    if (_type == Type::FullSlot) return;
    // A second press before the delayed decision arrives would undo the first.
    if (_decided) return;
    _decided = true;
    // The flag in the result is true for putting the button in and false for taking it out,
    // FullSlot having returned above.
    _onDecide.OnNext(DecideResult{_buttonType, _type == Type::EquipOn});
}

// Refreshes the header and the type of the page without opening it again. The highlighted slot and
// a decision already made stay as they are. The slots are switched off last, because filling the
// header makes unlocked ones pressable.
void ButtonContentsChangeConfirmUIView::UpdateStatus(ButtonBaseChangeHeaderUIView::Data data, Type type) {
    SetType(type);
    ButtonBaseChangeHeaderUIView* header = _headerView.Get();
    if (header == nullptr) return;
    header->UpdateContent(data);
    if (type == Type::EquipOff) {
        if (ButtonBaseChangeHeaderButtonItemManager* m = header->buttonItemManager()) m->SetButtonDisabled();
    }
}

// ---------------------------------------------------------------- power-up list

void ButtonPowerUpItem::SetVisible(bool visible) {
    // An assigned root is switched in place of the whole object, which then stays active itself.
    if (engine::GameObject* root = _root.Get()) {
        root->SetActive(visible);
    } else {
        gameObject().SetActive(visible);
    }
}

void ButtonPowerUpTableViewItem::OnCreate() {
    TableViewCell<ButtonPowerUpRowData>::OnCreate();
    SubscribePanelPresses(_items, [this] { return _view.Get(); }, disposables());
}

void ButtonPowerUpTableViewItem::UpdateContent(const Data& row) {
    // One cell type serves both caption and button rows, so all titles are hidden before it is
    // decided which kind this row is.
    for (const auto& t : _title) {
        if (ButtonPowerUpItem* title = t.Get()) title->SetVisible(false);
    }
    if (row.datas.empty()) return;
    // The first entry decides the kind of the whole row. For a caption row its number picks the
    // title to show, a number without a title shows none, and the panels' objects are switched
    // off.
    if (row.datas.front().type != ButtonPanel::Data::Type::PowerUp_icon) {
        const int no = row.datas.front().captionNo();
        if (no >= 0 && no < static_cast<int>(_title.size())) {
            if (ButtonPowerUpItem* title = _title[static_cast<std::size_t>(no)].Get()) title->SetVisible(true);
        }
        for (const auto& ref : _items) {
            if (ButtonPanel* panel = ref.Get()) panel->gameObject().SetActive(false);
        }
        return;
    }
    for (std::size_t i = 0; i < _items.size(); ++i) {
        ButtonPanel* panel = _items[i].Get();
        if (panel == nullptr) continue;
        // Undoes the switching off done when this cell last showed a caption. Panels past the end
        // of the row keep their active object and are hidden through SetVisible.
        panel->gameObject().SetActive(true);
        const bool visible = i < row.datas.size();
        panel->SetVisible(visible);
        if (visible) panel->UpdateContent(row.datas[i]);
    }
}

// Must agree with what UpdateContent shows: caption rows use the title height, and button rows,
// like an empty row, use the button height.
float ButtonPowerUpTableViewItem::CellHeight(const Data& row) {
    return !row.datas.empty() && row.datas.front().type == ButtonPanel::Data::Type::PowerUp_caption ? _titleHeight
                                                                                                    : _buttonHeight;
}

// Turns the flat entry list into table rows, starting a new row at each change of category and
// putting a caption before each new category. With three columns, four entries of one captioned
// category and one of another give: caption 0, a row of 3, a row of 1, caption 1, a row of 1.
// Entries of a category must stand together, or it gets a caption each time it returns.
std::vector<ButtonPowerUpRowData> ButtonPowerUpTableViewController::BuildRows(
    const std::vector<ButtonPanel::Data>& entries) {
    std::vector<ButtonPowerUpRowData> rows;
    const std::size_t n = entries.size();
    // A guess at the size, not a limit: 7 entries reserve 3 button rows and 3 captions. Category
    // breaks can call for more, and the vector then grows.
    rows.reserve((n + 2) / 3 + 3);
    // Starting from Resource means that Resource entries at the head of the list get no caption.
    auto category = MstCommonItemData::Category::Resource;
    int captions = 0;
    std::size_t p = 0;
    while (p < n) {
        if (entries[p].buttonCategory() != category) {
            // Captions are numbered in order of appearance, and the cell uses the number as an
            // index into its titles. The entries therefore have to list the categories in the
            // order of those titles.
            rows.push_back({{ButtonPanel::Data(captions)}});
            category = entries[p].buttonCategory();
            ++captions;
        }
        const MstCommonItemData::Category runCategory = MstCommonItemData::ToCategory(entries[p].buttonId());
        ButtonPowerUpRowData row;
        // Limits the row to the entries left, so p + i stays inside the list.
        const std::size_t count = std::min<std::size_t>(ButtonPowerUpTableViewItem::COLUMN_NUM, n - p);
        for (std::size_t i = 0; i < count; ++i) {
            // The first entry matches its own category, so each row takes at least one entry and p
            // moves forward; this is what ends the outer loop.
            if (MstCommonItemData::ToCategory(entries[p + i].buttonId()) != runCategory) break;
            row.datas.push_back(entries[p + i]);
        }
        p += row.datas.size();
        rows.push_back(std::move(row));
    }
    return rows;
}

void ButtonPowerUpTableViewController::Initialize(const std::vector<ButtonPanel::Data>& entries) {
    // Replaces all rows, shows them at once and asks Update for one further pass.
    tableData = BuildRows(entries);
    UpdateContents();
    _refresh = true;
}

void ButtonPowerUpTableViewController::Update() {
    if (!_refresh) return;
    _refresh = false;
    UpdateContents();
}

void ButtonPowerUpUIView::Initialize(const std::vector<ButtonPanel::Data>& entries) {
    if (ButtonPowerUpTableViewController* table = _tableViewController.Get()) table->Initialize(entries);
}

void ButtonPowerUpUIView::OnPressButton(const ButtonPanel& panel) {
    if (panel.data()) _onPressButton.OnNext(*panel.data());
}

// ---------------------------------------------------------------- power-up confirm page

ButtonContentsPowerUpConfirmButtonInfo::Data::Data(MstCommonItemData::ButtonType buttonType, int rank, bool maxRank,
                                                   bool canRankUp, std::string flavorText, int requiredNum, int curNum,
                                                   const IItemIconProvider* icons, const IItemIconProvider* pictures)
    : _buttonType(buttonType),
      _rank(rank),
      _maxRank(maxRank),
      _canRankUp(canRankUp),
      _flavorText(std::move(flavorText)),
      _requiredNum(requiredNum),
      _curNum(curNum) {
    const std::string id = MstCommonItemData::ToButtonId(buttonType);
    _iconImage = Icon(icons, id, 0);
    // The second picture is looked up for Change buttons only, and Initialize sets it under the
    // same condition.
    if (MstCommonItemData::ToCategory(id) == MstCommonItemData::Category::Change) {
        _pcImage = Icon(pictures, id, static_cast<int>(ButtonImageProvider::Type::PcIcon));
    }
}

void ButtonContentsPowerUpConfirmButtonInfo::Initialize(const Data& d) {
    if (ButtonInformationItem* info = _buttonInfo.Get()) {
        // The flag passed on needs both enough items and permission to rank up: 3 of 5 required
        // items gives false even when canRankUp is true.
        info->Initialize(ButtonInformationItem::Data(MstCommonItemData::ToButtonName(d.buttonType()), d.flavorText(),
                                                     d.rank(), d.curNum() >= d.requiredNum() && d.canRankUp(),
                                                     d.curNum(), d.requiredNum(), d.iconImage()));
    }
    // At the highest rank there is no next one, so its text and arrow are hidden and no name is
    // requested for rank + 1.
    SetActive(_nextRankText, !d.maxRank());
    SetActive(_arrow, !d.maxRank());
    if (!d.maxRank()) SetText(_nextRankText, ButtonInformationItem::Data::GetRankName(d.rank() + 1));
    if (MstCommonItemData::ToCategory(MstCommonItemData::ToButtonId(d.buttonType())) ==
        MstCommonItemData::Category::Change) {
        if (engine::ui::Image* pc = _pcImage.Get()) pc->SetSprite(d.pcImage());
    }
}

ButtonContentsPowerUpConfirmUIView::EntryInfo::EntryInfo(
    int requiredKanee_, std::string specialParamText_, int nowSpecialParam_, int newSpecialParam_,
    ButtonContentsPowerUpConfirmButtonInfo::Data buttonInfo_,
    std::optional<std::vector<ButtonStatusItem::Data>> buttonStatus_, const IItemIconProvider* shots)
    : requiredKanee(requiredKanee_),
      specialParamText(std::move(specialParamText_)),
      nowSpecialParam(nowSpecialParam_),
      newSpecialParam(newSpecialParam_),
      buttonInfo(std::move(buttonInfo_)),
      buttonStatus(std::move(buttonStatus_)) {
    // Reads the member buttonInfo, because the parameter buttonInfo_ has already been moved from.
    const std::string id = MstCommonItemData::ToButtonId(buttonInfo.buttonType());
    if (MstCommonItemData::ToCategory(id) == MstCommonItemData::Category::Change) {
        screenShot = Icon(shots, id, static_cast<int>(ButtonImageProvider::Type::ScreenShot));
    }
}

void ButtonContentsPowerUpConfirmUIView::Entry(const std::any& entryInfo) {
    // As on the change page, a missing or differently typed value opens the page with default
    // data.
    if (const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo)) {
        Entry(*info);
    } else {
        Entry(EntryInfo());
    }
}

void ButtonContentsPowerUpConfirmUIView::Entry(EntryInfo info) {
    Show();
    if (ButtonContentsPowerUpConfirmButtonInfo* b = _buttonInfo.Get()) b->Initialize(info.buttonInfo);
    SetTexts(_kaneeAmmount, engine::ui::Format(KANEE_FORMAT, info.requiredKanee));
    SetText(_specialParamText, info.specialParamText);
    SetText(_nowSpecialParam, std::to_string(info.nowSpecialParam));
    // The arrow and the new value are shown only if the power-up alters the special parameter: 5
    // and 7 show both numbers with the arrow, while 0 and 0 hide all three widgets.
    if (info.nowSpecialParam == info.newSpecialParam) {
        if (info.nowSpecialParam == 0) SetActive(_nowSpecialParam, false);
        SetActive(_newSpecialParam, false);
        SetActive(_arrow, false);
    } else {
        SetText(_newSpecialParam, std::to_string(info.newSpecialParam));
        // Switched on again explicitly, since an earlier opening for another button may have
        // hidden them.
        SetActive(_nowSpecialParam, true);
        SetActive(_newSpecialParam, true);
        SetActive(_arrow, true);
    }
    const bool change = MstCommonItemData::ToCategory(MstCommonItemData::ToButtonId(info.buttonType())) ==
                        MstCommonItemData::Category::Change;
    engine::Animator* a = _animator.Get();
    if (!change) {
        if (a != nullptr) a->Play("Sub");
    } else {
        if (a != nullptr) a->Play("Main");
        if (engine::ui::Image* shot = _screenShot.Get()) shot->SetSprite(info.screenShot);
        // Without status data the list is empty and no row is written. The rows are kept in a
        // member because the widgets take them by non-const reference, which a temporary could not
        // serve.
        _statusRows = info.buttonStatus.value_or(std::vector<ButtonStatusItem::Data>());
        for (std::size_t i = 0; i < _buttonStatus.size() && i < _statusRows.size(); ++i) {
            if (ButtonStatusItem* w = _buttonStatus[i].Get()) w->UpdateContent(_statusRows[i]);
        }
    }
    SetInteractable(_powerUpButton, info.canRankUp());
    // The presenter reads these two after the press on power-up: which button to raise, and which
    // level to announce. A page opened at rank 4 announces 5.
    _nextButtonLevel = info.buttonInfo.rank() + 1;
    _buttonType = info.buttonType();
}

engine::rx::Observable<Unit> ButtonContentsPowerUpConfirmUIView::onSelectClose() const {
    // Either source closes the page, the button or the page's own subject, so the presenter needs
    // one subscription.
    return engine::rx::Merge(MenuScreen::Clicks(_closeButton), _onClose.AsObservable());
}

// ---------------------------------------------------------------- power-up result page

ButtonContentsPowerUpResultUIView::EntryInfo::EntryInfo(MstCommonItemData::ButtonType buttonType_, int curLevel_)
    : curLevel(curLevel_),
      buttonType(buttonType_),
      buttonIcon(Icon(UIManager::itemIconProvider(), MstCommonItemData::ToButtonId(buttonType_), 0)) {}

void ButtonContentsPowerUpResultUIView::Entry(const std::any& entryInfo) {
    if (const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo)) {
        Entry(*info);
    } else {
        Entry(EntryInfo());
    }
}

// curLevel is the level reached, not the one before: the presenter passes the confirm page's
// nextButtonLevel.
void ButtonContentsPowerUpResultUIView::Entry(const EntryInfo& info) {
    Show();
    SetTexts(_levelText, engine::ui::Format(LEVEL_FORMAT, info.curLevel));
    SetText(_buttonNameText, engine::ui::Format(NAME_FORMAT, MstCommonItemData::ToButtonName(info.buttonType)));
    if (engine::ui::Image* icon = _buttonIconImage.Get()) icon->SetSprite(info.buttonIcon);
}

engine::rx::Observable<Unit> ButtonContentsPowerUpResultUIView::onNext() const {
    // A click on the tap button and the page's own subject count as the same event.
    return engine::rx::Merge(MenuScreen::Clicks(_tapButton), _onTapToNext.AsObservable());
}

// ---------------------------------------------------------------- gacha strip

void ButtonBaseGachaScrollView::UpdateContent(const GachaInfo& info) {
    SetTexts(_kaneeAmount, std::to_string(info.kaneeAmount));
    SetTexts(_kedamaitoAmount, std::to_string(info.kedamaitoAmount));
    // Whether a draw is possible is decided by the model and just displayed here; the amounts are
    // not compared again.
    SetInteractable(_kaneeButton, info.canDrawKaneeGacha);
    SetInteractable(_kedamaitoButton, info.canDrawKedamaitoGacha);
}

// Steps from the current page, or from 0 when there is no selector. The sum is not clamped here;
// the arrows are disabled at both ends to keep the steps in range.
void ButtonBaseGachaScrollView::AddPage(int step) {
    const MapPageSelector* s = _gachaScroll.Get();
    ChangePage((s != nullptr ? s->curPageIndex() : 0) + step, false);
}

void ButtonBaseGachaScrollView::ChangePage(int pageIndex, bool direct) {
    if (MapPageSelector* s = _gachaScroll.Get()) s->SetPage(pageIndex, direct);
    // The arrows depend on the page index, so they are set again with every change made through
    // here.
    UpdateNextPrevButtonInteractable();
}

void ButtonBaseGachaScrollView::UpdateNextPrevButtonInteractable() {
    const MapPageSelector* s = _gachaScroll.Get();
    const int cur = s != nullptr ? s->curPageIndex() : 0;
    const int max = s != nullptr ? s->maxPageIdx() : 0;
    // maxPageIdx is treated as the last index, not as a count. With a maximum of 2, page 0 has
    // only the next arrow, page 1 both and page 2 only the previous one. Without a selector both
    // are off.
    SetInteractable(_nextButton, max >= cur + 1);
    SetInteractable(_prevButton, cur > 0);
}

engine::rx::Observable<Unit> ButtonBaseGachaScrollView::onPageChanged() const {
    const MapPageSelector* s = _gachaScroll.Get();
    return s != nullptr ? s->onPageChanged() : engine::rx::Never<Unit>();
}

// ---------------------------------------------------------------- draw page

void ButtonContentsGachaDrawUIView::OnCreate() {
    if (engine::Animator* a = _animator.Get()) {
        // The animation reports its end through an event of this name; it must match the name used
        // in the clip, or FinishTapAnim is not called.
        engine::AnimationEvents::Of(a->gameObject()).Bind("FinishTapAnim", this, [this]() { FinishTapAnim(); });
    }
    MenuScreen::Clicks(_tapButton).Subscribe([this](Unit) { OnTap(); }).AddTo(disposables());
}

void ButtonContentsGachaDrawUIView::Start() {
    // Entry may call Start early, so it can run twice. The flag is read before the base class
    // runs, and the second run stops before subscribing again.
    const bool first = !_started;
    MenuPageView::Start();
    if (!first) return;
    if (AdditiveUISceneDefaultAnm* anm = defaultAnm()) {
        // Taps count from the end of the entry animation on; until then OnTap drops them.
        anm->onEntryComplete().Subscribe([this](Unit) { _tapEnable = true; }).AddTo(disposables());
    }
}

void ButtonContentsGachaDrawUIView::Entry(const std::any&) {
    // The page may be opened before its regular start. The subscription that enables tapping must
    // exist before Show() begins the entry, or its end could be missed and the page would not
    // react.
    if (!_started) Start();
    _tapEnable = false;
    if (engine::Animator* a = _animator.Get()) {
        // A retry uses the same page again, so the flag left by the last tap is cleared and the
        // animation goes back to its beginning.
        a->SetBool("Touch", false);
        a->Play("Idle", 0, 0.0f);
    }
    Show();
}

void ButtonContentsGachaDrawUIView::OnTap() {
    if (!_tapEnable) return;
    if (engine::Animator* a = _animator.Get()) a->SetBool("Touch", true);
    // One tap per opening is accepted; the next Entry and its completed animation enable tapping
    // again.
    _tapEnable = false;
}

// ---------------------------------------------------------------- get-item page

void ButtonContentsGachaGetItemUIView::Entry(const std::any& entryInfo) {
    if (const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo)) {
        Entry(*info);
    } else {
        Entry(EntryInfo());
    }
}

void ButtonContentsGachaGetItemUIView::Entry(const EntryInfo& info) {
    Show();
    // The inner view plays through the items and its completion, passed on by onComplete, moves
    // the sequence to the result page.
    if (ResultOtakaraItemGetUIView* view = _getItemView.Get()) view->Entry(info.items);
}

engine::rx::Observable<Unit> ButtonContentsGachaGetItemUIView::onComplete() const {
    const ResultOtakaraItemGetUIView* view = _getItemView.Get();
    // Without the inner view nothing completes, and subscribing is still valid.
    return view != nullptr ? view->onComplete() : engine::rx::Never<Unit>();
}

// ---------------------------------------------------------------- result page

void ButtonContentsGachaResultUIView::Entry(const std::any& entryInfo) {
    if (const EntryInfo* info = std::any_cast<EntryInfo>(&entryInfo)) {
        Entry(*info);
    } else {
        Entry(EntryInfo());
    }
}

void ButtonContentsGachaResultUIView::Entry(const EntryInfo& info) {
    Show();
    // All panels are switched off first, because the previous draw may have filled more of them:
    // one item after ten would otherwise leave nine old ones.
    for (const auto& ref : _gachaItems) {
        if (ButtonPanel* panel = ref.Get()) panel->gameObject().SetActive(false);
    }
    if (info.items.size() > _gachaItems.size()) {
        engine::Log::Dev("ButtonContentsGachaResultUIView: " + std::to_string(info.items.size()) + " items drawn for " +
                         std::to_string(_gachaItems.size()) + " panels; the rest is not shown");
    }
    // Stops at the shorter list. With 12 items and 10 panels the first ten are shown and the log
    // above reports the rest.
    for (std::size_t i = 0; i < info.items.size() && i < _gachaItems.size(); ++i) {
        ButtonPanel* panel = _gachaItems[i].Get();
        if (panel == nullptr) continue;
        panel->gameObject().SetActive(true);
        panel->UpdateContent(info.items[i]);
    }
    // Two currencies are told apart: any id other than ItemIdKanee gets the label and the icon of
    // the second one.
    const bool kanee = info.requirementItemId == MstCommonItemData::ItemIdKanee;
    SetText(_retryItemLabel, kanee ? "カネー" : "ケダマイト");
    SetTexts(_retryAmountText, std::to_string(info.requirementAmount));
    if (engine::ui::Image* icon = _iconImage.Get()) icon->SetSprite(kanee ? _kaneeIcon : _kedamaitoIcon);
    SetInteractable(_retryButton, info.canRetry);
}

// ---------------------------------------------------------------- draw sequence

ButtonContentsGachaDrawSequenceManager::ButtonContentsGachaDrawSequenceManager(
    ButtonContentsGachaDrawUIView* drawUIView, ButtonContentsGachaGetItemUIView* getItemUIView,
    ButtonContentsGachaResultUIView* resultUIView)
    : _drawUIView(drawUIView), _getItemUIView(getItemUIView), _resultUIView(resultUIView) {
    // The handlers capture this and are kept in the manager's own _disposables, so they belong to
    // this object; it must stay at the same address while they are active.
    if (drawUIView != nullptr) {
        drawUIView->onTapToNext().Subscribe([this](Unit) { OnTapToNext(); }).AddTo(_disposables);
    }
    if (getItemUIView != nullptr) {
        getItemUIView->onComplete().Subscribe([this](Unit) { OnCompleteGetItem(); }).AddTo(_disposables);
    }
}

// Stores everything the later pages need and opens the draw page. The get-item and result pages
// open later from events, when the caller's data is gone, so the manager keeps its own copies.
void ButtonContentsGachaDrawSequenceManager::Entry(std::vector<ButtonPanel::Data> drawData,
                                                   const ButtonContentsGachaRequirement& requirement, bool canRetry) {
    _drawData = std::move(drawData);
    _requirementItemId = requirement.itemId();
    _requirementAmount = requirement.amount();
    _canRetry = canRetry;
    // The manager is reused for retries; without clearing, the items of the last draw would be
    // shown again before the new ones.
    _drawDataForGetItemUI.clear();
    for (const ButtonPanel::Data& d : _drawData) {
        // The drawn item itself: a currency has no button kind.
        const std::string id = !d.itemId().empty() ? d.itemId() : MstCommonItemData::ToButtonId(d.buttonType);
        _drawDataForGetItemUI.emplace_back(d.buttonName, id, d.amount());
    }
    if (ButtonContentsGachaDrawUIView* draw = _drawUIView.Get()) draw->Entry(std::any());
}

// Second step, reached when the draw page reports its tap: that page is left and the items are
// shown one view further on.
void ButtonContentsGachaDrawSequenceManager::OnTapToNext() {
    if (ButtonContentsGachaDrawUIView* draw = _drawUIView.Get()) draw->Exit();
    if (ButtonContentsGachaGetItemUIView* get = _getItemUIView.Get()) {
        get->Entry(ButtonContentsGachaGetItemUIView::EntryInfo{_drawDataForGetItemUI});
    }
}

void ButtonContentsGachaDrawSequenceManager::OnCompleteGetItem() {
    if (ButtonContentsGachaGetItemUIView* get = _getItemUIView.Get()) get->Exit();
    if (ButtonContentsGachaResultUIView* result = _resultUIView.Get()) {
        // Last step. The stored data is copied, not moved, into the page's entry info and remains
        // in the manager until the next Entry overwrites it.
        result->Entry(
            ButtonContentsGachaResultUIView::EntryInfo{_drawData, _canRetry, _requirementItemId, _requirementAmount});
    }
}

void ButtonContentsGachaDrawSequenceManager::Exit() {
    // The draw and get-item pages were already left on the way, so the result page is the one
    // still open when the player chooses back or retry.
    if (ButtonContentsGachaResultUIView* result = _resultUIView.Get()) result->Exit();
}

engine::rx::Observable<Unit> ButtonContentsGachaDrawSequenceManager::onSelectRetry() const {
    const ButtonContentsGachaResultUIView* result = _resultUIView.Get();
    // Without a result page there is nothing to press, and the presenter can subscribe all the
    // same.
    return result != nullptr ? result->onSelectRetry() : engine::rx::Never<Unit>();
}

engine::rx::Observable<Unit> ButtonContentsGachaDrawSequenceManager::onSelectBack() const {
    const ButtonContentsGachaResultUIView* result = _resultUIView.Get();
    return result != nullptr ? result->onSelectBack() : engine::rx::Never<Unit>();
}

// ---------------------------------------------------------------- base page

void ButtonBaseUIView::Entry(const std::any& entryInfo) {
    // Unlike the other pages this one expects a pointer to the entry info, hence the pointer to a
    // pointer. Another type or a null pointer leaves the present content alone instead of filling
    // in defaults.
    if (EntryInfo* const* info = std::any_cast<EntryInfo*>(&entryInfo)) {
        if (*info != nullptr) UpdateContent(**info);
    }
}

// Used for the first filling and for each refresh. The header data is copied on the way, so the
// status widgets work on that copy and not on the presenter's entry info.
void ButtonBaseUIView::UpdateContent(EntryInfo& info) {
    if (ButtonPowerUpUIView* p = _powerUpView.Get()) p->Initialize(info.powerUpItemData);
    if (ButtonBaseChangeUIView* c = _changeView.Get()) {
        c->UpdateHeaderView(info.changeHeaderData);
        c->UpdateTableView(info.changeButtonTableViewData);
    }
    if (ButtonBaseGachaScrollView* g = _gachaView.Get()) g->UpdateContent(info.gachaInfo);
}

void ButtonBaseUIView::SetCamera(const CameraAsUICamera* camera) {
    if (engine::ui::Canvas* canvas = _canvas.Get()) UIUtility::SetCanvasCamera(*canvas, camera);
}

// The base page has no animation to wait for, so both streams report completion as soon as someone
// subscribes.
engine::rx::Observable<Unit> ButtonBaseUIView::onEntryComplete() const { return engine::rx::Return(); }
engine::rx::Observable<Unit> ButtonBaseUIView::onExitComplete() const { return engine::rx::Return(); }

void ButtonBaseUIView::OnTabChange() { SoundPlayer::Play(Symbol::Sound::SE_UI_Decision); }
