/*
 * Turns spreadsheet ranges into the game's master tables. A Query method names its ranges and a
 * build function and hands both to Run, which subscribes to the requests together and waits until
 * they are all answered. Answer parses the bodies in request order, calls the build function and
 * publishes either the new table or a failure. The steps of a build share one error text: the
 * first fault written to it stops the row loops, and the half-built table is dropped. A build
 * function that returns null must have set that text.
 */
#include "dev_data/spread_sheet_loaders.h"

#include <map>
#include <set>

#include "data/master/button_symbol.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/rx/combine.h"

namespace {

using Requests = std::vector<SheetRequest>;
using Values = std::vector<SpreadSheetValues>;

// Visits every row of an answer with its sheet row number; stops at the first fault.
template <class F>
bool ForEachRow(const SheetRequest& r, const SpreadSheetValues& v, std::string& error, F&& fn) {
    // Row i of the answer is sheet row first + i: for "A2:G100" the fourth row, i = 3, is reported
    // as row 5.
    const int first = FirstRowOf(r.range);
    // The loop ends once error is filled, so each row starts with it empty and row.failed() inside
    // fn speaks of that row alone. With an error already set on entry no row is visited.
    for (std::size_t i = 0; i < v.values.size() && error.empty(); ++i) {
        SheetRow row(r, first + static_cast<int>(i), v.values[i], error);
        fn(row, static_cast<int>(i));
    }
    return error.empty();
}

// Stores `value` at index `number` − 1 of `out` (sized to the row count);
// numbers outside 1 … rows or repeated fail the row.
template <class T>
void StoreAt(SheetRow& row, std::vector<std::optional<T>>& out, std::int32_t number, const char* what, T value) {
    // A failed row holds zeros for the numbers it could not read. Going on would judge such a zero
    // as a number, so the row is left out and the fault already recorded stands.
    if (row.failed()) return;
    // Three rows numbered 2, 3, 1 land at indices 1, 2, 0; with 1, 2, 4 the last is refused,
    // because out has three places. Since n rows must bring n different numbers from 1 to n, a
    // pass without a fault leaves no gap in out.
    if (number < 1 || number > static_cast<std::int32_t>(out.size())) {
        row.Fail(std::string(what) + " " + std::to_string(number) + " lies outside 1 … " + std::to_string(out.size()));
    } else if (out[static_cast<std::size_t>(number - 1)]) {
        row.Fail(std::string(what) + " " + std::to_string(number) + " repeats");
    } else {
        out[static_cast<std::size_t>(number - 1)] = std::move(value);
    }
}

// Takes each value out of its optional without a check, so it may run only after the rows were
// stored without a fault; StoreAt's rules then guarantee that each place is filled. No rows give
// an empty vector.
template <class T>
std::vector<T> Unwrap(std::vector<std::optional<T>> rows) {
    std::vector<T> out;
    for (auto& r : rows) out.push_back(std::move(*r));
    return out;
}

// A record built through its serialised form (the fields are private).
template <class T>
bool FromFields(const engine::Json& j, T& out, std::string& error) {
    // The error text set here does not say where the fault lies. Callers pass it to row.Fail,
    // which puts the document, sheet and row number in front.
    engine::SerializationContext ctx;
    return engine::ReadValue(ctx, j, out, error);
}

// The match is exact, so "Boss" is not "boss". On false the fault is already recorded and out is
// untouched, so a caller only has to leave the row.
template <class E>
bool Lookup(SheetRow& row, int cell, const std::map<std::string, E>& words, E& out, const char* what) {
    const std::string t = row.Text(cell);
    if (row.failed()) return false;
    auto it = words.find(t);
    if (it == words.end()) {
        row.Fail("unknown " + std::string(what) + " '" + t + "'");
        return false;
    }
    out = it->second;
    return true;
}

// Comma-separated ids; "null" is an empty list. Blanks around ids are dropped.
std::vector<std::string> SplitList(const std::string& cell) {
    std::vector<std::string> out;
    // Only a cell that is exactly "null" counts as the empty-list word. An empty cell also gives
    // an empty list, through the loop below.
    if (cell == "null") return out;
    std::size_t start = 0;
    // For "a, b" the first part is "a", the next start is 2, and " b" is trimmed to "b"; the start
    // then becomes 5, past the size of 4, and the loop ends. Parts that are empty or blank are
    // skipped, so "a,,b" gives two ids.
    while (start <= cell.size()) {
        std::size_t end = cell.find(',', start);
        if (end == std::string::npos) end = cell.size();
        std::string part = cell.substr(start, end - start);
        const auto b = part.find_first_not_of(' ');
        const auto e = part.find_last_not_of(' ');
        if (b != std::string::npos) out.push_back(part.substr(b, e - b + 1));
        start = end + 1;
    }
    return out;
}

}  // namespace

