// The shipped master data: every table loads from assets/KIVDatabase, answers
// its query before the query returns, and its look-ups agree with each other.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "data/master/master_data_sources.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/save/scoped_temp_folder.h"
#include "foundation/symbol.h"
#include "tests/support/game_assets.h"

namespace {

using ButtonType = MstCommonItemData::ButtonType;
using ChallengeType = MstEpisodeData::ChallengeData::Type;

// Subscribes, queries, and returns what arrived during the query.
template <class Ptr, class Stream, class Query>
std::optional<DBTaskResult<Ptr>> Ask(Stream stream, Query query) {
    // Stays empty when nothing arrives while query() runs, which lets callers tell a missing
    // answer from a failed one. If several answers came, the last would be kept.
    std::optional<DBTaskResult<Ptr>> got;
    // Subscribing has to come before query(), because the answer is sent from inside that call and
    // a later subscriber would miss it. The callback writes to got by reference, so sub is
    // declared after it and is destroyed first.
    auto sub = stream.Subscribe([&](const DBTaskResult<Ptr>& r) { got = r; });
    query();
    return got;
}

// Base for tests over the real assets. Load turns one subscribe-and-query round into a table
// pointer and records what went wrong on the way, so a test only has to check for null before it
// reads rows.
class ShippedMasterDataTest : public ::testing::Test {
protected:
    // Runs once per suite, not per test. A derived fixture inherits it, so its suite sets the root
    // again before its own first test.
    static void SetUpTestSuite() { engine::Resources::SetAssetRoot(test_support::GameAssetRoot()); }

