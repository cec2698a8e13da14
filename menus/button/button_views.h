// The button screen's views: the base page (power-up list, support-slot header
// and support-button list, gacha strip), the change confirm page, the power-up
// confirm and result pages and the three pages of a gacha draw with the
// sequence that chains them. The views show what the data model prepares and
// report presses; the presenter connects them.
#pragma once

#include <any>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/master/mst_common_item_data.h"
#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "foundation/ui/i_simple_additive_ui_scene_state.h"
#include "foundation/ui/table_view_controller.h"
#include "menus/map/menu_screen_support.h"
#include "menus/map_select/map_page_selector.h"
#include "menus/widgets/button_panel.h"
#include "menus/widgets/menu_widgets.h"
#include "stage/result_screen/result_get_item.h"
#include "stage/result_screen/result_otakara_item_get_ui_view.h"

// Records prepared elsewhere come in through Entry, Initialize or UpdateContent, are spread over
// text, image and panel widgets, and presses go back out as observables. Pages are entered with a
// std::any, and those that need input define an EntryInfo for it. In the two lists a cell reaches
// its area view through _view, and that view republishes the press as ButtonPanel::Data on a
// subject. Widget references are filled through Serialize, so they must be loaded before a method
// that writes to them runs. Little state lives between calls: the selected slot, the flags for
// deciding and tapping, and the copied data of a running gacha draw.
class ButtonContentsGachaRequirement;

// ---------------------------------------------------------------- support side

// One support slot of a header.
class ButtonBaseChangeHeaderButtonItem : public engine::Component {
public:
    // The state decides which other fields of Data mean something: Empty uses none of them, Lock
    // reads the level as the level that unlocks the slot, and Set uses the type, level and icon.
    enum class State : int { Empty = 0, Lock = 1, Set = 2 };

    // There are no setters, so a slot changes by getting a new record from one of the Create
    // functions, which keeps the state and the level in step.
    class Data {
    public:
        Data() = default;
        static Data CreateEmpty() { return Data(); }
        static Data CreateLock(int unLockLevel);
        // The record has no field for the provider, just for the icon string, so the icon has to
        // be looked up while the record is being made.
        static Data CreateSet(MstCommonItemData::ButtonType buttonType, int level, const IItemIconProvider* icons);
        State state() const { return _state; }
        MstCommonItemData::ButtonType buttonType() const { return _buttonType; }
        int buttonLevel() const { return _level; }
        // Reads the same field as buttonLevel(). A slot locked until level 20 therefore gives 20
        // from both getters although it holds no button, so check state() before choosing one.
        int unLockLevel() const { return _level; }
        const std::string& buttonIcon() const { return _buttonIcon; }

    private:
        State _state = State::Empty;
        int _level = 0;
        // The default is a real button type, not a "none" value. An empty or locked slot can still
        // report Change_Makoto here, so test state() first.
        MstCommonItemData::ButtonType _buttonType = MstCommonItemData::ButtonType::Change_Makoto;
        std::string _buttonIcon;
    };

    // With 20 put in for {0} this reads "Lv.20 で" on the first line and "かいじょ" on the second, so
    // the text object needs room for two lines.
    static constexpr const char* UNLOCK_FORMAT = "Lv.{0} で\nかいじょ";

    void Initialize(int slotNo);
    void UpdateContent(const Data& data, bool selected);
    // Takes no record, so the slot keeps the content of the last full update and just its
    // selection changes.
    void UpdateContent(bool selected);
    void SetButtonDisable();
    void OnEnable() override;
    const Data& data() const { return _data; }
    bool selected() const { return _select; }
    engine::rx::Observable<int> onPressButton() const;

    void Serialize(engine::Archive& ar) {
        ar("_unLockInfoText", _unLockInfoText);
        ar("_nameText", _nameText);
        ar("_levelText", _levelText);
        ar("_button", _button);
        ar("_animator", _animator);
        ar("_iconImage", _iconImage);
    }
    engine::Ref<engine::ui::Text> _unLockInfoText;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Image> _iconImage;

private:
    void playStateAnime01();
    void playStateAnime02();

    Data _data;
    bool _select = false;
    // Starts at 0, which is also a real slot number, so the value can't tell an item that has not
    // been initialized from the first slot.
    int _no = 0;
};