template <class Table, class Ptr>
void SpreadSheetLoader<Table, Ptr>::Run(const std::string& loader, std::vector<SheetRequest> requests, Build build) {
    // While a load is under way the call starts nothing, and its own requests and build function
    // are not used. The caller gets the result of the running load through the shared completion
    // stream.
    if (_isLoading) {
        engine::Log::Dev("spreadsheet: " + loader + " is already loading; the query joins the pending answer");
        return;
    }
    // Raised before subscribing, because a request whose setting is missing is answered during
    // Subscribe, and Answer may then run before Run returns. Raised afterwards, the flag would
    // stay up and turn later queries away.
    _isLoading = true;
    _pending.Dispose();
    std::vector<engine::rx::Observable<SheetAnswer>> gets;
    for (const SheetRequest& r : requests) gets.push_back(_sheet.RequestGet(r));
    // Zip gathers one answer per request before anything is handled, so a table is never built
    // from part of its sheets. The name, the requests and the build function are captured by value
    // because the answers usually come after Run has returned.
    _pending =
        engine::rx::Zip(std::move(gets))
            .First()
            .Subscribe([this, loader, requests, build = std::move(build)](const std::vector<SheetAnswer>& answers) {
                Answer(loader, requests, answers, build);
            });
}

template <class Table, class Ptr>
void SpreadSheetLoader<Table, Ptr>::Answer(const std::string& loader, const std::vector<SheetRequest>& requests,
                                           const std::vector<SheetAnswer>& answers, const Build& build) {
    // Lowered before anything is published, so a query made from a completion callback counts as a
    // new load and does not join the one that has just ended.
    _isLoading = false;
    std::string error;
    std::vector<SpreadSheetValues> values;
    for (const SheetAnswer& a : answers) {
        auto v = SpreadSheet::FromWebRequestAsyncOperation(a, error);
        // The first bad answer ends the loop with error set, which skips the build. A build
        // function therefore sees one entry in values for each request, in the same order, and may
        // index both with the same number.
        if (!v) break;
        values.push_back(std::move(*v));
    }
    std::unique_ptr<Table> table;
    if (error.empty()) table = build(requests, values, error);
    if (!table) {
        engine::Log::Dev("spreadsheet: " + loader + " failed: " + error);
        // The published failure carries no text, so the log line above is where the reason can be
        // read. The table of an earlier successful load stays in place.
        _onComplete.Publish(Result::Failure());
        return;
    }
    // _table owns the table and subscribers get a borrowed pointer. The next successful load
    // destroys the former table here, so a pointer from an earlier result must not be used after
    // that.
    _table = std::move(table);
    _onComplete.Publish(Result::Success(_table.get()));
}

// ---------------------------------------------------------------- slots

