// The button screen driven headless over the shipped scenes, the real save
// backend and data root on a fresh save folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/model/item_data_base_model.h"
#include "data/model/mission_data_base_model.h"
#include "data/model/user_status_data_base_model.h"
#include "data/root/larder_data_base.h"
#include "data/store/trn_user_player_status_data.h"
#include "foundation/scene/scene_router.h"
#include "foundation/startup/foundation_system.h"
#include "menus/button/button_ui_manager.h"
#include "menus/home/home_ui_manager.h"
#include "tests/menus/map_screen_fixture.h"

namespace {

using map_test::MapScreenFixture;
using ButtonType = MstCommonItemData::ButtonType;
using SlotState = ButtonBaseChangeHeaderButtonItem::State;

// Fixture that opens the screen, presses its widgets as a player would and reads results back from
// the widgets and the data root's models. The accessors look the manager up on each call and
// dereference it unchecked, so they need an opened screen. Opening again reloads the scene, which
// is why the tests fetch view pointers anew after a later Open.
class ButtonScreenTest : public MapScreenFixture {
protected:
    // Opens the screen (again): its lists are read anew from the models.
    ButtonUIManager* Open() {
        ButtonUIManager::LoadScene(0.1f);
        EXPECT_TRUE(Settle());
        // The check on the next line is an EXPECT because gtest's ASSERT macros need a void
        // function and this one returns the manager. A failed opening is therefore reported here,
        // and the caller still gets the pointer, possibly null.
        ButtonUIManager* m = manager();
        EXPECT_TRUE(m != nullptr && m->entered()) << "the button screen never opened";
        return m;
    }
    ButtonUIManager* manager() const { return _world->FindObjectOfType<ButtonUIManager>(); }
    const ButtonViewList& views() const { return manager()->viewList(); }
    ButtonBaseUIView* base() const { return views().buttonBaseView.Get(); }
    ButtonBaseUIDataModel* model() const { return manager()->model(); }
    IDataBase* db() const { return IDataBase::From(FoundationSystem::Instance()->backend()->dbSys()); }
    UserStatusDataBaseModel* status() const { return db()->statusModel(); }
    ItemDataBaseModel* items() const { return db()->itemModel(); }
    void Give(const std::string& id, int amount) { items()->AddTransactionAddItem(id, amount, status()); }
    // Goes through the same transaction as Give, with the difference as the amount, which may be
    // negative. It sets an exact total whatever is held: with 29 owned, a target of 60 adds 31;
    // with 34 owned it adds 26.
    void SetAmount(const std::string& id, int amount) { Give(id, amount - items()->GetAmount(id)); }

    // Keeps the list's order, so comparing the result with a literal vector checks the order as
    // well as the contents.
    static std::vector<std::string> Ids(const std::vector<ButtonPanel::Data>& list) {
        std::vector<std::string> ids;
        for (const auto& d : list) ids.push_back(d.buttonId());
        return ids;
    }
    // A reference that resolves to nothing reads as "?", so a missing label shows up as a text
    // mismatch and not as a null access.
    static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t.Get() ? t.Get()->text() : "?"; }
    // Insists that the button is interactable first, since calling Press on the widget is not by
    // itself proof that a player could. A failed ASSERT leaves only this helper; the calling test
    // runs on with the failure recorded.
    static void Press(const engine::Ref<engine::ui::Button>& b) {
        ASSERT_NE(b.Get(), nullptr);
        ASSERT_TRUE(b.Get()->interactable());
        b.Get()->Press();
    }
    // A missing button counts as not interactable.
    static bool Interactable(const engine::Ref<engine::ui::Button>& b) { return b.Get() && b.Get()->interactable(); }