// The four slot widgets of one header (its children, in order).
class ButtonBaseChangeHeaderButtonItemManager : public engine::Component {
public:
    // Serialize stores nothing for this class, so the slot list has to be built from the child
    // objects when the component is created. The order of the children gives the slot numbers, and
    // moving a child in the hierarchy renumbers the slots.
    void OnCreate() override;
    void UpdateContent(const std::vector<ButtonBaseChangeHeaderButtonItem::Data>& datas);
    // -1 deselects every slot (and returns slot 0's record).
    ButtonBaseChangeHeaderButtonItem::Data SetSlotNo(int slotNo);
    void SetButtonDisabled();
    // Use this to find out whether a slot is selected: it is -1 when none is. The record returned
    // by SetSlotNo can't tell, because for -1 it is the one of slot 0.
    int selectSlotNo() const { return _selectSlotNo; }
    engine::rx::Observable<int> onPress() const { return _onPress.AsObservable(); }
    ButtonBaseChangeHeaderButtonItem* item(int i) const;

    void Serialize(engine::Archive&) {}

private:
    std::vector<engine::Ref<ButtonBaseChangeHeaderButtonItem>> _items;
    int _selectSlotNo = -1;
    engine::rx::Subject<int> _onPress;
};

// The slots with the six status figures.
class ButtonBaseChangeHeaderUIView : public engine::Component {
public:
    struct Data {
        std::vector<ButtonBaseChangeHeaderButtonItem::Data> buttonDatas;
        ButtonStatusItem::Data hpStatusData;
        ButtonStatusItem::Data powStatusData;
        ButtonStatusItem::Data defStatusData;
        ButtonStatusItem::Data speedStatusData;
        ButtonStatusItem::Data scoreRateStatusData;
        ButtonStatusItem::Data kaneeRateStatusData;
    };

    // The parameter is a non-const reference, so a temporary can't be passed; the caller needs a
    // Data object of its own.
    void UpdateContent(Data& data);
    ButtonBaseChangeHeaderButtonItemManager* buttonItemManager() const { return _buttonItemManager.Get(); }

    // The string keys tie the fields to the stored layout. Renaming a key here without changing
    // the stored data would leave its reference unfilled.
    void Serialize(engine::Archive& ar) {
        ar("_buttonItemManager", _buttonItemManager);
        ar("_hpStatus", _hpStatus);
        ar("_powStatus", _powStatus);
        ar("_defStatus", _defStatus);
        ar("_speedStatus", _speedStatus);
        ar("_scoreRateStatus", _scoreRateStatus);
        ar("_kaneeRateStatus", _kaneeRateStatus);
    }
    engine::Ref<ButtonBaseChangeHeaderButtonItemManager> _buttonItemManager;
    engine::Ref<ButtonStatusItem> _hpStatus;
    engine::Ref<ButtonStatusItem> _powStatus;
    engine::Ref<ButtonStatusItem> _defStatus;
    engine::Ref<ButtonStatusItem> _speedStatus;
    engine::Ref<ButtonStatusItem> _scoreRateStatus;
    engine::Ref<ButtonStatusItem> _kaneeRateStatus;
};

// One row of the support-button list: up to three buttons.
struct ButtonBaseChangeRowData {
    // The last row can be short: seven buttons give rows of 3, 3 and 1. A cell has to cope with
    // fewer entries than it has panels.
    std::vector<ButtonPanel::Data> datas;
};

// Declared ahead because the types refer to each other in a ring: the cell points to the area
// view, and the area view points to the controller of the list that shows the cells.
class ButtonBaseChangeUIView;

class ButtonBaseChangeTableViewItem : public TableViewCell<ButtonBaseChangeRowData> {
public:
    using Data = ButtonBaseChangeRowData;
    // Has to agree with the number of entries put into one row and with the number of panels in
    // _items. Changing it alone would drop buttons or leave gaps.
    static constexpr int ColumnNum = 3;

    void OnCreate() override;
    void UpdateContent(const Data& row) override;
    // The row is ignored, since a row of one button is as tall as a row of three. The power-up
    // list differs here, because its captions and buttons have separate heights.
    float CellHeight(const Data&) override { return height(); }

    void Serialize(engine::Archive& ar) {
        ar("_items", _items);
        ar("_view", _view);
    }
    std::vector<engine::Ref<ButtonPanel>> _items;
    // The change area the panels' presses go to.
    engine::Ref<ButtonBaseChangeUIView> _view;
};

class ButtonBaseChangeTableViewController : public TableViewController<ButtonBaseChangeRowData> {
public:
    // Rows of three in list order; the cells are refilled (again next frame,
    // once the list is laid out).
    void UpdateContent(const std::vector<ButtonPanel::Data>& list);
    void Update() override;

private:
    // Carries the request for the second fill from UpdateContent to the next Update. It must be
    // cleared once served, or the cells would be refilled each frame.
    bool _refresh = false;
};