void SpreadSheetMstButtonSlotData::QueryGetMstButtonSlotData() {
    _loader.Run("SpreadSheetMstButtonSlotData", {{SpreadSheetSettings::Growth, "slot", "B2:B5"}},
                [](const Requests& r, const Values& v, std::string& error) -> std::unique_ptr<MstButtonSlotData> {
                    std::vector<std::int32_t> ranks;
                    // The range starts at column B, so cell 0 is that column. Ranks are kept in
                    // sheet order, four at the most, and an answer without rows gives an empty
                    // list, not a failure.
                    if (!ForEachRow(r[0], v[0], error, [&](SheetRow& row, int) { ranks.push_back(row.Int(0)); })) {
                        return nullptr;
                    }
                    return std::make_unique<MstButtonSlotData>(std::move(ranks));
                });
}

// ---------------------------------------------------------------- player growth

void SpreadSheetMstPlayerGrowthDataBase::QueryGetMstPlayerGrowthData() {
    _loader.Run("SpreadSheetMstPlayerGrowthDataBase", {{SpreadSheetSettings::Growth, "Growth", "A2:G100"}},
                [](const Requests& r, const Values& v, std::string& error) -> std::unique_ptr<MstPlayerGrowthData> {
                    // Sized from the rows that came back, not from the range. If 30 of the 99 rows
                    // asked for are filled, there are 30 places, and a rank of 31 is refused.
                    std::vector<std::optional<MstPlayerGrowthData::Data>> rows(v[0].values.size());
                    ForEachRow(r[0], v[0], error, [&](SheetRow& row, int) {
                        // Braced values are read from left to right, so with several bad cells the
                        // leftmost is the one reported. The range reaches column G, but only the
                        // first three cells are used.
                        MstPlayerGrowthData::Data d{row.Int(0), row.Int(1), row.Int(2)};
                        StoreAt(row, rows, d.rank, "rank", d);
                    });
                    // Has to stand before Unwrap: after a fault some places may still be empty.
                    // The result of ForEachRow is not needed, as error says the same.
                    if (!error.empty()) return nullptr;
                    return std::make_unique<MstPlayerGrowthData>(Unwrap(std::move(rows)));
                });
}

// ---------------------------------------------------------------- common items

// Rows: id, name, flavour text (and, on "Change" and "Support", nothing more:
// the skill name stays empty). The category is the sheet's ("Consumption"
// items are resources); the kind is the id's when it names a button.
void SpreadSheetMstCommonItemDataBase::QueryGetMstCommonItemData() {
    const std::string& doc = SpreadSheetSettings::Items;
    _loader.Run("SpreadSheetMstCommonItemDataBase",
                {{doc, "Change", "A2:C20"},
                 {doc, "Support", "A2:C20"},
                 {doc, "Resource", "A2:C20"},
                 {doc, "Consumption", "A2:C20"}},
                [](const Requests& r, const Values& v, std::string& error) -> std::unique_ptr<MstCommonItemData> {
                    using C = MstCommonItemData::Category;
                    // Indexed by s, so the order must follow the four requests above; the third
                    // and fourth sheets share one category.
                    const C categories[] = {C::Change, C::Support, C::Resource, C::Resource};
                    MstCommonItemData::Dictionary dict;
                    for (std::size_t s = 0; s < r.size() && error.empty(); ++s) {
                        ForEachRow(r[s], v[s], error, [&](SheetRow& row, int) {
                            const std::string id = row.Text(0);
                            // An id that names no button still needs a number for _type and gets
                            // that of Change_Makoto. The value therefore tells something only for
                            // ids that ToButtonType recognises.
                            engine::Json j{{"_category", static_cast<int>(categories[s])},
                                           {"_id", id},
                                           {"_type", static_cast<int>(MstCommonItemData::ToButtonType(id).value_or(
                                                         MstCommonItemData::ButtonType::Change_Makoto))},
                                           {"_name", row.Text(1)},
                                           {"_flavorText", row.Text(2)},
                                           {"_skillName", ""}};
                            // The cells were read while j was being filled, and a missing one left
                            // an empty text there, so the row has to be dropped before j is used.
                            if (row.failed()) return;
                            // Only s = 0 and s = 1 are checked: an id on "Change" must map to
                            // Change and one on "Support" to Support. On the other two sheets the
                            // sheet alone decides the category.
                            if (MstCommonItemData::ToCategory(id) != categories[s] && s < 2) {
                                row.Fail("the id '" + id + "' does not belong to this sheet");
                                return;
                            }
                            MstCommonItemData::Data d;
                            std::string why;
                            if (!FromFields(j, d, why)) return row.Fail(why);
                            // One dictionary takes the rows of all four sheets, so an id that
                            // appears on two different sheets fails as well.
                            if (!dict.Add(id, d)) row.Fail("the id '" + id + "' repeats");
                        });
                    }
                    if (!error.empty()) return nullptr;
                    return std::make_unique<MstCommonItemData>(std::move(dict));
                });
}