    // The live list panel showing `type` (cells of the power-up or support list).
    template <class Cell>
    ButtonPanel* ListPanel(ButtonType type) {
        // Being active is not enough to count as shown: the cell and the panel must both be
        // active, the panel must hold data of the wanted type, and its canvas group must exist
        // with an alpha above zero. Null means that no live cell shows the button, which the tests
        // use to prove that it is absent from a list.
        for (Cell* cell : _world->FindObjectsOfType<Cell>()) {
            if (!cell->gameObject().activeInHierarchy()) continue;
            for (const auto& ref : cell->_items) {
                ButtonPanel* p = ref.Get();
                if (p != nullptr && p->gameObject().activeInHierarchy() && p->data() && p->data()->buttonType == type &&
                    p->_canvasGroup.Get() != nullptr && p->_canvasGroup.Get()->alpha() > 0.0f) {
                    return p;
                }
            }
        }
        return nullptr;
    }
    void PressPowerUpPanel(ButtonType type) {
        ButtonPanel* p = ListPanel<ButtonPowerUpTableViewItem>(type);
        ASSERT_NE(p, nullptr) << MstCommonItemData::ToButtonId(type) << " is not in the power-up list";
        Press(p->_button);
        ASSERT_TRUE(Settle());
    }
    void PressSupportPanel(ButtonType type) {
        ButtonPanel* p = ListPanel<ButtonBaseChangeTableViewItem>(type);
        ASSERT_NE(p, nullptr) << MstCommonItemData::ToButtonId(type) << " is not in the support list";
        Press(p->_button);
        ASSERT_TRUE(Settle());
    }
    // The slot in the base page's header. The confirm page has a header of its own, reached
    // through its _headerView, so the two can be checked separately.
    ButtonBaseChangeHeaderButtonItem* BaseSlot(int i) const {
        return base()->changeView()->headerUIView()->buttonItemManager()->item(i);
    }
    // Returns a copy taken at the time of the call; call it again after a decision to see the new
    // slots.
    std::vector<std::string> Slots() const { return status()->statusData().equipmentItemData().supportButtons(); }
    // The draw page tapped open and every drawn item tapped through to the result page.
    void RunDrawToResult() {
        ButtonContentsGachaDrawUIView* draw = views().gachaDrawUIView.Get();
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(draw->isShown());
        Press(draw->_tapButton);
        ButtonContentsGachaResultUIView* result = views().gachaResultUIView.Get();
        // Stops once the result page is shown and input is free again; a page that is shown while
        // input is still blocked does not end it. The limit of 20 taps turns a draw that never
        // finishes into the failure message below instead of an endless loop.
        for (int i = 0; i < 20 && !(result->isShown() && !InputBlockCanvas::Instance()->IsBlock()); ++i) {
            Ticks(30);
            TapAt({960.0f, 540.0f});
        }
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(result->isShown()) << "the draw never reached its result page";
    }
};

TEST(ButtonPowerUpRows, ACaptionStartsEachCategoryAndRowsHoldThreeButtons) {
    auto entry = [](ButtonType t, MstCommonItemData::Category c) { return ButtonPanel::Data(t, c); };
    using C = MstCommonItemData::Category;
    const std::vector<ButtonPanel::Data> entries = {
        entry(ButtonType::Change_Makoto, C::Change), entry(ButtonType::Change_Macho, C::Change),
        entry(ButtonType::Change_Dash, C::Change),   entry(ButtonType::Change_Slow, C::Change),
        entry(ButtonType::Support_Life, C::Support), entry(ButtonType::Support_Power, C::Support)};
    // Four change buttons and two support buttons give five rows: caption 0, three buttons, one
    // button, caption 1, two buttons. The fourth change button stays alone in its row although
    // there is room for two more, because a row never mixes categories.
    const std::vector<ButtonPowerUpRowData> rows = ButtonPowerUpTableViewController::BuildRows(entries);
    struct Row {
        bool caption;
        int captionNo;
        std::size_t count;
    };
    // The columns are caption or not, caption number, and entries in the row. A caption row holds
    // one entry, the caption itself. The 0 given as caption number for button rows is filler and
    // is not compared.
    const std::vector<Row> expected = {{true, 0, 1}, {false, 0, 3}, {false, 0, 1}, {true, 1, 1}, {false, 0, 2}};
    // Fatal, because the loop below indexes rows by the expected count.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].datas.size(), expected[i].count);
        EXPECT_EQ(rows[i].datas[0].type == ButtonPanel::Data::Type::PowerUp_caption, expected[i].caption);
        if (expected[i].caption) {
            EXPECT_EQ(rows[i].datas[0].captionNo(), expected[i].captionNo);
        }
    }
    // Without buttons there is no row at all, not even a caption.
    EXPECT_TRUE(ButtonPowerUpTableViewController::BuildRows({}).empty());
}