// The base page's change area: the header and the list.
class ButtonBaseChangeUIView : public engine::Component {
public:
    void UpdateHeaderView(ButtonBaseChangeHeaderUIView::Data data);
    void UpdateTableView(const std::vector<ButtonPanel::Data>& list);
    // Selects the slot and returns its record in one call, so the caller can act on the slot's
    // state without asking the header again. The slot number follows the rule of SetSlotNo, with
    // -1 for no selection.
    ButtonBaseChangeHeaderButtonItem::Data SelectHeaderSlot(int slotNo);
    int GetHeaderSlot() const;
    engine::rx::Observable<int> onPressHeaderButton() const;
    engine::rx::Observable<ButtonPanel::Data> onPressTableButton() const { return _onPressButton.AsObservable(); }
    // Called by the list cells through their _view reference. Subscribers of onPressTableButton
    // get the button's record and not the panel, so they don't depend on a cell that may later
    // show another row.
    void OnPressButton(const ButtonPanel& panel);
    ButtonBaseChangeHeaderUIView* headerUIView() const { return _headerUIView.Get(); }
    ButtonBaseChangeTableViewController* tableViewController() const { return _tableViewController.Get(); }

    void Serialize(engine::Archive& ar) {
        ar("_headerUIView", _headerUIView);
        ar("_tableViewController", _tableViewController);
    }
    engine::Ref<ButtonBaseChangeHeaderUIView> _headerUIView;
    engine::Ref<ButtonBaseChangeTableViewController> _tableViewController;

private:
    engine::rx::Subject<ButtonPanel::Data> _onPressButton;
};

// The change confirm page: equips a support button into a slot or takes it off.
class ButtonContentsChangeConfirmUIView : public MenuPageView {
public:
    enum class Type : int { EquipOn = 0, EquipOff = 1, FullSlot = 2 };

    // The page interface passes this inside a std::any, which accepts copyable types only, so a
    // move-only member can't be added.
    struct EntryInfo {
        Type uiType = Type::EquipOn;
        ButtonBaseChangeHeaderUIView::Data headerData;
        MstCommonItemData::ButtonType buttonType = MstCommonItemData::ButtonType::Change_Makoto;
        int buttonLevel = 0;
        std::string flavorText;
        std::string iconImage;
        int selectSlotNo = -1;

        EntryInfo() = default;
        EntryInfo(Type uiType, ButtonBaseChangeHeaderUIView::Data headerData, MstCommonItemData::ButtonType buttonType,
                  int buttonLevel, std::string flavorText, const IItemIconProvider* icons, int selectSlotNo);
    };

    // A single stream reports both outcomes, and equip tells putting the button into a slot apart
    // from taking it off.
    struct DecideResult {
        MstCommonItemData::ButtonType buttonType = MstCommonItemData::ButtonType::Change_Makoto;
        bool equip = false;
    };

    void OnCreate() override;
    // A std::any gives its value back only as the exact type stored, so the caller must wrap this
    // page's own EntryInfo and not that of another page. Passing an EntryInfo directly picks the
    // typed overload instead.
    void Entry(const std::any& entryInfo) override;
    void Entry(const EntryInfo& info);
    ButtonBaseChangeHeaderButtonItem::Data SelectHeaderSlot(int slotNo);
    int GetHeaderSlot() const;
    engine::rx::Observable<int> onPressHeaderButton() const;
    // Delayed by _equipButtonResponceDelay; one decision per entry.
    engine::rx::Observable<DecideResult> onDecide() const;
    engine::rx::Observable<engine::rx::Unit> onSelectClose() const { return MenuScreen::Clicks(_closeButton); }
    void SetType(Type type);
    // The _decided flag has to be checked and set here, before the delay of onDecide has run out.
    // Otherwise a second press during the delay would send a second decision for the same entry.
    void OnDecide();
    // Takes the header data and the type but no button, so the page can follow a change of slots
    // while the button it was entered with stays the same.
    void UpdateStatus(ButtonBaseChangeHeaderUIView::Data data, Type type);
    Type type() const { return _type; }
    MstCommonItemData::ButtonType buttonType() const { return _buttonType; }