// ---------------------------------------------------------------- button items

void SpreadSheetMstButtonItemDataBase::QueryGetMstButtomItemData() {
    const std::string& doc = SpreadSheetSettings::Items;
    // These are the two button sheets the common items also read, but with a range two columns
    // wider: cell 3 holds the preset and cell 4 the cap. Cells 1 and 2 are not read here.
    _loader.Run("SpreadSheetMstButtonItemDataBase", {{doc, "Change", "A2:E20"}, {doc, "Support", "A2:E20"}},
                [](const Requests& r, const Values& v, std::string& error) -> std::unique_ptr<MstButtonItemData> {
                    using T = MstButtonGrowthData::Preset::Type;
                    MstButtonItemData::Dictionary dict;
                    for (std::size_t s = 0; s < r.size() && error.empty(); ++s) {
                        ForEachRow(r[s], v[s], error, [&](SheetRow& row, int) {
                            const std::string id = row.Text(0);
                            // A word other than "R" or "SR" leaves Normal and is no fault. The row
                            // must still reach cell 4, because the cap has no default.
                            T preset = T::Normal;
                            if (row.Has(3)) {
                                const std::string& p = row.Text(3);
                                if (p == "R") preset = T::Rare;
                                if (p == "SR") preset = T::SuperRare;
                            }
                            const std::int32_t cap = row.Int(4);
                            if (row.failed()) return;
                            if (!dict.Add(id, MstButtonItemData::Data(id, preset, cap))) {
                                row.Fail("the id '" + id + "' repeats");
                            }
                        });
                    }
                    if (!error.empty()) return nullptr;
                    return std::make_unique<MstButtonItemData>(std::move(dict));
                });
}

// ---------------------------------------------------------------- button growth

void SpreadSheetMstButtonGrowthDataBase::QueryGetMstButtonGrowthData() {
    const std::string& doc = SpreadSheetSettings::ButtonGrowth;
    _loader.Run("SpreadSheetMstButtonGrowthDataBase",
                {{doc, "N", "A2:C110"}, {doc, "R", "A2:C110"}, {doc, "SR", "A2:C110"}},
                [](const Requests& r, const Values& v, std::string& error) -> std::unique_ptr<MstButtonGrowthData> {
                    using T = MstButtonGrowthData::Preset::Type;
                    // Pairs with the sheets "N", "R" and "SR" by index, so both lists must keep
                    // the same order.
                    const T types[] = {T::Normal, T::Rare, T::SuperRare};
                    auto table = std::make_unique<MstButtonGrowthData>();
                    for (std::size_t s = 0; s < r.size() && error.empty(); ++s) {
                        using Row = MstButtonGrowthData::Preset::LevelUpData;
                        // Made anew for each sheet, so the levels of each preset run from 1 to
                        // that sheet's own row count.
                        std::vector<std::optional<Row>> rows(v[s].values.size());
                        ForEachRow(r[s], v[s], error, [&](SheetRow& row, int) {
                            Row d{row.Int(0), row.Int(1), row.Int(2)};
                            StoreAt(row, rows, d.curLevel, "level", d);
                        });
                        // A sheet becomes a preset only when its rows are complete, as Unwrap
                        // requires. Presets of earlier sheets may already be in the table when a
                        // later sheet fails; the null return below drops them with it.
                        if (error.empty())
                            table->AddPreset(MstButtonGrowthData::Preset(types[s], Unwrap(std::move(rows))));
                    }
                    if (!error.empty()) return nullptr;
                    return table;
                });
}