TEST_F(ButtonScreenTest, ListsFollowTheItemTableAndASupportButtonWithoutLevelRowsIsOnlyInTheSupportList) {
    Open();
    // Obtained out of table order, and an owned id the item table lacks.
    Give("support/power", 1);
    Give("change/dash", 1);
    Give("support/life", 2);
    Give("support/mystery", 1);
    Open();
    // Only change/dash was given here; change/normal and change/macho are already owned in the
    // fresh save. The support buttons just given are missing because they have no level rows, and
    // support/mystery because the item table does not know it.
    EXPECT_EQ(Ids(model()->powerUpButtonData()),
              (std::vector<std::string>{"change/normal", "change/macho", "change/dash"}));
    // Power was given before life, yet life comes first, so the order comes from the table and not
    // from when a button was obtained.
    EXPECT_EQ(Ids(model()->changeTableData()), (std::vector<std::string>{"support/life", "support/power"}));
    // The rows: caption 0, then the three change buttons; no support caption.
    const auto& rows = base()->powerUpView()->tableViewController()->tableData;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].datas[0].type, ButtonPanel::Data::Type::PowerUp_caption);
    EXPECT_EQ(rows[1].datas.size(), 3u);
    // Both support buttons fit into one row, and this list has no caption row.
    EXPECT_EQ(base()->changeView()->tableViewController()->tableData.size(), 1u);
    EXPECT_NE(ListPanel<ButtonBaseChangeTableViewItem>(ButtonType::Support_Life), nullptr);
    EXPECT_EQ(ListPanel<ButtonPowerUpTableViewItem>(ButtonType::Support_Life), nullptr);
    ButtonPanel* normal = ListPanel<ButtonPowerUpTableViewItem>(ButtonType::Change_Makoto);
    ASSERT_NE(normal, nullptr);
    // Copies owned over copies needed for the next level. The one copy here is what level 2 costs;
    // the power-up test below sees it go to 0.
    EXPECT_EQ(Text(normal->_rankUpGaugeText), "1/1");
    // Seven support buttons: rows of 3, 3 and 1.
    for (const char* id : {"support/growth", "support/critical", "support/accel", "support/brake", "support/barrier"})
        Give(id, 1);
    Open();
    const auto& change = base()->changeView()->tableViewController()->tableData;
    // Life and power from before plus the five just given make seven.
    ASSERT_EQ(change.size(), 3u);
    EXPECT_EQ(change[2].datas.size(), 1u);
}

