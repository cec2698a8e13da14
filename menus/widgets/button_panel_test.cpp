// The button panels, status figures and information item on their test
// template (assets/Test/Prefab/ButtonPanels), with the shipped controllers.
#include <gtest/gtest.h>

#include <string>

#include "app/game_main.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "foundation/nu/anm_util.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/ui_manager.h"
#include "menus/widgets/button_panel.h"
#include "tests/support/game_assets.h"

namespace {

// Fixture that builds the panel template anew for every test. Tests look widgets up by object name
// with Find, feed them records, and check animator states through Plays, which also advances the
// world.
class ButtonPanelTest : public ::testing::Test {
protected:
    // The component types, asset root and controller loader are in place before the template is
    // loaded, because loading and instantiating it depend on them. A failed ASSERT here is fatal,
    // so gtest skips the test body and no test runs with a null root.
    void SetUp() override {
        RegisterGameComponents(engine::ComponentRegistry::Main());
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
        UIManager::OnGameStart();
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>("Test/Prefab/ButtonPanels");
        ASSERT_NE(t, nullptr);
        root = engine::Instantiate(*t);
        ASSERT_NE(root, nullptr);
        world.Tick();
    }
    void TearDown() override { UIManager::Reset(); }
    // Returns the first component of type T whose object bears the name, or null, so a caller
    // should check the result before using it.
    template <class T>
    T* Find(const std::string& name) {
        for (T* c : root->GetComponentsInChildren<T>(true)) {
            if (c->gameObject().name() == name) return c;
        }
        return nullptr;
    }
    // Ticks once before asking, so that a state requested by the preceding call has taken effect.
    // Two calls in a row therefore look at two successive ticks, not at the same moment.
    bool Plays(engine::Animator* a, const char* state, int layer) {
        world.Tick();
        return Nu::AnmUtil::IsBusyState(state, a, layer);
    }

