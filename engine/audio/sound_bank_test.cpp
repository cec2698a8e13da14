/*
 * These tests feed JSON text to SoundBankData::Parse and check both outcomes: one full manifest
 * whose parsed fields and defaults are compared one by one, and a table of broken manifests
 * matched against the error message each should give. The table runs through one parameterized
 * test, so a new failure needs only a new row. A last test covers LoadFile on a path that cannot
 * be opened and Parse without an error string.
 */
#include "engine/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The manifest mixes fields that are given with fields that are left out, so one parse shows both
// that values are read and which defaults fill the gaps.
TEST(SoundBankData, ParsesFullManifestWithDefaults) {
    std::string error;
    auto bank = SoundBankData::Parse(R"({
      "bank": "Stage_Common", "stopFade": 0.25,
      "categories": [
        {"name": "SE", "volume": 0.5, "maxVoices": 4, "items": [
          {"name": "SE_GMK_Coin", "clip": {"path": "se/coin.wav", "length": 0.4}},
          {"name": "SE_GMK_Fire_Idling", "loop": true, "volume": 0.8, "pitch": 1.5, "delay": 0.1,
           "stopFade": 1, "select": "sequence",
           "subItems": [{"clip": {"path": "a.wav", "length": 1}, "weight": 2, "volume": 0.5, "pitch": 2},
                        {}]},
          {"name": "SE_Silent"}
        ]},
        {"name": "BGM", "items": []}
      ]})",
                                     &error);
    // ASSERT rather than EXPECT, because the lines below dereference bank and would crash after a
    // failed parse.
    ASSERT_TRUE(bank) << error;
    EXPECT_EQ(bank->name(), "Stage_Common");
    EXPECT_FLOAT_EQ(bank->stopFade(), 0.25f);
    ASSERT_EQ(bank->categories().size(), 2u);
    // The count runs over the whole bank: three items in SE plus none in the empty BGM category.
    EXPECT_EQ(bank->itemCount(), 3u);

    const SoundCategory& se = bank->categories()[0];
    EXPECT_FLOAT_EQ(se.volume, 0.5f);
    EXPECT_EQ(se.maxVoices, 4);
    // BGM gives neither maxVoices nor volume, so these two lines pin the category defaults of 0
    // and 1.
    EXPECT_EQ(bank->categories()[1].maxVoices, 0);
    EXPECT_FLOAT_EQ(bank->categories()[1].volume, 1.0f);

    auto coin = bank->Find("SE_GMK_Coin");
    ASSERT_TRUE(coin);
    // Compares addresses, not contents: Find must point at the category stored inside the bank,
    // not at a copy.
    EXPECT_EQ(coin.category, &se);
    EXPECT_FALSE(coin.item->loop);
    EXPECT_FLOAT_EQ(coin.item->stopFade, 0.25f);  // the bank's default
    EXPECT_EQ(coin.item->select, SoundSelect::Random);
    // An item with a plain clip and no subItems is stored as a single sub-item holding that clip,
    // so code that plays items can go through subItems in both forms.
    ASSERT_EQ(coin.item->subItems.size(), 1u);
    ASSERT_TRUE(coin.item->subItems[0].clip);
    EXPECT_EQ(coin.item->subItems[0].clip->path, "se/coin.wav");
    EXPECT_FLOAT_EQ(coin.item->subItems[0].clip->length, 0.4f);

    const SoundItem& fire = *bank->Find("SE_GMK_Fire_Idling").item;
    EXPECT_TRUE(fire.loop);
    EXPECT_FLOAT_EQ(fire.volume, 0.8f);
    EXPECT_FLOAT_EQ(fire.pitch, 1.5f);
    EXPECT_FLOAT_EQ(fire.delay, 0.1f);
    // The item's own stopFade of 1 wins over the bank's 0.25, which the coin item above inherits.
    EXPECT_FLOAT_EQ(fire.stopFade, 1.0f);
    EXPECT_EQ(fire.select, SoundSelect::Sequence);
    ASSERT_EQ(fire.subItems.size(), 2u);
    EXPECT_FLOAT_EQ(fire.subItems[0].weight, 2.0f);
    EXPECT_FLOAT_EQ(fire.subItems[0].pitch, 2.0f);
    // The second sub-item is written as {}: it is accepted, has no clip and takes the default
    // weight of 1.
    EXPECT_FALSE(fire.subItems[1].clip);
    EXPECT_FLOAT_EQ(fire.subItems[1].weight, 1.0f);

    // An item with neither clip nor subItems is valid and can be found; it just has nothing to
    // choose from.
    EXPECT_TRUE(bank->Find("SE_Silent").item->subItems.empty());
    EXPECT_FALSE(bank->Find("SE_Nope"));
    EXPECT_FALSE(bank->Find(""));
}