// ---------------------------------------------------------------- level parameters

void SpreadSheetMstButtonLevelParamDataBase::QueryGetMstButtonLevelParamData() {
    const std::string& doc = SpreadSheetSettings::LevelParam;
    // The position ties each sheet to the entry of kinds below: index 3, "マンプク", becomes
    // Change_Slow. A sheet added here needs its partner at the same place there, or kinds[s] would
    // read past the end.
    static const std::vector<std::string> sheets{"ノーマル", "マッチョ", "ダッシュ", "マンプク", "ボースイ",
                                                 "ゴーモー", "モリモリ", "ムキムキ", "アクセル", "ブレーキ"};
    Requests requests;
    for (const std::string& s : sheets) requests.push_back({doc, s, "A2:I110"});
    _loader.Run(
        "SpreadSheetMstButtonLevelParamDataBase", std::move(requests),
        [](const Requests& r, const Values& v, std::string& error) -> std::unique_ptr<MstButtonLevelParamData> {
            using B = MstCommonItemData::ButtonType;
            const B kinds[] = {B::Change_Makoto, B::Change_Macho, B::Change_Dash,   B::Change_Slow,   B::Change_Bousui,
                               B::Change_Goumou, B::Support_Life, B::Support_Power, B::Support_Accel, B::Support_Brake};
            auto table = std::make_unique<MstButtonLevelParamData>();
            for (std::size_t s = 0; s < r.size() && error.empty(); ++s) {
                using P = MstButtonLevelParamData::LevelParam;
                std::vector<std::optional<P>> rows(v[s].values.size());
                ForEachRow(r[s], v[s], error, [&](SheetRow& row, int) {
                    P p;
                    p.level = row.Int(0);
                    // The pointers stand in column order: cell 1, column B, goes to lifeRate and
                    // cell 8, column I, to specialActionRate. Changing the order here changes
                    // which column fills which rate.
                    float* rates[] = {&p.lifeRate,  &p.powerRate,         &p.defenceRate,     &p.happyRate,
                                      &p.kaneeRate, &p.normalMoveSpdRate, &p.jumpMoveSpdRate, &p.specialActionRate};
                    // After a bad cell the remaining Float calls return 0 and keep the first
                    // fault, and StoreAt then leaves the row out, so the loop needs no check of
                    // its own.
                    for (int c = 0; c < 8; ++c) *rates[c] = row.Float(c + 1);
                    StoreAt(row, rows, p.level, "level", p);
                });
                if (error.empty()) {
                    table->Add(
                        MstButtonLevelParamData::Data(MstCommonItemData::ToItemId(kinds[s]), Unwrap(std::move(rows))));
                }
            }
            if (!error.empty()) return nullptr;
            return table;
        });
}

// ---------------------------------------------------------------- episodes