    engine::World world;
    engine::GameObject* root = nullptr;
};

// Covers the gauge's fill, its text and the rank-up state together, since all three come from the
// same two counts and the maxRank flag.
TEST_F(ButtonPanelTest, PowerUpTilesFillTheirGaugeAndShowTheRankUpState) {
    ButtonPanel* panel = Find<ButtonPanel>("Panel0");
    ASSERT_NE(panel, nullptr);
    struct Case {
        int cur, required;
        bool maxRank;
        float fill;
        const char* gauge;
        bool rankUp;
    };
    // 0 of 0 counts as full and can rank up, as 0 >= 0; 7 of 5 would be 1.4 but the fill stops at
    // 1; 1 of 4 gives 0.25. With maxRank set, 9 of 5 still fills the bar but offers no rank-up.
    for (Case c : {Case{0, 0, false, 1.0f, "0/0", true}, Case{7, 5, false, 1.0f, "7/5", true},
                   Case{1, 4, false, 0.25f, "1/4", false}, Case{9, 5, true, 1.0f, "9/5", false}}) {
        SCOPED_TRACE(c.gauge);
        ButtonPanel::Data d(MstCommonItemData::ButtonType::Change_Dash, MstCommonItemData::Category::Change);
        // Update takes the required count before the current one, the reverse of the order in the
        // gauge text.
        d.Update(4, c.required, c.cur, c.maxRank, false);
        EXPECT_EQ(d.canRankUp(), c.rankUp);
        panel->UpdateContent(d);
        EXPECT_EQ(panel->_rankUpGaugeText.Get()->text(), c.gauge);
        EXPECT_FLOAT_EQ(panel->_barImage.Get()->fillAmount(), c.fill);
        // Rank 4 is the fourth of the five rank names, hence S.
        EXPECT_EQ(panel->_rankText.Get()->text(), "ランクS");
        EXPECT_EQ(panel->_buttonNameText.Get()->text(),
                  MstCommonItemData::ToButtonName(MstCommonItemData::ButtonType::Change_Dash));
        // Layer 1 carries the tile's style and layer 3 its rank-up state, so both can be checked
        // on one animator.
        EXPECT_TRUE(Plays(panel->_animator.Get(), "ButtonPanelType_PowerUp", 1));
        EXPECT_TRUE(Plays(panel->_animator.Get(), c.rankUp ? "ButtonPanelRankUp_On" : "ButtonPanelRankUp_Off", 3));
    }
}

TEST_F(ButtonPanelTest, OtherStylesAndRanksOutsideOneToFive) {
    ButtonPanel* panel = Find<ButtonPanel>("Panel1");
    ButtonPanel::Data change(MstCommonItemData::ButtonType::Change_Macho);
    change.Update(3, true);
    panel->UpdateContent(change);
    // The equipped flag shows on layer 2, apart from the style on layer 1.
    EXPECT_TRUE(Plays(panel->_animator.Get(), "Waku_Type_Equiped", 2));
    ButtonPanel::Data buy("change/dash", "ダッシュ", 3);
    panel->UpdateContent(buy);
    EXPECT_EQ(panel->_amountText.Get()->text(), "<size=\"26\">×</size> 3");
    EXPECT_TRUE(Plays(panel->_animator.Get(), "ButtonPanelType_Buy", 1));
    // Hiding is done through the canvas group's alpha and the button's flags, and showing the
    // panel again must bring back both alpha and interactability.
    panel->SetVisible(false);
    EXPECT_EQ(panel->_canvasGroup.Get()->alpha(), 0.0f);
    EXPECT_FALSE(panel->_button.Get()->interactable());
    EXPECT_FALSE(panel->_button.Get()->enabled());
    panel->SetVisible(true);
    EXPECT_EQ(panel->_canvasGroup.Get()->alpha(), 1.0f);
    EXPECT_TRUE(panel->_button.Get()->interactable());
    // Ranks count from 1, so 0 and 6 are the values just outside the table and -1 checks a
    // negative; both name functions must give an empty string rather than index the array.
    for (int rank : {0, 6, -1}) {
        EXPECT_EQ(ButtonInformationItem::Data::GetRankName(rank), "") << rank;
        EXPECT_EQ(ButtonInformationItem::Data::GetRankLongName(rank), "") << rank;
    }
    EXPECT_EQ(ButtonInformationItem::Data::GetRankName(5), "SS");
    EXPECT_EQ(ButtonInformationItem::Data::GetRankLongName(1), "ランクC");
}

// Each case fixes the texts, the state of both layers and the clearing of the record after it has
// played.
TEST_F(ButtonPanelTest, StatusFiguresShowTheirChangeOnce) {
    ButtonStatusItem* item = Find<ButtonStatusItem>("Status0");
    ASSERT_NE(item, nullptr);
    struct Case {
        int param, effect;
        bool integer, side;
        const char* paramText;
        const char* effectText;
        const char* state;
        const char* type;
    };
    // A change of -3 is shown as 3, its direction told only by STATUS_down. The rate case divides
    // by 100, so 125 reads 1.25 and 25 reads 0.25. The side flag selects STATUS_side and
    // ButtonMenu even though the effect is positive.
    for (Case c : {Case{12, -3, true, false, "12", "3", "STATUS_down", "MapSoubi"},
                   Case{125, 25, false, true, "<size=20>×</size>1.25", "0.25", "STATUS_side", "ButtonMenu"},
                   Case{-5, 0, true, false, "-5", "0", "STATUS_none", "MapSoubi"},
                   Case{100, 10, true, false, "100", "10", "STATUS_up", "MapSoubi"}}) {
        SCOPED_TRACE(c.state);
        ButtonStatusItem::Data d(c.param, c.effect, c.integer, c.side);
        // param() is floored at 0, while the text keeps the sign: -5 gives param() 0 but shows
        // "-5".
        EXPECT_EQ(d.param(), c.param > 0 ? c.param : 0);
        item->UpdateContent(d);
        EXPECT_EQ(item->_paramText.Get()->text(), c.paramText);
        EXPECT_EQ(item->_effectText.Get()->text(), c.effectText);
        EXPECT_TRUE(Plays(item->_animator.Get(), c.state, 0));
        EXPECT_TRUE(Plays(item->_animator.Get(), c.type, 1));
        // UpdateContent takes the record by reference and zeroes its hashes once they have played,
        // so showing the same record again does not replay the change.
        EXPECT_EQ(d.animStateHash[0], 0) << "played once";
    }
}

TEST_F(ButtonPanelTest, InformationAndTheImageProvider) {
    ButtonInformationItem* info = Find<ButtonInformationItem>("Information");
    ASSERT_NE(info, nullptr);
    // The caller passes canRankUp as true, but 2 copies of 3 override it.
    ButtonInformationItem::Data d("ダッシュ", "はやい", 4, true, 2, 3, "");
    EXPECT_FALSE(d.canRankUp) << "2 of 3 copies";
    EXPECT_EQ(d.rank, "S");
    info->Initialize(d);
    EXPECT_EQ(info->_rankText.Get()->text(), "S");
    EXPECT_EQ(info->_nameText.Get()->text(), "ダッシュ");

    const ButtonImageProvider* provider = ButtonImageProvider::Shipped();
    ASSERT_NE(provider, nullptr);
    // This button has the same picture for both types, so the two calls agree; type 2 and an item
    // without a character picture give an empty string.
    EXPECT_EQ(provider->GetSprite("change/macho", 1), "Pom/Macho");
    EXPECT_EQ(provider->GetSprite("change/macho", 0), "Pom/Macho");
    EXPECT_EQ(provider->GetSprite("change/macho", 2), "");
    EXPECT_EQ(provider->GetSprite("support/life", 1), "");
    // The map-ready tile gets its character picture from the provider by player form, and rank 2
    // becomes the long name with B.
    ButtonPanel::Data ready(PlayerType::Macho, 2, true, provider);
    EXPECT_EQ(ready.pcIconImage(), "Pom/Macho");
    EXPECT_EQ(ready.rankName, "ランクB");
    EXPECT_TRUE(ready.equipped);
}

}  // namespace