    // Table is named by the caller because the answer is a pointer to it; the other types follow
    // from the arguments. stream and query are member function pointers, so one body serves
    // sources that share no base class here.
    template <class Table, class Source, class StreamFn, class QueryFn>
    static const Table* Load(Source& source, StreamFn stream, QueryFn query) {
        auto got = Ask<const Table*>((source.*stream)(), [&] { (source.*query)(); });
        // EXPECT and a plain return are used because the ASSERT macros only compile in functions
        // returning void. Callers therefore have to stop on null themselves.
        EXPECT_TRUE(got.has_value()) << "no answer before the query returned";
        if (!got) return nullptr;
        EXPECT_TRUE(got->result.isSuccess());
        EXPECT_NE(got->resultData, nullptr);
        return got->resultData;
    }
};

// Loads each source on its own, so a broken table is reported without hiding the ones after it.
// The Load checks do not end the test; only a lottery or episode query that gives no answer does.
TEST_F(ShippedMasterDataTest, EveryTableLoadsAndAnswersSuccess) {
    // Opened before the first source exists, so a line logged by a constructor or a query is
    // caught by the check at the end.
    engine::ScopedLogCapture log;
    ScriptableMasterAreaDataBase area;
    ScriptableMasterEnemyDataBase enemy;
    ScriptableMasterFitAlbumDataBase album;
    ScriptableMstPresentDataBase present;
    ScriptableMasterItemDataBase items;
    ScriptableMasterButtonItemDataBase buttons;
    ScriptableMstLotteryDataBase lottery;
    ScriptableMasterMissionDataBase mission;
    ScriptableMasterOmiyageDataBase omiyage;
    ScriptableMasterPlayerGrowthDataBase growth;
    ScriptableMasterButtonGrowthDataBase buttonGrowth;
    ScriptableMasterButtonLevelParamDataBase levels;
    ScriptableMstPlayerInitialDataBase initial;
    ScriptableMstButtonSlotDataBase slots;
    ScriptableMasterEpisodeDataBase episodes;

    EXPECT_NE(Load<MstAreaData>(area, &ScriptableMasterAreaDataBase::onCompleteQueryGetMstAreaData,
                                &ScriptableMasterAreaDataBase::QueryGetMstAreaData),
              nullptr);
    EXPECT_NE(Load<MstEnemyData>(enemy, &ScriptableMasterEnemyDataBase::onCompleteQueryGetMstEnemyData,
                                 &ScriptableMasterEnemyDataBase::QueryGetMstEnemyData),
              nullptr);
    EXPECT_NE(Load<MstFitAlbumData>(album, &ScriptableMasterFitAlbumDataBase::onCompleteQueryGetMstFitAlbumData,
                                    &ScriptableMasterFitAlbumDataBase::QueryGetMstFitAlbumData),
              nullptr);
    EXPECT_NE(Load<MstPresentData>(present, &ScriptableMstPresentDataBase::onCompleteQueryGetMstPresentData,
                                   &ScriptableMstPresentDataBase::QueryGetMstPresentData),
              nullptr);
    EXPECT_NE(Load<MstCommonItemData>(items, &ScriptableMasterItemDataBase::onCompleteQueryGetMstCommonItemData,
                                      &ScriptableMasterItemDataBase::QueryGetMstCommonItemData),
              nullptr);
    EXPECT_NE(
        Load<MstButtonItemData>(buttons, &ScriptableMasterButtonItemDataBase::onCompleteQueryGetMstButtonItemData,
                                &ScriptableMasterButtonItemDataBase::QueryGetMstButtomItemData),
        nullptr);
    EXPECT_NE(Load<MstMissionData>(mission, &ScriptableMasterMissionDataBase::onCompleteQueryGetMstMissionData,
                                   &ScriptableMasterMissionDataBase::QueryGetMstMissionData),
              nullptr);
    EXPECT_NE(Load<MstOmiyageData>(omiyage, &ScriptableMasterOmiyageDataBase::onCompleteQueryGetMstOmiyageData,
                                   &ScriptableMasterOmiyageDataBase::QueryGetMstOmiyageData),
              nullptr);
    EXPECT_NE(Load<MstPlayerGrowthData>(growth,
                                        &ScriptableMasterPlayerGrowthDataBase::onCompleteQueryGetMstPlayerGrowthData,
                                        &ScriptableMasterPlayerGrowthDataBase::QueryGetMstPlayerGrowthData),
              nullptr);
    EXPECT_NE(Load<MstButtonGrowthData>(buttonGrowth,
                                        &ScriptableMasterButtonGrowthDataBase::onCompleteQueryGetMstButtonGrowthData,
                                        &ScriptableMasterButtonGrowthDataBase::QueryGetMstButtonGrowthData),
              nullptr);
    EXPECT_NE(Load<MstButtonLevelParamData>(
                  levels, &ScriptableMasterButtonLevelParamDataBase::onCompleteQueryGetMstButtonLevelParamData,
                  &ScriptableMasterButtonLevelParamDataBase::QueryGetMstButtonLevelParamData),
              nullptr);
    EXPECT_NE(Load<MstUserInitialData>(initial,
                                       &ScriptableMstPlayerInitialDataBase::onCompleteQueryGetMstUserInitialData,
                                       &ScriptableMstPlayerInitialDataBase::QueryGetMstUserInitialData),
              nullptr);
    EXPECT_NE(Load<MstButtonSlotData>(slots, &ScriptableMstButtonSlotDataBase::onCompleteQueryGetMstButtonSlotData,
                                      &ScriptableMstButtonSlotDataBase::QueryGetMstButtonSlotData),
              nullptr);
    // Goes through Ask because this answer carries a non-const pointer, while Load subscribes for
    // a pointer to const.
    auto lot = Ask<MstLotteryData*>(lottery.onCompleteQueryGetMstLotteryData(), [&] { lottery.QueryGetMstLotteryData(); });
    ASSERT_TRUE(lot.has_value());
    EXPECT_TRUE(lot->result.isSuccess());
    // The episode query takes an id, which Load cannot pass on, so both shipped episodes are asked
    // for through Ask with the same source.
    for (const char* id : {"episodeKIVRelease", "episodeKIVDemo"}) {
        auto ep = Ask<const MstEpisodeData*>(episodes.onCompleteQueryGetMstEpisodeData(),
                                             [&] { episodes.QueryGetMstEpisodeData(id); });
        ASSERT_TRUE(ep.has_value());
        EXPECT_TRUE(ep->result.isSuccess()) << id;
    }
    // A load that succeeds but logs a data error still fails here. The message after << is
    // evaluated only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Every table's rows, looked up by the ids other tables name.
class ShippedTablesTest : public ShippedMasterDataTest {
protected:
    // The ASSERT at the end is fatal, and gtest skips the test body after a fatal failure in
    // SetUp. That is why the tests below use these four tables without checking them for null.
    void SetUp() override {
        _items = Load<MstCommonItemData>(_itemSrc, &ScriptableMasterItemDataBase::onCompleteQueryGetMstCommonItemData,
                                         &ScriptableMasterItemDataBase::QueryGetMstCommonItemData);
        _buttons =
            Load<MstButtonItemData>(_buttonSrc, &ScriptableMasterButtonItemDataBase::onCompleteQueryGetMstButtonItemData,
                                    &ScriptableMasterButtonItemDataBase::QueryGetMstButtomItemData);
        _presents = Load<MstPresentData>(_presentSrc, &ScriptableMstPresentDataBase::onCompleteQueryGetMstPresentData,
                                         &ScriptableMstPresentDataBase::QueryGetMstPresentData);
        _areas = Load<MstAreaData>(_areaSrc, &ScriptableMasterAreaDataBase::onCompleteQueryGetMstAreaData,
                                   &ScriptableMasterAreaDataBase::QueryGetMstAreaData);
        ASSERT_TRUE(_items && _buttons && _presents && _areas);
    }

    // Gives null both when no answer came and when the answer carried no data, and records no
    // failure itself, so a test that expects the episode has to assert on the result. Asking twice
    // for one id gives the same pointer.
    const MstEpisodeData* Episode(const std::string& id) {
        auto ep = Ask<const MstEpisodeData*>(_episodeSrc.onCompleteQueryGetMstEpisodeData(),
                                             [&] { _episodeSrc.QueryGetMstEpisodeData(id); });
        return ep ? ep->resultData : nullptr;
    }

    // The sources are members, not locals of SetUp, so they live as long as the table pointers
    // taken from them. gtest builds a new fixture for each test, so no source carries state from
    // one test to the next.
    ScriptableMasterItemDataBase _itemSrc;
    ScriptableMasterButtonItemDataBase _buttonSrc;
    ScriptableMstPresentDataBase _presentSrc;
    ScriptableMasterAreaDataBase _areaSrc;
    ScriptableMasterEpisodeDataBase _episodeSrc;
    // Filled by SetUp and not owned here; nothing in the fixture frees them.
    const MstCommonItemData* _items = nullptr;
    const MstButtonItemData* _buttons = nullptr;
    const MstPresentData* _presents = nullptr;
    const MstAreaData* _areas = nullptr;
};

// Follows each button kind through three tables: its item id finds the item row and the button
// row, and the button row's preset type finds the growth rows. A kind added to the enum without
// data fails at the first missing link.
TEST_F(ShippedTablesTest, EveryButtonKindHasItemAndGrowthRecords) {
    ScriptableMasterButtonGrowthDataBase growthSrc;
    const auto* growth = Load<MstButtonGrowthData>(growthSrc,
                                                   &ScriptableMasterButtonGrowthDataBase::onCompleteQueryGetMstButtonGrowthData,
                                                   &ScriptableMasterButtonGrowthDataBase::QueryGetMstButtonGrowthData);
    ASSERT_NE(growth, nullptr);
    // The cast relies on the kinds being numbered from 0 to ButtonTypeCount - 1 without gaps.
    for (int v = 0; v < MstCommonItemData::ButtonTypeCount; ++v) {
        auto kind = static_cast<ButtonType>(v);
        std::string id = MstCommonItemData::ToItemId(kind);
        // Adds the item id to the failures below, which would otherwise not say which kind they
        // concern.
        SCOPED_TRACE(id);
        const auto* item = _items->GetData(id);
        ASSERT_NE(item, nullptr);
        // Closes the circle: the kind gave the id, the id gave the row, and the row has to name
        // the same kind again.
        EXPECT_EQ(item->type(), kind);
        // The split depends on enum order: kind 12 is the last that must be Change and 13 the
        // first that must be Support. Inserting a kind before that point moves the border.
        EXPECT_EQ(item->category(), v <= 12 ? MstCommonItemData::Category::Change : MstCommonItemData::Category::Support);
        EXPECT_EQ(item->name(), MstCommonItemData::ToButtonName(kind));
        EXPECT_EQ(_items->ToButtonSkillName(kind), item->skillName());
        const auto* button = _buttons->GetData(id);
        ASSERT_NE(button, nullptr);
        // The preset is shared by type, so several buttons may use one, and it has to be long
        // enough for the highest cap among them.
        const auto* preset = growth->GetPresetData(button->growthPresetType());
        ASSERT_NE(preset, nullptr);
        // With a cap of 10 the preset needs at least 9 levels, since level 10 has nothing further
        // to buy. A longer preset passes too.
        EXPECT_GE(preset->maxLevel(), button->levelCap() - 1);  // one row per level-up below the cap
    }
    for (const std::string* id : {&MstCommonItemData::ItemIdKanee, &MstCommonItemData::ItemIdKedamaito,
                                  &MstCommonItemData::ItemIdTicket, &MstCommonItemData::ItemIdTicketRare}) {
        const auto* item = _items->GetData(*id);
        ASSERT_NE(item, nullptr) << *id;
        EXPECT_EQ(item->category(), MstCommonItemData::Category::Resource);
    }
    // Pins both ends of the level range: levels count from 1, not 0, and the first level past
    // maxLevel() answers null instead of the last row.
    const auto* n = growth->GetPresetData(MstButtonGrowthData::Preset::Type::Normal);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetData(1)->curLevel, 1);
    EXPECT_EQ(n->GetData(n->maxLevel() + 1), nullptr);
}

// Follows the ids that presents, missions, lotteries, omiyage and albums hold into the item,
// present and area tables. These links are plain strings, so a misspelt id would otherwise show
// only when something looks it up.
TEST_F(ShippedTablesTest, EveryNamedPresentItemAndEpisodeExists) {
    for (const std::string& id : _presents->keys()) {
        const auto* p = _presents->GetData(id);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(_items->ContainsItem(p->itemId())) << id << " grants " << p->itemId();
        // An amount of 0 would be a present that grants nothing.
        EXPECT_GT(p->amount(), 0) << id;
    }

    ScriptableMasterMissionDataBase missionSrc;
    const auto* missions = Load<MstMissionData>(missionSrc, &ScriptableMasterMissionDataBase::onCompleteQueryGetMstMissionData,
                                                &ScriptableMasterMissionDataBase::QueryGetMstMissionData);
    ASSERT_NE(missions, nullptr);
    // The count and the loop below work together. The count alone would accept a stray row in
    // place of a missing one, and the loop alone would not notice an extra row.
    EXPECT_EQ(missions->GetData().count(), MstMissionData::MissionIdCount);
    for (int v = 0; v < MstMissionData::MissionIdCount; ++v) {
        const auto* m = missions->GetData(static_cast<MstMissionData::MissionId>(v));
        ASSERT_NE(m, nullptr) << v;
        EXPECT_TRUE(_presents->ContainsPresent(m->presentId())) << v;
        EXPECT_GT(m->value(), 0);
        // Compares two conditions, so it checks both directions: missions 0 to 3 have to be Daily,
        // and mission 4 onwards must not be.
        EXPECT_EQ(m->type() == MstMissionData::CategoryType::Daily, v <= 3);
    }

    ScriptableMstLotteryDataBase lotterySrc;
    auto lot = Ask<MstLotteryData*>(lotterySrc.onCompleteQueryGetMstLotteryData(), [&] { lotterySrc.QueryGetMstLotteryData(); });
    // lot is tested first because reading resultData through an empty optional is undefined.
    ASSERT_TRUE(lot && lot->resultData);
    // Each named set holds several lotteries and each of those its own prizes, so the check goes
    // down to the single prize. The prize id is printed on failure because the set id alone would
    // not locate it.
    for (const std::string* id : {&MstLotteryData::IdKaneeGacha, &MstLotteryData::IdKedamaitoGacha,
                                  &MstLotteryData::IdOtakaraGacha}) {
        const LotteryDataSet* set = lot->resultData->GetLotteryDataSet(*id);
        ASSERT_NE(set, nullptr) << *id;
        for (const auto& lottery : set->datas()) {
            for (const auto& prize : lottery.items()) EXPECT_TRUE(_items->ContainsItem(prize.itemId())) << prize.itemId();
        }
    }

    ScriptableMasterOmiyageDataBase omiyageSrc;
    const auto* omiyage = Load<MstOmiyageData>(omiyageSrc, &ScriptableMasterOmiyageDataBase::onCompleteQueryGetMstOmiyageData,
                                               &ScriptableMasterOmiyageDataBase::QueryGetMstOmiyageData);
    ScriptableMasterFitAlbumDataBase albumSrc;
    const auto* album = Load<MstFitAlbumData>(albumSrc, &ScriptableMasterFitAlbumDataBase::onCompleteQueryGetMstFitAlbumData,
                                              &ScriptableMasterFitAlbumDataBase::QueryGetMstFitAlbumData);
    ASSERT_TRUE(omiyage && album);
    // Checks the look-up against the rows being walked, then the link to an area. The area table's
    // ContainsEpisode also accepts episodes of inactive areas.
    for (const auto& [id, o] : omiyage->GetData()) {
        EXPECT_TRUE(omiyage->ContainsOmiyage(id));
        EXPECT_TRUE(_areas->ContainsEpisode(o.episodeId())) << id;
    }
    for (const auto& [id, f] : album->GetData()) EXPECT_TRUE(_areas->ContainsEpisode(f.episodeId())) << id;
    // The counterpart to the positive checks: an id without a row has to be refused.
    EXPECT_FALSE(album->ContainsFitAlbum("fitalbum/none"));
    // Collection ids hold no "/" (the save keys split at it); the album's ids
    // are the ones Symbol::FitAlbum names.
    std::set<std::string> albumIds;
    // Collected into a set so the comparison below ignores row order. It fails in both directions,
    // for an album row without a symbol and for a symbol without a row.
    for (const auto& [id, f] : album->GetData()) {
        EXPECT_EQ(id.find('/'), std::string::npos) << id;
        albumIds.insert(id);
    }
    for (const auto& [id, o] : omiyage->GetData()) EXPECT_EQ(id.find('/'), std::string::npos) << id;
    EXPECT_EQ(albumIds, std::set<std::string>(Symbol::FitAlbum::Ids.begin(), Symbol::FitAlbum::Ids.end()));
}

// Ties the area, episode and enemy tables together. Areas name episodes, enemy rows are found by
// enemy and episode together, and the stages and challenges inside an episode name each other.
TEST_F(ShippedTablesTest, AreasEpisodesAndEnemiesAgree) {
    // Compared as a whole list, so a second area that becomes active fails here as well as a
    // missing one.
    EXPECT_EQ(_areas->activeEpisodeIds(), std::vector<std::string>{"episodeKIVRelease"});
    EXPECT_EQ(_areas->activeEpisodeSymbols(), std::vector<std::string>{"KIVRelease"});
    ASSERT_NE(_areas->GetData("episodeKIVDemo"), nullptr);
    EXPECT_EQ(_areas->GetData("episodeKIVDemo")->group(), 0);  // shipped but inactive

    ScriptableMasterEnemyDataBase enemySrc;
    const auto* enemies = Load<MstEnemyData>(enemySrc, &ScriptableMasterEnemyDataBase::onCompleteQueryGetMstEnemyData,
                                             &ScriptableMasterEnemyDataBase::QueryGetMstEnemyData);
    ASSERT_NE(enemies, nullptr);
    // Written out by hand, so a new enemy symbol is covered only once it is added here.
    const std::string_view enemyIds[] = {
        Symbol::Enemy::EnemyCrow,       Symbol::Enemy::EnemyCat,         Symbol::Enemy::IkinariMogura,
        Symbol::Enemy::TsukkomiKarasu,  Symbol::Enemy::DottiKaeru,       Symbol::Enemy::BP_Crab,
        Symbol::Enemy::EP_nomove_crab,  Symbol::Enemy::EP_nomove_uni,    Symbol::Enemy::EP_pig_m,
        Symbol::Enemy::FTRP_ninja_boss, Symbol::Enemy::FTRP_ninja_zako,  Symbol::Enemy::EP_cat_02,
        Symbol::Enemy::EP_arumajiro,    Symbol::Enemy::EP_monkey,        Symbol::Enemy::EP_fighting_frog,
        Symbol::Enemy::EP_karakuri,     Symbol::Enemy::EP_ghost,         Symbol::Enemy::EP_owl,
        Symbol::Enemy::EP_which_crow,   Symbol::Enemy::EP_king_mole,
    };

    // Walks all areas, not just the active ones, so the demo episode has to be as complete as the
    // released one.
    for (const auto& [areaId, area] : _areas->GetData()) {
        const MstEpisodeData* ep = Episode(area.episodeId());
        ASSERT_NE(ep, nullptr) << area.episodeId();
        // Also catches two areas that share an episode. If areas 1 and 2 both named it, the
        // look-up would keep 1 and the pass for area 2 would fail.
        EXPECT_EQ(_areas->GetAreaId(area.episodeId()), areaId);
        for (std::string_view e : enemyIds) {
            // The row is chosen by the pair, so the same enemy needs a row for each episode that
            // an area names.
            const auto* row = enemies->GetData(std::string(e), area.episodeId());
            ASSERT_NE(row, nullptr) << e << " in " << area.episodeId();
            EXPECT_GT(row->data().life(), 0);
            EXPECT_NE(row->data().weakPoint(), DamageType::Invalid);
        }
        for (const std::string& stageId : ep->stageIds()) {
            const auto* stage = ep->GetStageData(stageId);
            ASSERT_NE(stage, nullptr);
            for (const auto& c : stage->challenges()) {
                // rfind with start position 0 can only match at the very beginning, so this is a
                // prefix test. The slash belongs to the prefix: for stage zub_release_01, an id
                // beginning with zub_release_010/ does not pass.
                EXPECT_EQ(c.challengeId().rfind(stageId + "/", 0), 0u) << c.challengeId();
                EXPECT_NE(ep->GetChallengeData(c.challengeId()), nullptr);
                // A challenge may have no present, and its present id is then not looked up.
                if (c.hasPresent()) {
                    EXPECT_TRUE(_presents->ContainsPresent(c.presentId())) << c.challengeId();
                }
                EXPECT_NE(c.ToChallengeText(), "");
            }
            // Both kinds of dependency are resolved in the same episode, so a stage cannot wait
            // for one that belongs to another episode.
            for (const auto& dep : stage->dependencyClearStages()) EXPECT_TRUE(ep->ContainsStage(dep)) << dep;
            for (const auto& dep : stage->dependencyChallengeIds()) EXPECT_NE(ep->GetChallengeData(dep), nullptr);
        }
    }
}

// Holds the values the first-run screens count on: the four release stages, the level 1 figures,
// the first rank, the button slots and the starting items. Changing one of these in the data means
// changing this test too.
TEST_F(ShippedTablesTest, EventStagesFitTheTopMenu) {
    const MstEpisodeData* ep = Episode("episodeKIVRelease");
    ASSERT_NE(ep, nullptr);
    EXPECT_FALSE(ep->HasMetaStageData());
    using StageType = MstEpisodeData::StageData::Type;
    const char* ids[] = {"zub_release_01", "zub_release_02", "zub_release_03", "zub_release_04"};
    // Indexes 0 to 2 are the regular stages and index 3 is the street, so the order of ids
    // matters.
    for (int i = 0; i < 4; ++i) {
        const auto* s = ep->GetStageData(ids[i]);
        ASSERT_NE(s, nullptr) << ids[i];
        EXPECT_EQ(s->type(), i < 3 ? StageType::Normal : StageType::Street);
        EXPECT_TRUE(s->dependencyClearStages().empty());  // the top menu gates stage 4 itself
        for (const auto& c : s->challenges()) {
            // Regular stages run for about a minute.
            if (c.type() == ChallengeType::TimeAttack) {
                // Both limits are allowed: 45 and 90 pass, 44 and 91 fail. The loop covers the
                // street as well, should it have a time attack.
                EXPECT_TRUE(c.param() >= 45 && c.param() <= 90);
            }
        }
    }
    // The fit street's first Happy challenge is its quota, the later ones rise.
    std::vector<int> happy;
    // The stage is known to exist, because the loop above asserted it for the last id. Values are
    // collected in row order, which is the order the check below is about.
    for (const auto& c : ep->GetStageData("zub_release_04")->challenges()) {
        if (c.type() == ChallengeType::Happy) happy.push_back(c.param());
    }
    // A list of none or one counts as sorted, so without this the order check could pass while
    // testing nothing.
    ASSERT_GE(happy.size(), 2u);
    EXPECT_TRUE(std::is_sorted(happy.begin(), happy.end()));

    // Normal and Macho at level 1 differ visibly; no other button has level rows.
    ScriptableMasterButtonLevelParamDataBase levelSrc;
    const auto* levels = Load<MstButtonLevelParamData>(
        levelSrc, &ScriptableMasterButtonLevelParamDataBase::onCompleteQueryGetMstButtonLevelParamData,
        &ScriptableMasterButtonLevelParamDataBase::QueryGetMstButtonLevelParamData);
    ASSERT_NE(levels, nullptr);
    // Compares ids and order, so adding level rows for another button fails here on purpose.
    EXPECT_EQ(levels->itemIds(), (std::vector<std::string>{"change/normal", "change/macho"}));
    EXPECT_FALSE(levels->ExistData("change/dash"));
    const auto* n1 = levels->GetData("change/normal")->GetData(1);
    const auto* m1 = levels->GetData("change/macho")->GetData(1);
    ASSERT_TRUE(n1 && m1);
    // The trade-off between the two forms: macho has to hit harder and move more slowly. Only the
    // direction is fixed, so the rates can be tuned freely as long as neither comparison flips.
    EXPECT_GT(m1->powerRate, n1->powerRate);
    EXPECT_LT(m1->normalMoveSpdRate, n1->normalMoveSpdRate);

    ScriptableMasterPlayerGrowthDataBase growthSrc;
    const auto* growth = Load<MstPlayerGrowthData>(growthSrc,
                                                   &ScriptableMasterPlayerGrowthDataBase::onCompleteQueryGetMstPlayerGrowthData,
                                                   &ScriptableMasterPlayerGrowthDataBase::QueryGetMstPlayerGrowthData);
    ASSERT_NE(growth, nullptr);
    // Ranks count from 1, and the first has to need no experience, so a player with none already
    // has a rank.
    EXPECT_EQ(growth->GetData(1)->totalExp, 0);
    EXPECT_GT(growth->GetData(1)->life, 0);
    // The row found under the highest rank has to carry that rank itself, which shows that the
    // look-up and maxRank() count alike.
    EXPECT_EQ(growth->GetData(growth->maxRank())->rank, growth->maxRank());

    ScriptableMstButtonSlotDataBase slotSrc;
    const auto* slots = Load<MstButtonSlotData>(slotSrc, &ScriptableMstButtonSlotDataBase::onCompleteQueryGetMstButtonSlotData,
                                                &ScriptableMstButtonSlotDataBase::QueryGetMstButtonSlotData);
    ASSERT_NE(slots, nullptr);
    // Slots count from 0, so MaxNum is the first index out of range. It answers nullopt, which
    // cannot be mistaken for a level.
    EXPECT_EQ(slots->GetUnLockLevel(0), slots->unlockLevelInfo().front());
    EXPECT_EQ(slots->GetUnLockLevel(MstButtonSlotData::MaxNum), std::nullopt);

    // The first run owns both forms of the top menu and both currencies.
    ScriptableMstPlayerInitialDataBase initialSrc;
    const auto* initial = Load<MstUserInitialData>(initialSrc,
                                                   &ScriptableMstPlayerInitialDataBase::onCompleteQueryGetMstUserInitialData,
                                                   &ScriptableMstPlayerInitialDataBase::QueryGetMstUserInitialData);
    ASSERT_NE(initial, nullptr);
    // The starting items come as several lists. They are flattened into one set, since it does not
    // matter here which list an item is in.
    std::set<std::string> owned;
    for (const auto& list : initial->initialUserItemData().dictionaries) {
        for (const auto& a : list) owned.insert(a.itemId);
    }
    for (const char* id : {"change/normal", "change/macho", "resource/kanee", "resource/kedamaito"}) {
        EXPECT_TRUE(owned.contains(id)) << id;
    }
    // The equipped button is one of the ids required just above, so the player starts with a
    // button that is owned.
    EXPECT_EQ(initial->initialStatus().changeButton, "change/normal");
}

// The two calls have to give the same object, not an equal copy, and leave one cache entry. The
// count can be exact because the source is new for this test.
TEST_F(ShippedTablesTest, EpisodeSourceCachesAndRefusesUnknownIds) {
    const MstEpisodeData* a = Episode("episodeKIVDemo");
    const MstEpisodeData* b = Episode("episodeKIVDemo");
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(_episodeSrc.cachedCount(), 1);
    // The demo episode has meta stage data and the release episode has none, so the two shipped
    // assets cover both answers.
    EXPECT_TRUE(a->HasMetaStageData());

    engine::ScopedLogCapture log;
    // Asked directly, because Episode() passes on only the data and would hide whether the query
    // reported a failure or sent nothing.
    auto got = Ask<const MstEpisodeData*>(_episodeSrc.onCompleteQueryGetMstEpisodeData(),
                                          [&] { _episodeSrc.QueryGetMstEpisodeData("episode1"); });
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->result.isFailure());
    EXPECT_EQ(got->resultData, nullptr);
    EXPECT_TRUE(log.Contains("episode1"));
}