void SpreadSheetMstEpisodeDataBase::QueryGetMstEpisodeData(const std::string& episodeId) {
    // An id other than "episode1" or "episode2" reads the Episode0 document, while the finished
    // table still carries the id as it was passed in.
    const std::string& doc = episodeId == "episode1"   ? SpreadSheetSettings::Episode1
                             : episodeId == "episode2" ? SpreadSheetSettings::Episode2
                                                       : SpreadSheetSettings::Episode0;
    _loader.Run("SpreadSheetMstEpisodeDataBase", {{doc, "mission", "A2:D40"}, {doc, "stage", "A2:G40"}},
                [episodeId](const Requests& r, const Values& v, std::string& error) -> std::unique_ptr<MstEpisodeData> {
                    using CT = MstEpisodeData::ChallengeData::Type;
                    using ST = MstEpisodeData::StageData::Type;
                    // A word that is not listed here fails the whole load, so a new mission type
                    // on the sheet needs its entry first.
                    static const std::map<std::string, CT> challengeTypes{
                        {"happy", CT::Happy},
                        {"timeAttack", CT::TimeAttack},
                        {"shotCombo", CT::ShotCombo},
                        {"noDamage", CT::NoDamage},
                        {"completeFit", CT::CompleteFit},
                        {"completeDown", CT::CompleteDown},
                        {"clear", CT::Clear},
                        {"episodeStar", CT::EpisodeStar},
                        {"completeTreasure", CT::CompleteTreasure},
                        {"completeOmiyage", CT::CompleteOmiyage},
                        {"numDown", CT::NumDown},
                        {"pickupKan", CT::PickupKan},
                        {"jumpCombo", CT::JumpCombo},
                        {"gyuuGoal", CT::GyuuGoal},
                    };
                    static const std::map<std::string, ST> stageTypes{
                        {"meta", ST::Meta}, {"normal", ST::Normal}, {"boss", ST::Boss}, {"street", ST::Street}};

                    MstEpisodeData::ChallengeDictionary challenges;
                    // Each challenge is kept twice: by id in challenges, and here as JSON, because
                    // a stage is built from its serialised form and carries its challenges inside
                    // it. The mission sheet must therefore be read before the stage sheet.
                    std::vector<engine::Json> challengeJson;
                    ForEachRow(r[0], v[0], error, [&](SheetRow& row, int) {
                        const std::string id = row.Text(0);
                        CT type{};
                        if (!Lookup(row, 1, challengeTypes, type, "mission type")) return;
                        const std::int32_t param = row.Int(2);
                        std::string present = row.Text(3);
                        if (row.failed()) return;
                        // "null" on the sheet stands for no present; it becomes an empty id so
                        // that the word itself is never stored as one.
                        if (present == "null") present.clear();
                        if (!challenges.Add(id, MstEpisodeData::ChallengeData(id, type, param, present))) {
                            return row.Fail("the challenge id '" + id + "' repeats");
                        }
                        challengeJson.push_back({{"_challengeId", id},
                                                 {"_type", static_cast<int>(type)},
                                                 {"_param", param},
                                                 {"_presentId", present}});
                    });
                    MstEpisodeData::StageDictionary stages;
                    if (error.empty()) {
                        ForEachRow(r[1], v[1], error, [&](SheetRow& row, int) {
                            const std::string id = row.Text(0);
                            ST type{};
                            if (!Lookup(row, 1, stageTypes, type, "stage type")) return;
                            // A missing cell comes back as empty text and so gives an empty list;
                            // the check for a failed row further down still rejects it.
                            const auto depStages = SplitList(row.Text(2));
                            const auto depChallenges = SplitList(row.Text(3));
                            const std::int32_t exp = row.Int(4);
                            const std::string treasure = row.Text(5);
                            const std::string title = row.Text(6);
                            if (row.failed()) return;
                            // Stays an empty array when no challenge id contains this stage's id,
                            // and the stage is accepted all the same.
                            engine::Json own = engine::Json::array();
                            for (const engine::Json& c : challengeJson) {
                                if (c["_challengeId"].get<std::string>().find(id) != std::string::npos)
                                    own.push_back(c);
                            }
                            engine::Json j{{"_stageId", id},
                                           {"_stageTitle", title},
                                           {"_type", static_cast<int>(type)},
                                           {"_experience", exp},
                                           {"_treasureId", treasure},
                                           {"_challenges", own},
                                           {"_dependencyClearStages", depStages},
                                           {"_dependencyChallengeIds", depChallenges}};
                            MstEpisodeData::StageData d;
                            std::string why;
                            if (!FromFields(j, d, why)) return row.Fail(why);
                            if (!stages.Add(id, d)) row.Fail("the stage id '" + id + "' repeats");
                        });
                    }
                    if (!error.empty()) return nullptr;
                    return std::make_unique<MstEpisodeData>(episodeId, std::move(stages), std::move(challenges));
                });
}