    void Serialize(engine::Archive& ar) {
        // The fields of the MenuPageView base are handled by this call. A page that leaves it out
        // would lose them, so the other pages here start their Serialize the same way.
        SerializePage(ar);
        ar("_equipButtonResponceDelay", _equipButtonResponceDelay);
        ar("_headerView", _headerView);
        ar("_flavorText", _flavorText);
        ar("_buttonNameText", _buttonNameText);
        ar("_buttonLevelText", _buttonLevelText);
        ar("_buttonIcon", _buttonIcon);
        ar("_closeButton", _closeButton);
        ar("_decideButton", _decideButton);
    }
    float _equipButtonResponceDelay = 0.0f;
    engine::Ref<ButtonBaseChangeHeaderUIView> _headerView;
    engine::Ref<engine::ui::Text> _flavorText;
    engine::Ref<engine::ui::Text> _buttonNameText;
    engine::Ref<engine::ui::Text> _buttonLevelText;
    engine::Ref<engine::ui::Image> _buttonIcon;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<ChangeImageController> _decideButton;

private:
    MstCommonItemData::ButtonType _buttonType = MstCommonItemData::ButtonType::Change_Makoto;
    // Tells which of the three forms the page is in. It can change after the entry through
    // SetType, so read it at the time of the press and not from the EntryInfo.
    Type _type = Type::EquipOn;
    // A decision has been made since the last entry.
    bool _decided = false;
    engine::rx::Subject<DecideResult> _onDecide;
};

// ---------------------------------------------------------------- power-up side

// A caption of the power-up list.
class ButtonPowerUpItem : public engine::Component {
public:
    void SetVisible(bool visible);
    void Serialize(engine::Archive& ar) { ar("_root", _root); }
    engine::Ref<engine::GameObject> _root;
};

// One row of the power-up list: one caption, or up to three buttons.
struct ButtonPowerUpRowData {
    // There is no separate field for the kind of row, so whether it is a caption has to be worked
    // out from the entries themselves.
    std::vector<ButtonPanel::Data> datas;
};

class ButtonPowerUpUIView;

class ButtonPowerUpTableViewItem : public TableViewCell<ButtonPowerUpRowData> {
public:
    using Data = ButtonPowerUpRowData;
    static constexpr int COLUMN_NUM = 3;

    void OnCreate() override;
    void UpdateContent(const Data& row) override;
    // Chooses between _titleHeight and _buttonHeight by the kind of row. It must judge the row the
    // same way as UpdateContent, or a caption would be laid out with the height of a button row.
    float CellHeight(const Data& row) override;

    void Serialize(engine::Archive& ar) {
        ar("_titleHeight", _titleHeight);
        ar("_buttonHeight", _buttonHeight);
        ar("_title", _title);
        ar("_items", _items);
        ar("_view", _view);
    }
    float _titleHeight = 40.0f;
    float _buttonHeight = 120.0f;
    // The list has one cell type for both kinds of row, so a cell carries the captions as well as
    // the button panels. Filling it must also hide what the new row doesn't use, or content of an
    // earlier row would stay visible.
    std::vector<engine::Ref<ButtonPowerUpItem>> _title;
    std::vector<engine::Ref<ButtonPanel>> _items;
    engine::Ref<ButtonPowerUpUIView> _view;
};

class ButtonPowerUpTableViewController : public TableViewController<ButtonPowerUpRowData> {
public:
    // Rows: a caption at each change of category, then its buttons three per row.
    static std::vector<ButtonPowerUpRowData> BuildRows(const std::vector<ButtonPanel::Data>& entries);
    // Entries should arrive grouped by category, because BuildRows compares neighbours. Four
    // buttons of one category followed by one of another give five rows: caption, 3 buttons, 1
    // button, caption, 1 button. A category that comes back later in the list would get a second
    // caption.
    void Initialize(const std::vector<ButtonPanel::Data>& entries);
    void Update() override;

private:
    bool _refresh = false;
};

class ButtonPowerUpUIView : public engine::Component {
public:
    void Initialize(const std::vector<ButtonPanel::Data>& entries);
    engine::rx::Observable<ButtonPanel::Data> onPressButton() const { return _onPressButton.AsObservable(); }
    void OnPressButton(const ButtonPanel& panel);
    ButtonPowerUpTableViewController* tableViewController() const { return _tableViewController.Get(); }

    void Serialize(engine::Archive& ar) { ar("_tableViewController", _tableViewController); }
    engine::Ref<ButtonPowerUpTableViewController> _tableViewController;

private:
    engine::rx::Subject<ButtonPanel::Data> _onPressButton;
};