// One row of the table: a manifest that must be rejected and the text its error must contain.
struct BadCase {
    const char* json;
    const char* error;  // expected as a substring of the message
};

class SoundBankBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(SoundBankBad, ReportsTheField) {
    std::string error;
    EXPECT_FALSE(SoundBankData::Parse(GetParam().json, &error));
    // A substring match lets rows leave out the start of the path or the end of the message. A row
    // with "items[0].pitch: expected a number > 0" also matches when the message begins with
    // "categories[0].".
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << "got: " << error;
}

// Wraps item text in the smallest valid bank by joining adjacent string literals, so that only the
// item can be at fault. ITEM(R"({"loop":true})") becomes
// {"bank":"B","categories":[{"name":"SE","items":[{"loop":true}]}]}. The body may hold several
// items separated by commas, as the duplicate row does.
#define ITEM(body) R"({"bank":"B","categories":[{"name":"SE","items":[)" body "]}]}"

// Rows go from the document inwards: bank, category, item, clip and sub-item. Indexes in the
// expected paths count from 0, so the bad weight in the second sub-item is reported at
// subItems[1].
INSTANTIATE_TEST_SUITE_P(
    Table, SoundBankBad,
    ::testing::Values(
        BadCase{"{ not json", "document: not valid JSON"},
        BadCase{"[]", "document: expected an object"},
        BadCase{R"({"categories":[]})", "bank: missing"},
        BadCase{R"({"bank":"","categories":[]})", "bank: expected a non-empty string"},
        BadCase{R"({"bank":"B"})", "categories: missing"},
        BadCase{R"({"bank":"B","categories":{}})", "categories: expected an array"},
        BadCase{R"({"bank":"B","categories":[],"extra":1})", "extra: unknown field"},
        BadCase{R"({"bank":"B","stopFade":-1,"categories":[]})", "stopFade: expected a number >= 0"},
        BadCase{R"({"bank":"B","categories":[{"items":[]}]})", "categories[0].name: missing"},
        BadCase{R"({"bank":"B","categories":[{"name":"SE"}]})", "categories[0].items: missing"},
        BadCase{R"({"bank":"B","categories":[{"name":"SE","maxVoices":1.5,"items":[]}]})",
                "categories[0].maxVoices: expected an integer >= 0"},
        BadCase{R"({"bank":"B","categories":[{"name":"SE","volume":"loud","items":[]}]})",
                "categories[0].volume: expected a number"},
        BadCase{ITEM(R"({"loop":true})"), "categories[0].items[0].name: missing"},
        BadCase{ITEM(R"({"name":"None"})"), "items[0].name: \"None\" is reserved"},
        BadCase{ITEM(R"({"name":"A","lop":true})"), "items[0].lop: unknown field"},
        BadCase{ITEM(R"({"name":"A","loop":1})"), "items[0].loop: expected true or false"},
        BadCase{ITEM(R"({"name":"A","pitch":0})"), "items[0].pitch: expected a number > 0"},
        BadCase{ITEM(R"({"name":"A","delay":-0.5})"), "items[0].delay: expected a number >= 0"},
        BadCase{ITEM(R"({"name":"A","select":"shuffle"})"), "items[0].select: expected \"random\""},
        BadCase{ITEM(R"({"name":"A","subItems":{}})"), "items[0].subItems: expected an array"},
        BadCase{ITEM(R"({"name":"A","clip":{"length":1}})"), "items[0].clip.path: missing"},
        BadCase{ITEM(R"({"name":"A","clip":{"path":"a.wav"}})"), "items[0].clip.length: missing"},
        BadCase{ITEM(R"({"name":"A","clip":{"path":"a.wav","length":0}})"),
                "items[0].clip.length: expected a number > 0"},
        BadCase{ITEM(R"({"name":"A","clip":{"path":"a","length":1},"subItems":[]})"),
                "items[0].clip: give either clip or subItems"},
        BadCase{ITEM(R"({"name":"A","subItems":[{},{"weight":0}]})"),
                "items[0].subItems[1].weight: expected a number > 0"},
        BadCase{ITEM(R"({"name":"A","subItems":[{"clip":"a.wav"}]})"),
                "items[0].subItems[0].clip: expected an object"},
        BadCase{ITEM(R"({"name":"A"},{"name":"A"})"), "categories[0].items[1].name: duplicate sound id \"A\""}));

#undef ITEM

// The whole message is compared here, unlike in the table, so the path prefix and the wording are
// both fixed.
TEST(SoundBankData, LoadFileReportsPath) {
    std::string error;
    EXPECT_FALSE(SoundBankData::LoadFile("/nonexistent/bank.json", &error));
    EXPECT_EQ(error, "/nonexistent/bank.json: cannot open");
    EXPECT_FALSE(SoundBankData::Parse("{}"));  // no error sink: still just fails
}

}  // namespace
}  // namespace engine