// ---------------------------------------------------------------- lottery

// Rows: category row number (1, 2, … in the order the draws are made), item
// id, amount, percentage; cell 4 is a note and is not read.
void SpreadSheetMstLotteryDataBase::QueryGetMstLotteryData() {
    const std::string& doc = SpreadSheetSettings::Lottery;
    _loader.Run("SpreadSheetMstLotteryDataBase",
                {{doc, "カネーガチャ", "A2:E100"}, {doc, "ケダマイトガチャ", "A2:E100"}, {doc, "おたから", "A2:E100"}},
                [](const Requests& r, const Values& v, std::string& error) -> std::unique_ptr<MstLotteryData> {
                    // Matched to the three sheets by index, so the ids must keep the order of the
                    // requests above.
                    const std::string* ids[] = {&MstLotteryData::IdKaneeGacha, &MstLotteryData::IdKedamaitoGacha,
                                                &MstLotteryData::IdOtakaraGacha};
                    MstLotteryData::AssetDictionary dict;
                    for (std::size_t s = 0; s < r.size() && error.empty(); ++s) {
                        // Starts empty for each sheet, so the category numbers begin again at 1.
                        LotteryData::CategoryDatas set;
                        ForEachRow(r[s], v[s], error, [&](SheetRow& row, int) {
                            const std::int32_t category = row.Int(0);
                            const std::string item = row.Text(1);
                            const std::int32_t amount = row.Int(2);
                            const std::int32_t percentage = row.Int(3);
                            if (row.failed()) return;
                            const auto count = static_cast<std::int32_t>(set.categoryData.size());
                            // Rows numbered 1, 1, 2 open category 1, add to it and open category
                            // 2. After category 1 a row numbered 3 fails with "category 3 does not
                            // follow 1", and so does a return to a lower number. The test for
                            // count == 0 stops a first row numbered 0, which would otherwise call
                            // back() on an empty list.
                            if (category == count + 1)
                                set.categoryData.emplace_back();
                            else if (category != count || count == 0) {
                                return row.Fail("category " + std::to_string(category) + " does not follow " +
                                                std::to_string(count));
                            }
                            set.categoryData.back().itemData.emplace_back(item, amount, percentage);
                        });
                        // This also runs after a fault in the sheet, but dict is then discarded by
                        // the null return below.
                        dict.Add(*ids[s], std::move(set));
                    }
                    if (!error.empty()) return nullptr;
                    return std::make_unique<MstLotteryData>(dict);
                });
}

// ---------------------------------------------------------------- presents