// The button information of the power-up confirm page.
class ButtonContentsPowerUpConfirmButtonInfo : public engine::Component {
public:
    class Data {
    public:
        Data() = default;
        // Two providers are needed because the record holds two image names, the icon and the
        // larger pcImage. Neither provider is kept; only the resulting strings are.
        Data(MstCommonItemData::ButtonType buttonType, int rank, bool maxRank, bool canRankUp, std::string flavorText,
             int requiredNum, int curNum, const IItemIconProvider* icons, const IItemIconProvider* pictures);
        MstCommonItemData::ButtonType buttonType() const { return _buttonType; }
        int rank() const { return _rank; }
        bool maxRank() const { return _maxRank; }
        // A stored flag that takes no account of the counts. EntryInfo::canRankUp adds the
        // comparison of curNum with requiredNum, so use that one to decide whether the button can
        // be powered up.
        bool canRankUp() const { return _canRankUp; }
        const std::string& flavorText() const { return _flavorText; }
        int requiredNum() const { return _requiredNum; }
        int curNum() const { return _curNum; }
        const std::string& iconImage() const { return _iconImage; }
        const std::string& pcImage() const { return _pcImage; }

    private:
        MstCommonItemData::ButtonType _buttonType = MstCommonItemData::ButtonType::Change_Makoto;
        int _rank = 0;
        bool _maxRank = false;
        bool _canRankUp = false;
        std::string _flavorText;
        int _requiredNum = 0;
        int _curNum = 0;
        std::string _iconImage;
        std::string _pcImage;
    };

    void Initialize(const Data& d);
    void Serialize(engine::Archive& ar) {
        ar("_buttonInfo", _buttonInfo);
        ar("_nextRankText", _nextRankText);
        ar("_arrow", _arrow);
        ar("_pcImage", _pcImage);
    }
    engine::Ref<ButtonInformationItem> _buttonInfo;
    engine::Ref<engine::ui::Text> _nextRankText;
    engine::Ref<engine::GameObject> _arrow;
    engine::Ref<engine::ui::Image> _pcImage;
};

class ButtonContentsPowerUpConfirmUIView : public MenuPageView {
public:
    // The values index the status rows, so row 0 is Speed and row 4 is Kanee. Max is the number of
    // rows and not a status. Reordering the values would put figures under the wrong heading.
    enum class Status : int { Speed = 0, Power = 1, Defense = 2, Score = 3, Kanee = 4, Max = 5 };
    // Groups the digits in thousands and still prints a zero: 12500 becomes "12,500" and 0 becomes
    // "0".
    static constexpr const char* KANEE_FORMAT = "{0:#,0}";

    struct EntryInfo {
        int requiredKanee = 0;
        std::string specialParamText;
        int nowSpecialParam = 0;
        int newSpecialParam = 0;
        ButtonContentsPowerUpConfirmButtonInfo::Data buttonInfo;
        // Five rows in Status order (change buttons); absent for support buttons.
        std::optional<std::vector<ButtonStatusItem::Data>> buttonStatus;
        std::string screenShot;

        EntryInfo() = default;
        EntryInfo(int requiredKanee, std::string specialParamText, int nowSpecialParam, int newSpecialParam,
                  ButtonContentsPowerUpConfirmButtonInfo::Data buttonInfo,
                  std::optional<std::vector<ButtonStatusItem::Data>> buttonStatus, const IItemIconProvider* shots);
        MstCommonItemData::ButtonType buttonType() const { return buttonInfo.buttonType(); }
        bool maxRank() const { return buttonInfo.maxRank(); }
        // Needs both the stored flag and enough buttons. With requiredNum 3, a curNum of 2 gives
        // false, and 3 gives true if the flag is set. requiredKanee and maxRank take no part in
        // this test. A default record gives false: its counts of 0 and 0 would pass, but its flag
        // is off.
        bool canRankUp() const { return buttonInfo.canRankUp() && buttonInfo.curNum() >= buttonInfo.requiredNum(); }
    };

    void Entry(const std::any& entryInfo) override;
    // Taken by value, so the page has its own copy of the rows. They have to end up in _statusRows
    // before the figures are shown, since the figures go on using the records after this call
    // returns.
    void Entry(EntryInfo info);
    engine::rx::Observable<engine::rx::Unit> onSelectPowerUp() const { return MenuScreen::Clicks(_powerUpButton); }
    // Closing has two sources, the close button and OnCancel, which sends on _onClose. Subscribers
    // need just this one stream for both.
    engine::rx::Observable<engine::rx::Unit> onSelectClose() const;
    void OnCancel() { _onClose.OnNext(engine::rx::Unit()); }
    int nextButtonLevel() const { return _nextButtonLevel; }
    MstCommonItemData::ButtonType buttonType() const { return _buttonType; }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_buttonInfo", _buttonInfo);
        ar("_buttonStatus", _buttonStatus);
        ar("_screenShot", _screenShot);
        ar("_specialParamText", _specialParamText);
        ar("_nowSpecialParam", _nowSpecialParam);
        ar("_newSpecialParam", _newSpecialParam);
        ar("_arrow", _arrow);
        ar("_closeButton", _closeButton);
        ar("_powerUpButton", _powerUpButton);
        ar("_kaneeAmmount", _kaneeAmmount);
        ar("_animator", _animator);
    }
    engine::Ref<ButtonContentsPowerUpConfirmButtonInfo> _buttonInfo;
    std::vector<engine::Ref<ButtonStatusItem>> _buttonStatus;
    engine::Ref<engine::ui::Image> _screenShot;
    engine::Ref<engine::ui::Text> _specialParamText;
    engine::Ref<engine::ui::Text> _nowSpecialParam;
    engine::Ref<engine::ui::Text> _newSpecialParam;
    engine::Ref<engine::GameObject> _arrow;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _powerUpButton;
    std::vector<engine::Ref<engine::ui::Text>> _kaneeAmmount;
    // "Main" (change buttons) or "Sub" (support buttons).
    engine::Ref<engine::Animator> _animator;