TEST_F(ButtonScreenTest, PowerUpPageShowsTheCostAndStatusNowAndNextAndItsResultLeadsTheConfirmOut) {
    Open();
    PressPowerUpPanel(ButtonType::Change_Makoto);
    ButtonContentsPowerUpConfirmUIView* confirm = views().powerUpConfirmView.Get();
    ASSERT_TRUE(confirm->isShown());
    EXPECT_EQ(Text(confirm->_kaneeAmmount[0]), "100");
    // The expected figures come from the status model, with only the button level differing
    // between the two calls, so the test follows the master data instead of fixed numbers.
    const auto now = status()->CreateRawPlayerParam(1, "change/normal", 1);
    const auto next = status()->CreateRawPlayerParam(1, "change/normal", 2);
    // The order must match the first three entries of _buttonStatus: speed, power, defence. Speed
    // goes through SpeedToInt because the page shows ten times the run speed and not the raw rate.
    const std::vector<std::pair<int, int>> figures = {
        {model()->SpeedToInt(now.normalMoveSpdRate), model()->SpeedToInt(next.normalMoveSpdRate)},
        {now.power, next.power},
        {now.defence, next.defence}};
    ASSERT_EQ(confirm->_buttonStatus.size(), 5u);
    for (const auto& w : confirm->_buttonStatus) ASSERT_NE(w.Get(), nullptr);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(confirm->_buttonStatus[i].Get()->_paramText), std::to_string(figures[i].first));
        EXPECT_EQ(Text(confirm->_buttonStatus[i].Get()->_effectText), std::to_string(figures[i].second));
    }
    // A find result of 0 means that the text starts with the multiplication sign; the figure after
    // it is left open.
    EXPECT_EQ(Text(confirm->_buttonStatus[3].Get()->_paramText).find("<size=20>×</size>"), 0u);
    EXPECT_TRUE(Interactable(confirm->_powerUpButton));

    Press(confirm->_powerUpButton);
    ButtonContentsPowerUpResultUIView* result = views().powerUpResultView.Get();
    EXPECT_TRUE(result->isShown());
    EXPECT_EQ(Text(result->_levelText[0]), "Lv 2");
    EXPECT_EQ(Text(result->_buttonNameText), "きいろボタン");
    // Read straight after the press, without settling: the models already hold the new level. The
    // price was 100 kanee and one copy of the button itself, which leaves both at 0.
    EXPECT_EQ(status()->GetCurButtonLevel("change/normal"), 2);
    EXPECT_EQ(items()->GetAmount("resource/kanee"), 0);
    EXPECT_EQ(items()->GetAmount("change/normal"), 0);
    // The confirm page leaves half a second later.
    Ticks(20);
    // Twenty ticks fall inside that delay, so the confirm page is still up behind the result. The
    // further ticks between the two Settle calls below carry the clock past the delay, and the
    // last Settle lets the page finish leaving.
    EXPECT_TRUE(confirm->isShown());
    ASSERT_TRUE(Settle());
    Ticks(30);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(confirm->isShown());
    Press(result->_tapButton);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(result->isShown());

    // Short of kanee: offered no power-up, and the model refuses one.
    Give("change/normal", 5);
    // Five copies were just added while kanee is still 0, so the currency alone is what blocks
    // this power-up.
    PressPowerUpPanel(ButtonType::Change_Makoto);
    EXPECT_FALSE(Interactable(confirm->_powerUpButton));
    // Calls the model directly, since the disabled button cannot be pressed. The refusal has to
    // leave both the kanee and the level as they were.
    EXPECT_FALSE(model()->PowerUp(ButtonType::Change_Makoto));
    EXPECT_EQ(items()->GetAmount("resource/kanee"), 0);
    EXPECT_EQ(status()->GetCurButtonLevel("change/normal"), 2);
    Press(confirm->_closeButton);
    ASSERT_TRUE(Settle());

    // At the cap: no power-up, no next rank, the current row's cost still shown.
    Give("resource/kanee", 100000);
    Give("change/normal", 50);
    // Runs until the model refuses. The large stock given above is meant to make the level cap,
    // not the price, the reason; the level of 5 below confirms where it stopped.
    while (model()->PowerUp(ButtonType::Change_Makoto)) {
    }
    EXPECT_EQ(status()->GetCurButtonLevel("change/normal"), 5);
    const int kanee = items()->GetAmount("resource/kanee");
    // The power-ups in the loop bypassed the pages, so the screen is opened again to rebuild its
    // panels from the models, and the confirm view is fetched from the new scene.
    Open();
    confirm = views().powerUpConfirmView.Get();
    PressPowerUpPanel(ButtonType::Change_Makoto);
    EXPECT_FALSE(Interactable(confirm->_powerUpButton));
    ASSERT_NE(confirm->_buttonInfo.Get(), nullptr);
    EXPECT_FALSE(confirm->_buttonInfo.Get()->_nextRankText.Get()->gameObject().activeSelf());
    ButtonPanel* capped = ListPanel<ButtonPowerUpTableViewItem>(ButtonType::Change_Makoto);
    ASSERT_NE(capped, nullptr);
    // Skips the first two characters, which are the two digits of the copies left over. At the cap
    // there is no next level to pay for, so the needed count reads 0.
    EXPECT_EQ(Text(capped->_rankUpGaugeText).substr(2), "/0");
    EXPECT_FALSE(model()->PowerUp(ButtonType::Change_Makoto));
    EXPECT_EQ(items()->GetAmount("resource/kanee"), kanee);

    // The cost is grouped by thousands.
    ButtonContentsPowerUpConfirmUIView::EntryInfo big = model()->GetPowerUpConfirmEntryInfo(ButtonType::Change_Macho);
    big.requiredKanee = 12345;
    confirm->Entry(big);
    EXPECT_EQ(Text(confirm->_kaneeAmmount[0]), "12,345");
}