// ---------------------------------------------------------------- faults

TEST_F(ShippedTablesTest, MissingRowsAnswerNoneAndAreReported) {
    ScriptableMasterEnemyDataBase enemySrc;
    const auto* enemies = Load<MstEnemyData>(enemySrc, &ScriptableMasterEnemyDataBase::onCompleteQueryGetMstEnemyData,
                                             &ScriptableMasterEnemyDataBase::QueryGetMstEnemyData);
    ASSERT_NE(enemies, nullptr);
    // Starts after the enemy table is loaded, so the exact count at the end holds look-up misses
    // only.
    engine::ScopedLogCapture log;
    EXPECT_FALSE(enemies->ContainsEnemyEpisodeId("EP_owl", "episode1"));
    EXPECT_TRUE(log.lines().empty());  // testing first is silent
    // The same key as above, now fetched without testing first. The message has to name both
    // halves of the key, since either one could be the wrong part.
    EXPECT_EQ(enemies->GetData("EP_owl", "episode1"), nullptr);
    EXPECT_TRUE(log.Contains("EP_owl in episode1"));
    EXPECT_EQ(_items->GetData("change/none"), nullptr);
    EXPECT_EQ(_areas->GetData(99), nullptr);
    // The miss answers -1 here, not null, because the result is a number.
    EXPECT_EQ(_areas->GetAreaId("episode1"), -1);
    EXPECT_EQ(Episode("episodeKIVRelease")->GetStageData("zub_release_09"), nullptr);
    // One line each for the enemy, the item, area 99, the area of episode1 and the stage. A sixth
    // would mean that a miss was reported twice, or that loading the release episode logged
    // something.
    EXPECT_EQ(log.lines().size(), 5u);
}