private:
    // Stays 0 until a page entry sets it, so read it only after Entry.
    int _nextButtonLevel = 0;
    MstCommonItemData::ButtonType _buttonType = MstCommonItemData::ButtonType::Change_Makoto;
    // Kept so the status figures' records outlive the call that showed them.
    std::vector<ButtonStatusItem::Data> _statusRows;
    // Lets a cancel that is not a click on _closeButton close the page as well.
    engine::rx::Subject<engine::rx::Unit> _onClose;
};

class ButtonContentsPowerUpResultUIView : public MenuPageView {
public:
    // Has a space after "Lv" and no dot, unlike the unlock text of a slot: level 5 gives "Lv 5".
    static constexpr const char* LEVEL_FORMAT = "Lv {0}";
    static constexpr const char* NAME_FORMAT = "{0}ボタン";

    struct EntryInfo {
        int curLevel = 0;
        MstCommonItemData::ButtonType buttonType = MstCommonItemData::ButtonType::Change_Makoto;
        std::string buttonIcon;
        EntryInfo() = default;
        EntryInfo(MstCommonItemData::ButtonType buttonType, int curLevel);
    };

    void Entry(const std::any& entryInfo) override;
    void Entry(const EntryInfo& info);
    engine::rx::Observable<engine::rx::Unit> onNext() const;
    void OnTap() { _onTapToNext.OnNext(engine::rx::Unit()); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_buttonNameText", _buttonNameText);
        ar("_levelText", _levelText);
        ar("_buttonIconImage", _buttonIconImage);
        ar("_tapButton", _tapButton);
    }
    engine::Ref<engine::ui::Text> _buttonNameText;
    // A list of texts for a single level, so the same string has to go to each element; one left
    // out would keep showing the level of an earlier entry.
    std::vector<engine::Ref<engine::ui::Text>> _levelText;
    engine::Ref<engine::ui::Image> _buttonIconImage;
    // The page's tap control.
    engine::Ref<engine::ui::Button> _tapButton;

private:
    engine::rx::Subject<engine::rx::Unit> _onTapToNext;
};

// ---------------------------------------------------------------- gacha side

class ButtonBaseGachaScrollView : public engine::Component {
public:
    struct GachaInfo {
        int kaneeAmount = 0;
        bool canDrawKaneeGacha = false;
        int kedamaitoAmount = 0;
        bool canDrawKedamaitoGacha = false;
    };

    // Sets the arrow buttons once at the start. Without this they would keep the state saved in
    // the scene until the first page change, and could offer a page that doesn't exist.
    void Start() override { UpdateNextPrevButtonInteractable(); }
    void UpdateContent(const GachaInfo& info);
    // Moves relative to the current page, for example +1 or -1, while ChangePage takes an absolute
    // index. Whichever is used, the arrow buttons have to be brought up to date afterwards, as the
    // first and last page each lack a neighbour.
    void AddPage(int step);
    void ChangePage(int pageIndex, bool direct);
    void UpdateNextPrevButtonInteractable();
    // Reports the click and doesn't itself turn the page; that is the job of AddPage.
    engine::rx::Observable<engine::rx::Unit> onNextButton() const { return MenuScreen::Clicks(_nextButton); }
    engine::rx::Observable<engine::rx::Unit> onPrevButton() const { return MenuScreen::Clicks(_prevButton); }
    engine::rx::Observable<engine::rx::Unit> onKaneeButton() const { return MenuScreen::Clicks(_kaneeButton); }
    engine::rx::Observable<engine::rx::Unit> onKedamaitoButton() const { return MenuScreen::Clicks(_kedamaitoButton); }
    engine::rx::Observable<engine::rx::Unit> onPageChanged() const;