TEST_F(ButtonScreenTest, SlotChoiceFollowsTheHeaderSelectionAndTheFirstEmptyUnlockedSlot) {
    Open();
    Give("support/life", 1);
    Give("support/power", 1);
    status()->AddTransactionAddPlayerExp(100000);  // rank 5 or more: two slots or more open
    // The steps below need slot 0 and a second, different unlocked slot, so fewer than two would
    // make them meaningless.
    ASSERT_GE(status()->GetUnLockSupportSlotNum(status()->curPlayerLevel()), 2);
    Open();
    ButtonContentsChangeConfirmUIView* confirm = views().changeConfirmView.Get();
    auto decide = [&] {
        // The first press goes through the helper to prove that the button is enabled; the second
        // calls the widget directly, because the button may no longer be interactable by then.
        Press(confirm->_decideButton.Get()->_button);
        // A second quick press is one decision only.
        confirm->_decideButton.Get()->_button.Get()->Press();
        ASSERT_TRUE(Settle());
        Ticks(20);
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(confirm->isShown());
    };

    // A list button alone: the first empty unlocked slot (0).
    PressSupportPanel(ButtonType::Support_Life);
    ASSERT_TRUE(confirm->isShown());
    EXPECT_EQ(confirm->GetHeaderSlot(), 0);
    EXPECT_EQ(confirm->type(), ButtonContentsChangeConfirmUIView::Type::EquipOn);
    decide();
    // One decision has to reach three places without reopening the screen: the equipment in the
    // status model, the base page's header slot and the equipped mark on the list panel.
    EXPECT_EQ(Slots()[0], "support/life");
    EXPECT_EQ(BaseSlot(0)->data().state(), SlotState::Set);
    EXPECT_TRUE(ListPanel<ButtonBaseChangeTableViewItem>(ButtonType::Support_Life)->data()->equipped);

    // The next one alone: slot 1, the first empty one now.
    PressSupportPanel(ButtonType::Support_Power);
    EXPECT_EQ(confirm->GetHeaderSlot(), 1);
    // Closed without deciding, so support/power stays off and slot 1 stays empty for the next
    // step.
    Press(confirm->_closeButton);
    ASSERT_TRUE(Settle());

    // An empty slot pressed first, then the list button: that slot.
    const int open = status()->GetUnLockSupportSlotNum(status()->curPlayerLevel());
    // The last unlocked slot. With more than two open it differs from slot 1, the first empty one,
    // and so shows that the selection wins over the default; with exactly two open both are slot
    // 1.
    const int target = open - 1;
    Press(BaseSlot(target)->_button);
    EXPECT_TRUE(BaseSlot(target)->selected());
    PressSupportPanel(ButtonType::Support_Power);
    EXPECT_EQ(confirm->GetHeaderSlot(), target);
    // Choosing a list button uses the selection up, so the header slot is no longer marked.
    EXPECT_FALSE(BaseSlot(target)->selected());
    decide();
    EXPECT_EQ(Slots()[static_cast<std::size_t>(target)], "support/power");

    // A filled slot: its take-off, the slots not pressable; deciding takes it off.
    Press(BaseSlot(0)->_button);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(confirm->isShown());
    EXPECT_EQ(confirm->type(), ButtonContentsChangeConfirmUIView::Type::EquipOff);
    EXPECT_EQ(confirm->buttonType(), ButtonType::Support_Life);
    EXPECT_EQ(confirm->GetHeaderSlot(), 0);
    // A filled slot goes straight to its take-off page and does not become the header's selection;
    // -1 stands for no slot selected.
    EXPECT_EQ(base()->changeView()->GetHeaderSlot(), -1);
    EXPECT_FALSE(Interactable(confirm->_headerView.Get()->buttonItemManager()->item(1)->_button));
    decide();
    // Taking off writes the empty id into the slot and does not shorten the list, so the other
    // slots keep their numbers.
    EXPECT_EQ(Slots()[0], TrnUserEquipmentItemData::EmptyItemID);

    // Every unlocked slot full: a list button alone is offered slot 0.
    const std::vector<std::string> others = {"support/growth", "support/accel", "support/brake", "support/barrier"};
    // One entry per slot, locked ones included. Only the unlocked ones are filled: with two open
    // this gives growth, accel, empty, empty. Writing the whole list also drops support/power from
    // its slot, and support/life is left out so that it can be offered below.
    std::vector<std::string> full(4, TrnUserEquipmentItemData::EmptyItemID);
    for (int i = 0; i < open; ++i) {
        Give(others[static_cast<std::size_t>(i)], 1);
        full[static_cast<std::size_t>(i)] = others[static_cast<std::size_t>(i)];
    }
    status()->AddTransactionUpdateEquipmentSupportButton(full);
    Open();
    confirm = views().changeConfirmView.Get();
    PressSupportPanel(ButtonType::Support_Life);
    EXPECT_EQ(confirm->GetHeaderSlot(), 0);
}