// Base for tests that write their own broken assets. It points the asset root at a temporary
// folder, so the shipped files are neither read nor changed.
class CorruptMasterAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders have to exist before Write is called, because ofstream creates files but no
        // directories.
        std::filesystem::create_directories(_root.path() / "KIVDatabase" / "Episode");
        engine::Resources::SetAssetRoot(_root.path().string());
    }
    // The root is shared by the whole process, so it is put back for whatever test runs next. This
    // happens before _root is destroyed.
    void TearDown() override { engine::Resources::SetAssetRoot(test_support::GameAssetRoot()); }
    // Takes the asset name without its extension, the same form the log messages use. The stream
    // is a temporary, so the file is flushed and closed when the statement ends and a query right
    // after it reads the full text.
    void Write(const std::string& rel, const std::string& text) {
        std::ofstream(_root.path() / (rel + ".json")) << text;
    }
    engine::ScopedTempFolder _root{"pom-mst"};
};

// A broken asset has to end in an answer that reports failure and carries no data, not in silence
// or a half-filled table. The log has to say enough to find the file and the reason.
TEST_F(CorruptMasterAssetTest, AFaultyAssetIsNamedAndItsQueryFails) {
    struct Case {
        const char* text;
        const char* why;  // part of the message
    };
    // From coarse to fine: text that breaks off, a value of the wrong kind, a dictionary without
    // rows, and a row stored under key 1 that calls itself area 2. The last is valid JSON and
    // fails only on the rule that key and row agree.
    const Case cases[] = {
        {"{ \"areaDict\": [ {\"key\": 1, \"value\": ", "parse"},
        {"{ \"areaDict\": 5 }", "areaDict"},
        {"{ \"areaDict\": [] }", "areaDict is empty"},
        {"{ \"areaDict\": [{\"key\": 1, \"value\": {\"_areaId\": 2, \"_episodeId\": \"e\"}}] }", "names area 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases write the same asset name, so a resource kept from the case before has to be
        // dropped or the new text might not be read.
        engine::Resources::ClearCache();
        Write("KIVDatabase/MstAreaData", c.text);
        // New for each pass, so a message from an earlier case cannot satisfy the checks of this
        // one. The source below is new for the same reason.
        engine::ScopedLogCapture log;
        ScriptableMasterAreaDataBase source;
        auto got = Ask<const MstAreaData*>(source.onCompleteQueryGetMstAreaData(), [&] { source.QueryGetMstAreaData(); });
        ASSERT_TRUE(got.has_value());
        EXPECT_TRUE(got->result.isFailure());
        EXPECT_EQ(got->resultData, nullptr);
        // Three separate facts are required in the log: which asset, what is wrong with it, and
        // which source asked for it.
        EXPECT_TRUE(log.Contains("KIVDatabase/MstAreaData"));
        EXPECT_TRUE(log.Contains(c.why));
        EXPECT_TRUE(log.Contains("ScriptableMasterAreaDataBase"));
    }

    // A missing asset, and a growth preset repeated across two assets.
    engine::Resources::ClearCache();
    engine::ScopedLogCapture log;
    // Only the area asset has been written to the folder so far, so this query finds no file at
    // all.
    ScriptableMasterEnemyDataBase enemies;
    auto got = Ask<const MstEnemyData*>(enemies.onCompleteQueryGetMstEnemyData(), [&] { enemies.QueryGetMstEnemyData(); });
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->result.isFailure());
    EXPECT_TRUE(log.Contains("KIVDatabase/MstEnemyData"));

    // The text is sound by itself. The fault appears only when the three assets are put together,
    // because each of them claims preset type 0.
    const char* preset = R"({"type": 0, "datas": [{"curLevel": 1, "requiredKanne": 10, "requiredButtonNum": 1}]})";
    Write("KIVDatabase/MstButtonGrowthData_N", preset);
    Write("KIVDatabase/MstButtonGrowthData_R", preset);
    Write("KIVDatabase/MstButtonGrowthData_SR", preset);
    ScriptableMasterButtonGrowthDataBase growth;
    auto g = Ask<const MstButtonGrowthData*>(growth.onCompleteQueryGetMstButtonGrowthData(),
                                             [&] { growth.QueryGetMstButtonGrowthData(); });
    ASSERT_TRUE(g.has_value());
    EXPECT_TRUE(g->result.isFailure());
    // The R asset has to be named because it is the first to repeat a type that N already holds.
    // Naming N would send the reader to the wrong file.
    EXPECT_TRUE(log.Contains("KIVDatabase/MstButtonGrowthData_R"));
}

}  // namespace