    void Serialize(engine::Archive& ar) {
        ar("_kaneeButton", _kaneeButton);
        ar("_kaneeAmount", _kaneeAmount);
        ar("_kedamaitoButton", _kedamaitoButton);
        ar("_kedamaitoAmount", _kedamaitoAmount);
        ar("_prevButton", _prevButton);
        ar("_nextButton", _nextButton);
        ar("_gachaScroll", _gachaScroll);
    }
    engine::Ref<engine::ui::Button> _kaneeButton;
    // GachaInfo has one amount and this is a list, so each element has to get the same text.
    std::vector<engine::Ref<engine::ui::Text>> _kaneeAmount;
    engine::Ref<engine::ui::Button> _kedamaitoButton;
    std::vector<engine::Ref<engine::ui::Text>> _kedamaitoAmount;
    engine::Ref<engine::ui::Button> _prevButton;
    engine::Ref<engine::ui::Button> _nextButton;
    engine::Ref<MapPageSelector> _gachaScroll;
};

// The draw page: the first tap after its entry plays the opening.
class ButtonContentsGachaDrawUIView : public MenuPageView {
public:
    void OnCreate() override;
    void Start() override;
    // There is no typed overload because the draw page shows nothing of the result. What an entry
    // does have to do is allow the tap again, as the page is reused for a retry.
    void Entry(const std::any& entryInfo) override;
    engine::rx::Observable<engine::rx::Unit> onTapToNext() const { return _onTapToNext.AsObservable(); }
    // A tap starts the opening and does not move on by itself. The order is entry, tap, the
    // "Touch" bool on the animator, the animation's end event, FinishTapAnim, and then
    // onTapToNext. Without that event the draw would stay on this page.
    void OnTap();
    // The opening animation's end (an animation event).
    void FinishTapAnim() { _onTapToNext.OnNext(engine::rx::Unit()); }
    bool tapEnable() const { return _tapEnable; }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_animator", _animator);
        ar("_tapButton", _tapButton);
    }
    // Has the bool "Touch"; its object's animation calls FinishTapAnim.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _tapButton;

private:
    // False until the page is entered, so an early tap is ignored. The accepted tap has to turn it
    // off again, or tapping during the opening would trigger it twice.
    bool _tapEnable = false;
    engine::rx::Subject<engine::rx::Unit> _onTapToNext;
};

class ButtonContentsGachaGetItemUIView : public MenuPageView {
public:
    struct EntryInfo {
        std::vector<ResultGetItem::Data> items;
    };

    void Entry(const std::any& entryInfo) override;
    void Entry(const EntryInfo& info);
    engine::rx::Observable<engine::rx::Unit> onComplete() const;
    void OnCompleteShowOtakaraBox() {}
    void OnCompleteAll() {}

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_getItemView", _getItemView);
    }
    engine::Ref<ResultOtakaraItemGetUIView> _getItemView;
};

class ButtonContentsGachaResultUIView : public MenuPageView {
public:
    // Holds the cost of a retry next to the drawn buttons, so the page can label its retry button
    // without knowing the gacha itself.
    struct EntryInfo {
        std::vector<ButtonPanel::Data> items;
        bool canRetry = false;
        std::string requirementItemId;
        int requirementAmount = 0;
    };

    void Entry(const std::any& entryInfo) override;
    void Entry(const EntryInfo& info);
    engine::rx::Observable<engine::rx::Unit> onSelectRetry() const { return MenuScreen::Clicks(_retryButton); }
    engine::rx::Observable<engine::rx::Unit> onSelectBack() const { return MenuScreen::Clicks(_backButton); }

    void Serialize(engine::Archive& ar) {
        SerializePage(ar);
        ar("_retryButton", _retryButton);
        ar("_backButton", _backButton);
        ar("_retryItemLabel", _retryItemLabel);
        ar("_retryAmountText", _retryAmountText);
        ar("_iconImage", _iconImage);
        ar("_kaneeIcon", _kaneeIcon);
        ar("_kedamaitoIcon", _kedamaitoIcon);
        ar("_gachaItems", _gachaItems);
    }
    engine::Ref<engine::ui::Button> _retryButton;
    engine::Ref<engine::ui::Button> _backButton;
    engine::Ref<engine::ui::Text> _retryItemLabel;
    std::vector<engine::Ref<engine::ui::Text>> _retryAmountText;
    engine::Ref<engine::ui::Image> _iconImage;
    // The two icon names are part of the page's stored data and are not looked up through a
    // provider. They are empty until Serialize has loaded them.
    std::string _kaneeIcon;
    std::string _kedamaitoIcon;
    // A fixed set of panels, so it limits how many drawn buttons can be seen. Panels beyond the
    // number of items must be hidden on entry, or they would show an earlier draw.
    std::vector<engine::Ref<ButtonPanel>> _gachaItems;
};