// "presentData" rows: present id, item id, amount (cell 3 is a note). The
// treasure-list rows (from cell B): present id, item id, amount.
void SpreadSheetMstPresentDataBase::QueryGetMstPresentData() {
    const std::string& lot = SpreadSheetSettings::Lottery;
    // This range starts at column A and the treasure lists start at column B, so present id, item
    // id and amount are cells 0, 1 and 2 on each of the seven sheets and one loop can read them.
    Requests requests{{SpreadSheetSettings::Present, "presentData", "A2:D20"}};
    for (const char* s : {"ノーマル完熟リスト1", "レア完熟リスト1", "激レア完熟リスト1", "ノーマル未完熟リスト1",
                          "レア未完熟リスト1", "激レア未完熟リスト1"}) {
        requests.push_back({lot, s, "B2:D100"});
    }
    _loader.Run("SpreadSheetMstPresentDataBase", std::move(requests),
                [](const Requests& r, const Values& v, std::string& error) -> std::unique_ptr<MstPresentData> {
                    // Shared by the seven sheets, so a present id may appear only once across all
                    // of them.
                    MstPresentData::Dictionary dict;
                    for (std::size_t s = 0; s < r.size() && error.empty(); ++s) {
                        ForEachRow(r[s], v[s], error, [&](SheetRow& row, int) {
                            const std::string id = row.Text(0);
                            engine::Json j{{"_presentId", id}, {"_itemId", row.Text(1)}, {"_amount", row.Int(2)}};
                            // The cells are read inside the braces above, where a bad amount has
                            // become 0; the check keeps that 0 out of the table.
                            if (row.failed()) return;
                            MstPresentData::Data d;
                            std::string why;
                            if (!FromFields(j, d, why)) return row.Fail(why);
                            if (!dict.Add(id, d)) row.Fail("the present id '" + id + "' repeats");
                        });
                    }
                    if (!error.empty()) return nullptr;
                    return std::make_unique<MstPresentData>(std::move(dict));
                });
}

// ---------------------------------------------------------------- first-run data

void SpreadSheetMstUserInitialDataBase::QueryGetMstUserInitialData() {
    const std::string& doc = SpreadSheetSettings::FirstRun;
    _loader.Run("SpreadSheetMstUserInitialDataBase", {{doc, "item", "A2:B20"}, {doc, "equipment", "A2:E2"}},
                [](const Requests& r, const Values& v, std::string& error) -> std::unique_ptr<MstUserInitialData> {
                    MstUserInitialData::ItemData items;
                    MstUserInitialData::StatusData status;
                    // The items are split into lists by category, which do not check for repeats
                    // themselves, so the ids already met are kept here.
                    std::set<std::string> seen;
                    ForEachRow(r[0], v[0], error, [&](SheetRow& row, int) {
                        MstUserInitialData::AmountData a{row.Text(0), row.Int(1)};
                        if (row.failed()) return;
                        if (!seen.insert(a.itemId).second) return row.Fail("the id '" + a.itemId + "' repeats");
                        const auto c = MstCommonItemData::ToCategory(a.itemId);
                        // The list is chosen by the category found from the id, not by a column,
                        // and the category's number serves as the index.
                        items.dictionaries[static_cast<std::size_t>(c)].push_back(a);
                    });
                    if (!error.empty()) return nullptr;
                    // ForEachRow would accept no rows or several, so the count is tested here,
                    // which also makes values[0] valid below. An answer without values is reported
                    // as "one row expected, found 0".
                    if (v[1].values.size() != 1) {
                        error =
                            DescribeRequest(r[1]) + ": one row expected, found " + std::to_string(v[1].values.size());
                        return nullptr;
                    }
                    // Built directly, since there is just the one row. It is sheet row 2, and it
                    // writes its faults to the same error as the item rows.
                    SheetRow row(r[1], FirstRowOf(r[1].range), v[1].values[0], error);
                    status.changeButton = row.Text(0);
                    // Each support slot needs its cell: a row that ends early fails, while an
                    // empty cell inside the row is taken as an empty id.
                    for (int c = 1; c <= MstUserInitialData::SupportSlotNum; ++c)
                        status.supportButtons.push_back(row.Text(c));
                    if (row.failed()) return nullptr;
                    using C = MstCommonItemData::Category;
                    // Each Change item and then each Support item of the first sheet gets an entry
                    // with the value 1; resources get none. This has to happen before items is
                    // moved into the table below.
                    for (C c : {C::Change, C::Support}) {
                        for (const auto& a : items.Get(c)) status.buttonGrowth.push_back({a.itemId, 1});
                    }
                    return std::make_unique<MstUserInitialData>(std::move(items), std::move(status));
                });
}
