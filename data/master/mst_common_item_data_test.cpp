// Conversions between item ids, button kinds, display names and forms; the
// small records built from assets (first-run data, lotteries, challenges).
#include <gtest/gtest.h>

#include "data/master/button_symbol.h"
#include "data/master/lottery_data.h"
#include "data/master/mst_common_item_data.h"
#include "data/master/mst_episode_data.h"
#include "data/master/mst_lottery_data.h"
#include "data/master/mst_user_initial_data.h"
#include "engine/core/log.h"

namespace {

using M = MstCommonItemData;
using ButtonType = M::ButtonType;

// Checks the item conversions in both directions and at their edges, then the challenge texts, the
// first-run data and the lotteries built from small in-code tables. This first test walks each
// kind value from 0 to 32 through id, category, name and form, and gathers ids and names in sets
// to prove them distinct. Tests that provoke failed lookups hold a ScopedLogCapture, and two of
// them also inspect what it caught.
TEST(ButtonConversionTest, AllKindsRoundTrip) {
    std::set<std::string> ids, names;
    for (int v = 0; v < M::ButtonTypeCount; ++v) {
        auto kind = static_cast<ButtonType>(v);
        std::string id = M::ToItemId(kind);
        // Adds the id to failure messages from this pass of the loop.
        SCOPED_TRACE(id);
        EXPECT_EQ(M::ToButtonId(kind), id);
        // Fatal, unlike the EXPECT lines, because the remaining checks mean little for an id that
        // is no button.
        ASSERT_TRUE(M::CanConvertToButtonType(id));
        EXPECT_EQ(M::ToButtonType(id), kind);
        // "support/boochange" holds "change": the substring rule makes it Change.
        auto category = v <= 12 || id == M::ButtonID_BooChange ? M::Category::Change : M::Category::Support;
        EXPECT_EQ(M::ToCategory(id), category);
        std::string name = M::ToButtonName(kind);
        // ToButtonName signals a missing kind only by this text, so a gap in the names would
        // otherwise go unnoticed.
        EXPECT_NE(name, M::ErrorText);
        ids.insert(id);
        names.insert(name);
        // The first 13 kinds share their values with the forms, so the same v can be cast to
        // either enum.
        if (v <= 12) {
            auto form = static_cast<PlayerType>(v);
            EXPECT_EQ(M::ToPlayerType(id), form);
            EXPECT_EQ(M::ToButtonId(form), id);
            EXPECT_EQ(M::ToButtonName(form), name);
        } else {
            // Support ids have no form and take the fallback.
            EXPECT_EQ(M::ToPlayerType(id), PlayerType::Normal);
        }
    }
    // Sets drop duplicates, so a size of 33 means no two kinds share an id; the next line does the
    // same for names.
    EXPECT_EQ(ids.size(), 33u);
    EXPECT_EQ(names.size(), 33u);
    // Guards against surplus ids, which the loop over the kinds would never visit.
    EXPECT_EQ(ButtonSymbol::ButtonTypeDict().size(), 33u);
}

// The number decides, not the member name: Change_Bakuhatsu is 6 and maps to "change/biribiri".
// PlayerType::Bakuhatsu does pair with "change/bakuhatsu", so kinds and forms must be matched by
// value.
TEST(ButtonConversionTest, MisnamedMembersFollowTheirValues) {
    EXPECT_EQ(M::ToItemId(ButtonType::Change_Makoto), "change/normal");
    EXPECT_EQ(M::ToItemId(ButtonType::Change_Bakuhatsu), "change/biribiri");
    EXPECT_EQ(M::ToButtonName(static_cast<ButtonType>(6)), "ビリビリ");
    EXPECT_EQ(M::ToItemId(ButtonType::Change_Biribiri), "change/bakuhatsu");
    EXPECT_EQ(M::ToPlayerType("change/bakuhatsu"), PlayerType::Bakuhatsu);
    EXPECT_EQ(M::ToButtonId(PlayerType::Bakuhatsu), "change/bakuhatsu");
    EXPECT_EQ(M::ToPlayerType("change/manpuku"), PlayerType::Slow);
}

TEST(ButtonConversionTest, OutOfTableValues) {
    engine::ScopedLogCapture log;
    // One below the range, the first value past the last kind, and one far outside.
    for (int v : {-1, 33, 100}) {
        auto kind = static_cast<ButtonType>(v);
        EXPECT_EQ(M::ToButtonName(kind), M::ErrorText);
        EXPECT_EQ(M::ToButtonId(kind), M::ErrorText);
        EXPECT_EQ(M::ToItemId(kind), "");
    }
    // Forms end at 12, so 13 is the first without an id. The fallback is a usable id here, not
    // ErrorText.
    for (int v : {-1, 13}) EXPECT_EQ(M::ToButtonId(static_cast<PlayerType>(v)), "change/normal");
    EXPECT_EQ(M::ToButtonType("resource/kanee"), std::nullopt);
    EXPECT_FALSE(M::CanConvertToButtonType("resource/kanee"));
    EXPECT_TRUE(M::CanConvertToButtonType("support/reserve01"));
    EXPECT_FALSE(M::CanConvertToButtonType("support/morimori"));  // declared, in no table
    EXPECT_EQ(M::ToPlayerType(""), PlayerType::Normal);
    EXPECT_EQ(M::ToPlayerType("support/life"), PlayerType::Normal);
    // With no records loaded, the first call fails at the record and the second already at the
    // kind; both must give ErrorText.
    M empty;
    EXPECT_EQ(empty.ToButtonSkillName(ButtonType::Change_Macho), M::ErrorText);
    EXPECT_EQ(empty.ToButtonSkillName(static_cast<ButtonType>(40)), M::ErrorText);
}

TEST(ButtonConversionTest, CategoryIsASubstringTestInOrder) {
    EXPECT_EQ(M::ToCategory("resource/kanee"), M::Category::Resource);
    EXPECT_EQ(M::ToCategory("support/life"), M::Category::Support);
    // "exchange" contains "change", so the prefix before the slash plays no part.
    EXPECT_EQ(M::ToCategory("xx/exchange"), M::Category::Change);
    EXPECT_EQ(M::ToCategory("support/change"), M::Category::Change);
    EXPECT_EQ(M::ToCategory(""), M::Category::Resource);
    // The capital C defeats the case-sensitive search.
    EXPECT_EQ(M::ToCategory("Change/normal"), M::Category::Resource);
    EXPECT_EQ(M::ToCategory("support/boochange"), M::Category::Change);
}

TEST(ChallengeTextTest, TextsAndStarChallenges) {
    using C = MstEpisodeData::ChallengeData;
    EXPECT_EQ(C("s/t", C::Type::TimeAttack, 90).ToChallengeText(), "90 秒以内にゴールする");
    EXPECT_EQ(C("s/h", C::Type::Happy, 1500).ToChallengeText(), "ステージスコア 1500 以上でクリアする");
    // EpisodeStar is a declared type yet gets the same unknown-challenge text as the undeclared
    // value 14 below.
    EXPECT_EQ(C("s/e", C::Type::EpisodeStar, 3).ToChallengeText(), "不明なチャレンジ");
    EXPECT_EQ(C("s/x", static_cast<C::Type>(14), 3).ToChallengeText(), "不明なチャレンジ");
    EXPECT_EQ(C::ToChallengeText(C("s/c", C::Type::Clear, 0)), "ステージクリア");
    // Of the values 0 to 13, only 6 and 7 must not count as star challenges.
    for (int v = 0; v <= 13; ++v) {
        C c("s/v", static_cast<C::Type>(v), 1);
        EXPECT_EQ(c.isStarChallenge(), v != 6 && v != 7) << v;
    }
    // The present is the optional fourth argument; leaving it out means there is none.
    EXPECT_FALSE(C("s/c", C::Type::Clear, 0).hasPresent());
    EXPECT_TRUE(C("s/c", C::Type::Clear, 0, "present/kanee_100").hasPresent());
}

// Each row lands in the list of its category, and the two button rows also get a growth entry at
// level 1. The amount does not affect that level: "support/life" has amount 2 and still starts at
// 1. The resource row gets no growth entry.
TEST(UserInitialDataTest, RowsSplitByCategoryWithLevelOneButtons) {
    auto data = MstUserInitialData::FromAsset({{"change/normal", 1}, {"support/life", 2}, {"resource/kanee", 100}},
                                              ButtonType::Change_Makoto);
    const auto& items = data.initialUserItemData();
    ASSERT_EQ(items.Get(M::Category::Change).size(), 1u);
    ASSERT_EQ(items.Get(M::Category::Support).size(), 1u);
    ASSERT_EQ(items.Get(M::Category::Resource).size(), 1u);
    EXPECT_EQ(items.Get(M::Category::Support)[0].amount, 2);
    const auto& status = data.initialStatus();
    EXPECT_EQ(status.rank, 1);
    EXPECT_EQ(status.totalExp, 0);
    ASSERT_EQ(status.buttonGrowth.size(), 2u);
    EXPECT_EQ(status.buttonGrowth[0].itemId, "change/normal");
    EXPECT_EQ(status.buttonGrowth[1].itemId, "support/life");
    EXPECT_EQ(status.buttonGrowth[1].level, 1);
    EXPECT_EQ(status.changeButton, "change/normal");
    // Unused support slots hold the text "null", not an empty string.
    EXPECT_EQ(status.supportButtons, std::vector<std::string>(4, "null"));
    EXPECT_EQ(data.initialTreasureSlotNum(), 4);

    engine::ScopedLogCapture log;
    // For a repeated id the first row wins: the amount stays 1, not 5, and the log names the id.
    auto twice = MstUserInitialData::FromAsset({{"resource/kanee", 1}, {"resource/kanee", 5}}, ButtonType::Change_Macho);
    ASSERT_EQ(twice.initialUserItemData().Get(M::Category::Resource).size(), 1u);
    EXPECT_EQ(twice.initialUserItemData().Get(M::Category::Resource)[0].amount, 1);
    // The worn button comes from the second argument, even though no row here grants it.
    EXPECT_EQ(twice.initialStatus().changeButton, "change/macho");
    EXPECT_TRUE(log.Contains("resource/kanee"));
}

TEST(LotteryTest, DrawsFollowTheShuffleAndTheFallback) {
    // A fixed seed makes the draws repeat from run to run.
    engine::Random random(7);
    LotteryData single({LotteryData::Item("support/life", 1, 0)});
    // A lone prize wins even though its last number is 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(single.Draw(random)->itemId(), "support/life");

    // All zero: the first prize after the shuffle wins, and the shuffle stays.
    LotteryData zeros({{"a", 1, 0}, {"b", 1, 0}, {"c", 1, 0}, {"d", 1, 0}});
    std::set<std::string> winners;
    for (int i = 0; i < 40; ++i) {
        const auto* w = zeros.Draw(random);
        // Compares addresses, so the winner must be the very element now at the front of the
        // stored list, not an equal copy.
        EXPECT_EQ(w, &zeros.items().front());
        winners.insert(w->itemId());
    }
    // More than one winner in 40 draws shows that the order really changes.
    EXPECT_GT(winners.size(), 1u);

    LotteryData::CategoryDatas rows;
    // Three categories with one prize each leave nothing to chance, so the results can be checked
    // by position.
    rows.categoryData = {{{{"a", 1, 100}}}, {{{"b", 2, 100}}}, {{{"c", 3, 100}}}};
    MstLotteryData::AssetDictionary dict;
    dict.Add("otakara", rows);
    MstLotteryData table(dict);
    LotteryDataSet* set = table.GetLotteryDataSet("otakara");
    ASSERT_NE(set, nullptr);
    auto drawn = set->Draw(random);
    // Fatal, because the lines below index into the result.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].itemId(), "a");
    EXPECT_EQ(drawn[2].amount(), 3);

    // Opened only now, so the count below covers just the unknown key and the empty lottery, one
    // line each.
    engine::ScopedLogCapture log;
    EXPECT_EQ(table.GetLotteryDataSet("kanee"), nullptr);
    EXPECT_EQ(LotteryData().Draw(random), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