TEST_F(ButtonScreenTest, AGachaIsPressableExactlyWhenItsPriceIsOwnedAndItsResultRetriesTheSameGacha) {
    Open();
    // The amounts sit on either side of the limit: 100 is exactly the kanee price, and 29 is one
    // short of the kedamaito price of 30.
    SetAmount("resource/kanee", 100);
    SetAmount("resource/kedamaito", 29);
    Open();
    ButtonBaseGachaScrollView* gacha = base()->gachaView();
    EXPECT_EQ(Text(gacha->_kaneeAmount[0]), "100");
    EXPECT_EQ(Text(gacha->_kedamaitoAmount[0]), "30");
    EXPECT_TRUE(Interactable(gacha->_kaneeButton));
    EXPECT_FALSE(Interactable(gacha->_kedamaitoButton));
    // Refused below the price: nothing drawn, nothing spent.
    EXPECT_TRUE(model()->DrawGacha("kedamaito").empty());
    EXPECT_EQ(items()->GetAmount("resource/kedamaito"), 29);
    // The arrows: next only on the first page, previous only on the last.
    EXPECT_TRUE(Interactable(gacha->_nextButton));
    EXPECT_FALSE(Interactable(gacha->_prevButton));

    Press(gacha->_kaneeButton);
    RunDrawToResult();
    ButtonContentsGachaResultUIView* result = views().gachaResultUIView.Get();
    EXPECT_EQ(Text(result->_retryItemLabel), "カネー");
    EXPECT_EQ(Text(result->_retryAmountText[0]), "100");
    ButtonPanel* first = result->_gachaItems[0].Get();
    ASSERT_TRUE(first->gameObject().activeSelf());
    EXPECT_EQ(Text(first->_amountText), "<size=\"26\">×</size> " + std::to_string(first->data()->amount()));
    // One draw yields one item, so the panels after the first are switched off.
    EXPECT_FALSE(result->_gachaItems[1].Get()->gameObject().activeSelf());
    EXPECT_FALSE(Interactable(result->_retryButton));  // 0 left
    EXPECT_EQ(items()->GetAmount("resource/kanee"), 0);
    Press(result->_backButton);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(result->isShown());
    // The gacha page behind the result has taken in the spent kanee without the screen being
    // opened again.
    EXPECT_FALSE(Interactable(gacha->_kaneeButton));

    // Retry draws the last gacha again.
    SetAmount("resource/kedamaito", 60);
    // Sixty kedamaito pay for exactly two draws. After the first, 30 are left and retry is
    // enabled; after the second, 0 are left and it is disabled.
    Open();
    gacha = base()->gachaView();
    result = views().gachaResultUIView.Get();
    Press(gacha->_nextButton);
    ASSERT_TRUE(Settle());
    Ticks(30);
    EXPECT_TRUE(Interactable(gacha->_prevButton));
    EXPECT_FALSE(Interactable(gacha->_nextButton));
    Press(gacha->_kedamaitoButton);
    RunDrawToResult();
    EXPECT_EQ(Text(result->_retryItemLabel), "ケダマイト");
    EXPECT_EQ(Text(result->_retryAmountText[0]), "30");
    EXPECT_TRUE(Interactable(result->_retryButton));
    Press(result->_retryButton);
    // The retry has no gacha of its own to pass on; the presenter remembers the last one drawn.
    // The price is gone as soon as the button is pressed, before the draw page is tapped open.
    EXPECT_EQ(manager()->presenter()->latestGachaId(), "kedamaito");
    EXPECT_EQ(items()->GetAmount("resource/kedamaito"), 0);
    RunDrawToResult();
    EXPECT_FALSE(Interactable(result->_retryButton));
}