// Chains a draw's three pages: draw, get-item, result.
class ButtonContentsGachaDrawSequenceManager {
public:
    ButtonContentsGachaDrawSequenceManager(ButtonContentsGachaDrawUIView* drawUIView,
                                           ButtonContentsGachaGetItemUIView* getItemUIView,
                                           ButtonContentsGachaResultUIView* resultUIView);
    // The subscriptions call back into this object, so they have to end before it goes away.
    // Otherwise a tap on a page that is still alive would reach a destroyed manager.
    ~ButtonContentsGachaDrawSequenceManager() { _disposables.Clear(); }
    // A copy would share the pages, but the callbacks already subscribed would still lead to the
    // first object, so copying is ruled out.
    ButtonContentsGachaDrawSequenceManager(const ButtonContentsGachaDrawSequenceManager&) = delete;
    ButtonContentsGachaDrawSequenceManager& operator=(const ButtonContentsGachaDrawSequenceManager&) = delete;

    // Opens the draw page and keeps the rest for later, because the other two pages open only
    // after taps and animations. The requirement is reduced to its item id and amount, so it need
    // not outlive this call.
    void Entry(std::vector<ButtonPanel::Data> drawData, const ButtonContentsGachaRequirement& requirement,
               bool canRetry);
    void Exit();
    engine::rx::Observable<engine::rx::Unit> onSelectRetry() const;
    engine::rx::Observable<engine::rx::Unit> onSelectBack() const;

private:
    // First step of the chain: runs when the opening animation has ended and goes on to the
    // get-item page with _drawDataForGetItemUI.
    void OnTapToNext();
    // Second step: goes on to the result page with _drawData, the retry cost and _canRetry.
    void OnCompleteGetItem();

    std::vector<ButtonPanel::Data> _drawData;
    std::string _requirementItemId;
    int _requirementAmount = 0;
    bool _canRetry = false;
    // The same draw as _drawData in the record type of the get-item page. Both must be rebuilt
    // together on each entry, or the two pages would show different draws.
    std::vector<ResultGetItem::Data> _drawDataForGetItemUI;
    engine::Ref<ButtonContentsGachaDrawUIView> _drawUIView;
    engine::Ref<ButtonContentsGachaGetItemUIView> _getItemUIView;
    engine::Ref<ButtonContentsGachaResultUIView> _resultUIView;
    engine::rx::DisposeBag _disposables;
};

// ---------------------------------------------------------------- base page

class ButtonBaseUIView : public engine::Component, public ISimpleAdditiveUISceneState {
public:
    // Has one part for each area: powerUpItemData for the power-up list, the header and table data
    // for the change area, and gachaInfo for the gacha strip.
    struct EntryInfo {
        std::vector<ButtonPanel::Data> powerUpItemData;
        ButtonBaseChangeHeaderUIView::Data changeHeaderData;
        std::vector<ButtonPanel::Data> changeButtonTableViewData;
        ButtonBaseGachaScrollView::GachaInfo gachaInfo;
    };

    void Entry(const std::any& entryInfo) override;
    void Exit() override {}
    void SetCamera(const CameraAsUICamera* camera) override;
    engine::rx::Observable<engine::rx::Unit> onEntryComplete() const override;
    engine::rx::Observable<engine::rx::Unit> onExitComplete() const override;
    // Needs a modifiable EntryInfo, because the header data in it is passed on by non-const
    // reference. Entry receives a const std::any, so it has to copy the value out before calling
    // this.
    void UpdateContent(EntryInfo& info);
    void OnTabChange();

    ButtonPowerUpUIView* powerUpView() const { return _powerUpView.Get(); }
    ButtonBaseChangeUIView* changeView() const { return _changeView.Get(); }
    ButtonBaseGachaScrollView* gachaView() const { return _gachaView.Get(); }

    void Serialize(engine::Archive& ar) {
        ar("_powerUpView", _powerUpView);
        ar("_changeView", _changeView);
        ar("_gachaView", _gachaView);
        ar("_canvas", _canvas);
    }
    engine::Ref<ButtonPowerUpUIView> _powerUpView;
    engine::Ref<ButtonBaseChangeUIView> _changeView;
    engine::Ref<ButtonBaseGachaScrollView> _gachaView;
    engine::Ref<engine::ui::Canvas> _canvas;
};