TEST_F(ButtonScreenTest, TheKaneeSetsCurrencyPrizeShowsByNameAndAmount) {
    Open();
    // Enough for 60 draws at 100 each, so no draw in the loop is refused for lack of kanee.
    SetAmount("resource/kanee", 100 * 60);
    Open();
    std::vector<ButtonPanel::Data> drawn;
    // Draws are random, so the loop repeats until the currency prize turns up or 60 draws are
    // used. The check for an empty list lets the first pass start before anything has been drawn,
    // and the size check inside keeps the index in the condition valid.
    for (int i = 0; i < 60 && (drawn.empty() || drawn[0].itemId() != "resource/kedamaito"); ++i) {
        drawn = model()->DrawGacha("kanee");
        ASSERT_EQ(drawn.size(), 1u);
    }
    ASSERT_EQ(drawn[0].itemId(), "resource/kedamaito") << "no currency prize in 60 draws";
    EXPECT_EQ(drawn[0].buttonName, "ケダマイト");
    EXPECT_EQ(drawn[0].amountText(), "<size=\"26\">×</size> 5");
    // Its result panel shows it; the support list did not gain an entry for it.
    ButtonContentsGachaResultUIView* result = views().gachaResultUIView.Get();
    // The draws above went to the model directly and opened no page, so the result view is filled
    // by hand.
    result->Entry(ButtonContentsGachaResultUIView::EntryInfo{drawn, false, "resource/kanee", 100});
    EXPECT_EQ(Text(result->_gachaItems[0].Get()->_buttonNameText), "ケダマイト");
    for (const auto& d : model()->changeTableData()) EXPECT_NE(d.buttonId(), "change/normal");
    // More items than panels: the rest is not shown.
    std::vector<ButtonPanel::Data> many(result->_gachaItems.size() + 2, drawn[0]);
    // Two entries more than there are panels: Entry has to stop at the last panel, which is still
    // filled and active.
    result->Entry(ButtonContentsGachaResultUIView::EntryInfo{many, false, "resource/kanee", 100});
    EXPECT_TRUE(result->_gachaItems.back().Get()->gameObject().activeSelf());
}

TEST_F(ButtonScreenTest, LeavingBlocksInputSavesTheStoresAndOpensHomeOrTheMap) {
    Open();
    PressPowerUpPanel(ButtonType::Change_Makoto);
    Press(views().powerUpConfirmView.Get()->_powerUpButton);
    ASSERT_TRUE(Settle());
    Press(views().powerUpResultView.Get()->_tapButton);
    ASSERT_TRUE(Settle());
    // The stores report while the input is blocked; the block is gone when the next screen opens.
    bool blockedWhileSaving = false;
    // Holds the subscription whose callback writes to a local variable. It is cleared right after
    // the press, before later screens and saves run.
    engine::rx::DisposeBag watch;
    model()
        ->onCompleteSave()
        .Subscribe([&](bool) { blockedWhileSaving = InputBlockCanvas::Instance()->IsBlock(); })
        .AddTo(watch);
    Press(views().frontView.Get()->_homeButton.Get()->_button);
    watch.Clear();
    // Checked before any Settle: the save and its report finish within the press itself.
    EXPECT_TRUE(blockedWhileSaving);
    EXPECT_EQ(TraceCount("button: saved, success true"), 1);
    EXPECT_EQ(TraceCount("button: leave for HomeUIManager"), 1);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Loaded("HomeUIManager"));
    // Reads the written file and not the model, so it proves that the mission store was saved. The
    // count of 1 is the single power-up made above.
    EXPECT_NE(SaveFile("trn_sync_user_mission_status.json")
                  .find("\"normal/upgreadeButtonCount\":{\"__type\":\"int32\",\"value\":1}"),
              std::string::npos)
        << SaveFile("trn_sync_user_mission_status.json");

    // Home's equip button opens the screen; from the map it returns to the map.
    HomeUIManager* home = _world->FindObjectOfType<HomeUIManager>();
    ASSERT_NE(home, nullptr);
    Press(home->viewList().frontView.Get()->_equipButton);
    ASSERT_TRUE(Settle());
    ASSERT_NE(manager(), nullptr);
    EXPECT_TRUE(manager()->entered());
    MapUIManager::LoadScene(0.1f, std::string("episodeKIVRelease"));
    ASSERT_TRUE(Settle());
    // Goes through the router, and so through the load callback that RegisterButtonComponents sets
    // up, this time with the map as the screen it came from.
    ASSERT_TRUE(SceneRouter::RequestScreen(GameScenes::ButtonUIManager, 0.1f));
    ASSERT_TRUE(Settle());
    Press(views().frontView.Get()->_homeButton.Get()->_button);
    ASSERT_TRUE(Settle());
    // The earlier leave in this test went to home, so exactly one trace for the map belongs to
    // this press.
    EXPECT_EQ(TraceCount("button: leave for MapUIManager"), 1);
    EXPECT_TRUE(Loaded("MapUIManager"));
}

TEST_F(ButtonScreenTest, AFailedSaveStillLeavesAndTheModelsKeepTheChange) {
    Open();
    PressPowerUpPanel(ButtonType::Change_Makoto);
    Press(views().powerUpConfirmView.Get()->_powerUpButton);
    ASSERT_TRUE(Settle());
    // Sealed only after the power-up, so the new level and the spent kanee are in the models while
    // the stores can no longer be written.
    engine::SaveStorage::Shared().SealWrites();
    Press(views().frontView.Get()->_homeButton.Get()->_button);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(TraceCount("button: saved, success false"), 1);
    // Leaving waits for the save to report but not for it to succeed. The next screen opens, the
    // input block is lifted, and the models keep level 2 and 0 kanee.
    EXPECT_TRUE(Loaded("HomeUIManager"));
    EXPECT_FALSE(InputBlockCanvas::Instance()->IsBlock());
    EXPECT_EQ(status()->GetCurButtonLevel("change/normal"), 2);
    EXPECT_EQ(items()->GetAmount("resource/kanee"), 0);
}

}  // namespace
