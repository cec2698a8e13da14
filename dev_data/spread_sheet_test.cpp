/*
 * Runs the development master-data sources against a loopback HTTP server and checks what they
 * send, when they retry, which tables they build and how they fail. A case registers bodies under
 * the paths the sheet reader computes, subscribes a recorder, starts a query and ticks the world
 * until an answer lands. Waits run on the engine's clock while transfers take real time, so the
 * helpers both tick and sleep. The recorder has to subscribe before the query, and settings meant
 * for the shared reader have to be changed before its first use, which creates it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "dev_data/loopback_http_server_test.h"
#include "dev_data/spread_sheet_loaders.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

using Reply = LoopbackHttpServer::Reply;
// Made of letters, digits, '_' and '-', which URL encoding leaves as they are. The same text can
// therefore be looked for in request paths, log lines and traces.
const std::string Key = "TestKey_0123456789-abcdefghijklmnopqrstu";

// Reads the whole file into one string. A file that cannot be opened gives an empty string, which
// shows later as a failed query or a parse error and not here.
std::string Fixture(const std::string& name) {
    std::ifstream in(POM_SOURCE_DIR "/dev_data/testdata/" + name + ".json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Rows as the service sends them.
std::string Sheet(const std::vector<std::vector<std::string>>& rows) {
    // Numbers are sent as strings too: {{"1", "0"}} becomes "values":[["1","0"]]. A bare number in
    // a row is a bad cell to the loaders, as the non-string case further down checks.
    engine::Json j{{"range", "x"}, {"majorDimension", "ROWS"}, {"values", rows}};
    return j.dump();
}

// The last value a stream delivered, and how many.
template <class R>
struct Recorder {
    // Declared before the subscription, so it exists before the first delivery and is destroyed
    // after the subscription. The callback keeps this recorder's address, so a recorder must stay
    // where it was built.
    std::vector<R> results;
    engine::rx::Subscription sub;
    template <class Stream>
    explicit Recorder(const Stream& s) : sub(s.Subscribe([this](const R& r) { results.push_back(r); })) {}
    // Asks for exactly one result, not just a good last one. A second delivery makes both this and
    // failed() false, which is how a doubled answer is caught.
    bool succeeded() const { return results.size() == 1 && results[0].result.desc() == DBResult::Desc::Success; }
    bool failed() const { return results.size() == 1 && results[0].result.desc() == DBResult::Desc::Failure; }
};

class SpreadSheetTest : public ::testing::Test {
protected:
    // The cases that compare with the shipped assets load them through this root, so it is set
    // once before the first test of the suite.
    static void SetUpTestSuite() { engine::Resources::SetAssetRoot(POM_SOURCE_DIR "/assets"); }

    SpreadSheetTest() {
        _settings.host = _server.base();
        _settings.apiKey = Key;
        // Keeps the hanging cases short: a send and its retry that both time out cost about one
        // second of real time, well inside the ten seconds Pump allows.
        _settings.transfer.timeoutMs = 500;
        for (const std::string* d :
             {&SpreadSheetSettings::Growth, &SpreadSheetSettings::Items, &SpreadSheetSettings::ButtonGrowth,
              &SpreadSheetSettings::LevelParam, &SpreadSheetSettings::Episode0, &SpreadSheetSettings::Episode1,
              &SpreadSheetSettings::Episode2, &SpreadSheetSettings::Lottery, &SpreadSheetSettings::Present,
              &SpreadSheetSettings::FirstRun}) {
            // The document id differs from the setting name, growth against doc_growth, so a path
            // that used the name in place of the id would miss its route.
            _settings.documents[*d] = "doc_" + *d;
        }
    }

    SpreadSheet& sheet() {
        // Created on first use so that a test can change _settings beforehand. PathOf and Serve
        // come through here as well, so even registering a body fixes the moment; a later change
        // needs a reader of its own, as the redirect case makes.
        if (!_sheet) _sheet = std::make_unique<SpreadSheet>(_world, _settings);
        return *_sheet;
    }
    // The server path of a request.
    std::string PathOf(const std::string& doc, const std::string& sheetName, const std::string& range) {
        // Path gives the path without its leading slash. Since the reader computes it, the routes
        // follow any change of its form; the first test spells paths out by hand to pin that form
        // down.
        return "/" + sheet().Path({doc, sheetName, range});
    }
    void Serve(const std::string& doc, const std::string& sheetName, const std::string& range, std::string body) {
        _server.Serve(PathOf(doc, sheetName, range), std::move(body));
    }
    // Ticks frames (a short sleep each, for the transfer threads) until `done` or 10 s.
    bool Pump(const std::function<bool()>& done) {
        // The deadline is on the real clock because transfers run on their own threads. The
        // condition is tested before the first tick, so one that already holds returns at once
        // without moving the world.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            _world.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Frames that are certainly past every wait of a request and its retry.
    void SettleFrames() {
        // At 1/60 s a frame, 150 frames are 2.5 s on the engine's clock, and the sleeps add at
        // least 300 ms of real time for transfers. Tests also use it after an answer, to give an
        // unwanted extra send or second answer time to show.
        for (int i = 0; i < 150; ++i) {
            _world.Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void ServeLevelSheets(const std::string& normal) {
        const char* names[] = {"ノーマル", "マッチョ", "ダッシュ", "マンプク", "ボースイ",
                               "ゴーモー", "モリモリ", "ムキムキ", "アクセル", "ブレーキ"};
        // The first body comes from the caller, the second from a fixture, and the other eight
        // sheets share one invented row. That row has nine cells to match columns A to I: the
        // level 1 and eight rates, the last being 8.5.
        for (int i = 0; i < 10; ++i) {
            std::string body = i == 0   ? normal
                               : i == 1 ? Fixture("levelParam_macho")
                                        : Sheet({{"1", "1", "2", "3", "4", "5", "6", "7", "8.5"}});
            Serve("levelParam", names[i], "A2:I110", body);
        }
    }

    // Members are destroyed in reverse order, so the sheet reader goes first, while the world and
    // the server it works with still exist. Keep _sheet last.
    engine::World _world;
    LoopbackHttpServer _server;
    SpreadSheetSettings _settings;
    std::unique_ptr<SpreadSheet> _sheet;
};

// ---------------------------------------------------------------- request form and secrets

TEST_F(SpreadSheetTest, RequestPathEncodesSheetNamesAndKeyStaysOutOfLogsAndTraces) {
    std::vector<std::string> traced;
    // The sink writes into the local vector by reference, so it has to be removed before the test
    // returns.
    engine::Trace::SetSink([&](std::string_view l) { traced.emplace_back(l); });
    engine::ScopedLogCapture log;
    ServeLevelSheets(Fixture("levelParam_normal"));
    SpreadSheetMstButtonLevelParamDataBase levels(sheet());
    Recorder<DBTaskResult<const MstButtonLevelParamData*>> r(levels.onCompleteQueryGetMstButtonLevelParamData());
    levels.QueryGetMstButtonLevelParamData();
    ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
    EXPECT_TRUE(r.succeeded());
    const auto requests = _server.requests();
    // The expected path is written out and not taken from Path, so it checks the encoding itself.
    // The sheet name ノーマル appears as percent-encoded UTF-8 bytes, the colon in A2:I110 becomes
    // %3A, and the exclamation mark stays as it is.
    EXPECT_NE(
        std::find(requests.begin(), requests.end(),
                  "/v4/spreadsheets/doc_levelParam/values/%E3%83%8E%E3%83%BC%E3%83%9E%E3%83%AB!A2%3AI110?key=" + Key),
        requests.end());

    // A failing lottery query writes log lines; none holds the key.
    SpreadSheetMstLotteryDataBase lottery(sheet());
    Recorder<DBTaskResult<MstLotteryData*>> l(lottery.onCompleteQueryGetMstLotteryData());
    // This path is written by hand as well. The word "many" stands where a number is expected, so
    // the answer arrives intact but its row is refused and a log line is written.
    _server.Serve(
        "/v4/spreadsheets/doc_lottery/values/%E3%82%AB%E3%83%8D%E3%83%BC%E3%82%AC%E3%83%81%E3%83%A3!A2%3AE100?key=" +
            Key,
        Sheet({{"1", "resource/kanee", "many", "10"}}));
    Serve("lottery", "ケダマイトガチャ", "A2:E100", Sheet({{"1", "change/macho", "1", "100"}}));
    Serve("lottery", "おたから", "A2:E100", Sheet({{"1", "resource/ticket", "1", "100"}}));
    lottery.QueryGetMstLotteryData();
    ASSERT_TRUE(Pump([&] { return !l.results.empty(); }));
    EXPECT_TRUE(l.failed());
    // Three lottery sheets add at least three requests. The bound is a minimum because a retried
    // send would add another.
    EXPECT_GE(_server.requests().size(), requests.size() + 3);
    // Cells count from 0, so the third cell is cell 2. Rows carry the sheet's own numbers, and the
    // range starts at A2, so the first row received is row 2.
    EXPECT_TRUE(log.Contains("sheet 'カネーガチャ', row 2: cell 2 'many'"));
    // Without this check the loop over the log lines could pass by having nothing to look at.
    EXPECT_FALSE(log.lines().empty());
    for (const auto& line : log.lines()) EXPECT_EQ(line.find(Key), std::string::npos) << line;
    for (const auto& line : traced) EXPECT_EQ(line.find(Key), std::string::npos) << line;
    // Detaches the sink before traced goes out of scope; a trace written later would otherwise
    // reach a dead vector.
    engine::Trace::SetSink(nullptr);
}

TEST_F(SpreadSheetTest, MissingSettingFailsNamingItAndSendsNothing) {
    // The change removes one setting from a working set, and named is the text the log must hold
    // for it.
    struct Case {
        const char* name;
        std::function<void(SpreadSheetSettings&)> change;
        const char* named;
    };
    const Case cases[] = {
        {"no key", [](SpreadSheetSettings& s) { s.apiKey.clear(); }, "apiKey"},
        {"no host", [](SpreadSheetSettings& s) { s.host.clear(); }, "host"},
        {"no document", [](SpreadSheetSettings& s) { s.documents.erase(SpreadSheetSettings::Growth); },
         "documents.growth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case alters its own copy and builds its own reader, so one case's missing setting
        // does not carry over into the next.
        SpreadSheetSettings s = _settings;
        c.change(s);
        SpreadSheet sh(_world, s);
        engine::ScopedLogCapture log;
        SpreadSheetMstButtonSlotData slots(sh);
        Recorder<DBTaskResult<const MstButtonSlotData*>> r(slots.onCompleteQueryGetMstButtonSlotData());
        slots.QueryGetMstButtonSlotData();
        // Runs the full settling time and does not stop at the first answer, so a request sent in
        // spite of the failure would still be counted at the end.
        SettleFrames();
        EXPECT_TRUE(r.failed());
        EXPECT_TRUE(log.Contains(c.named));
        EXPECT_FALSE(slots.isLoading());
    }
    // Checked after the loop, so one count covers the three cases together.
    EXPECT_EQ(_server.connectionCount(), 0);
}

TEST_F(SpreadSheetTest, SettingsComeFromTheFileAndTheEnvironmentWins) {
    const std::string file = testing::TempDir() + "/dev_settings_test.json";
    // The file leaves out maxBytes and most documents, so the checks below can tell a value from
    // the file, a value from the environment and an absent one apart.
    std::ofstream(file) << R"({"host":"https://file.example","apiKey":"fileKey","timeoutMs":1234,
                             "documents":{"growth":"g1","firstRun":"f1"}})";
    for (const char* v : {"POM_SHEET_API_KEY", "POM_SHEET_TIMEOUT_MS", "POM_SHEET_MAX_BYTES", "POM_SHEET_DOC_GROWTH",
                          "POM_SHEET_DOC_ITEMS"}) {
        ::unsetenv(v);  // a developer's own settings must not leak into the case
    }
    ::setenv("POM_SHEET_HOST", "https://env.example", 1);
    ::setenv("POM_SHEET_DOC_FIRSTRUN", "f2", 1);
    // The two variables are removed again right after this call, since the environment belongs to
    // the whole process and later tests would read it too.
    SpreadSheetSettings s = SpreadSheetSettings::Load(file);
    ::unsetenv("POM_SHEET_HOST");
    ::unsetenv("POM_SHEET_DOC_FIRSTRUN");
    EXPECT_EQ(s.host, "https://env.example");
    EXPECT_EQ(s.apiKey, "fileKey");
    // This comes from the file because its variable was unset above.
    EXPECT_EQ(s.transfer.timeoutMs, 1234);
    EXPECT_EQ(s.documents["growth"], "g1");
    // Both sources name this document: the file gives f1 and the variable f2, and the variable is
    // applied second.
    EXPECT_EQ(s.documents["firstRun"], "f2");
    // Host and key are present, so the search gets as far as the document, which neither source
    // gave. For growth nothing is lacking and the answer is empty.
    EXPECT_EQ(s.Missing("items"), "documents.items");
    EXPECT_EQ(s.Missing("growth"), "");
}

// ---------------------------------------------------------------- waits and the retry

TEST_F(SpreadSheetTest, FirstSendComesAfterTheWaitOnTheEngineClock) {
    engine::Random copy(1);  // the world's stream, same seed
    // Repeats the draw the query is about to make for its first wait. The two agree while the
    // world's stream has not been drawn from before the query, so a new draw during the fixture's
    // set-up would break this test.
    const int waitMs = copy.Range(0, 1000);
    Serve("growth", "slot", "B2:B5", Fixture("growth_slot"));
    SpreadSheetMstButtonSlotData slots(sheet());
    Recorder<DBTaskResult<const MstButtonSlotData*>> r(slots.onCompleteQueryGetMstButtonSlotData());
    slots.QueryGetMstButtonSlotData();
    EXPECT_TRUE(slots.isLoading());
    // Real time passes here without a tick. The wait must not move, which shows that it runs on
    // the engine's clock and not on the wall clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(_server.connectionCount(), 0) << "sent within the call";
    // Frames before the wait has passed on the unscaled clock (1/60 s each).
    const int before = (waitMs * 60 + 999) / 1000 - 1;
    // For a wait of 500 ms, before is (30000 + 999) / 1000 - 1 = 29 frames, about 483 ms and one
    // frame short of the wait. A wait of 0 gives -1, and the loop does not run.
    for (int i = 0; i < before; ++i) _world.Tick();
    // Gives a send that was started too early the time to reach the server before connections are
    // counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(_server.connectionCount(), 0) << "sent before the wait of " << waitMs << " ms";
    ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
    EXPECT_TRUE(r.succeeded());
    EXPECT_FALSE(slots.isLoading());
}

TEST_F(SpreadSheetTest, OneRetryAfterAFailedSend) {
    const std::string good = Sheet({{"2"}, {"4"}, {"6"}, {"8"}});
    const Reply ok{Reply::Kind::Answer, 200, good};
    struct Case {
        const char* name;
        std::vector<Reply> replies;
        bool succeeds;
    };
    // The succeeding cases list two replies, the second being the good one. The failing cases list
    // one reply for two sends and rely on the server giving it again.
    const Case cases[] = {
        {"error status, then an answer", {{Reply::Kind::Answer, 503, "busy"}, ok}, true},
        {"dropped connection, then an answer", {{Reply::Kind::Drop, 0, ""}, ok}, true},
        {"time-out, then an answer", {{Reply::Kind::Hang, 0, ""}, ok}, true},
        {"error status twice", {{Reply::Kind::Answer, 500, "no"}}, false},
        {"dropped connection twice", {{Reply::Kind::Drop, 0, ""}}, false},
        {"time-out twice", {{Reply::Kind::Hang, 0, ""}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server for each case starts the request count at zero, so the check for two requests
        // needs no subtraction.
        LoopbackHttpServer server;
        SpreadSheetSettings s = _settings;
        s.host = server.base();
        SpreadSheet sh(_world, s);
        // The route is computed by this case's own reader, the one that will send the request.
        server.Route("/" + sh.Path({"growth", "slot", "B2:B5"}), c.replies);
        SpreadSheetMstButtonSlotData slots(sh);
        Recorder<DBTaskResult<const MstButtonSlotData*>> r(slots.onCompleteQueryGetMstButtonSlotData());
        slots.QueryGetMstButtonSlotData();
        ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
        // Waits on after the answer, so that a third send or a second answer would be seen by the
        // next two checks.
        SettleFrames();
        // Two requests are expected in both outcomes: a success came from the retry, and a failure
        // stops after it.
        EXPECT_EQ(server.requests().size(), 2u);
        // Has to stop the case when it fails, because results[0] is read below.
        ASSERT_EQ(r.results.size(), 1u);
        EXPECT_EQ(r.succeeded(), c.succeeds);
        // The table is read in the succeeding cases only; a failure is judged by its result alone.
        if (c.succeeds) {
            EXPECT_EQ(r.results[0].resultData->unlockLevelInfo(), (std::vector<std::int32_t>{2, 4, 6, 8}));
        }
    }
}

TEST_F(SpreadSheetTest, RefusedConnectionFailsAfterOneRetry) {
    // The port has no listener, so the connection is refused. The host is set before sheet() is
    // first called, since that call creates the reader.
    _settings.host = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort());
    engine::ScopedLogCapture log;
    SpreadSheetMstButtonSlotData slots(sheet());
    Recorder<DBTaskResult<const MstButtonSlotData*>> r(slots.onCompleteQueryGetMstButtonSlotData());
    slots.QueryGetMstButtonSlotData();
    ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
    EXPECT_TRUE(r.failed());
    // No server is there to count requests, so the log line is the evidence that the retry took
    // place.
    EXPECT_TRUE(log.Contains("failed twice"));
    EXPECT_TRUE(log.Contains("sheet 'slot'"));
}

TEST_F(SpreadSheetTest, RedirectsAreNotFollowed) {
    // The redirect's target has a good answer waiting. A client that followed the redirect would
    // succeed and leave this path in the request list.
    Serve("growth", "slot", "B2:B5", Sheet({{"1"}}));
    const std::string elsewhere = PathOf("growth", "slot", "B2:B5");
    Serve("growth", "slot", "B2:B4", "");
    _server.Route(PathOf("growth", "slot", "B2:B4"),
                  {{Reply::Kind::Answer, 302, "", "Location: " + elsewhere + "\r\n"}});
    // PathOf and Serve have already created the shared reader, so the longer time-out goes to a
    // new one built just below.
    _settings.transfer.timeoutMs = 2000;
    SpreadSheet sh(_world, _settings);
    // Calls the reader directly and not through a loader, because the error text with the status
    // is part of the single answer. The subscription is kept in sub so that it lasts through the
    // frames that follow.
    auto sub = sh.RequestGet({"growth", "slot", "B2:B4"}).Subscribe([&](const SheetAnswer& a) {
        EXPECT_FALSE(a.ok);
        EXPECT_NE(a.error.find("302"), std::string::npos) << a.error;
    });
    SettleFrames();
    // A slow transfer may outlast the fixed frames, so this waits for the second request; the
    // settling after it would then reveal a third.
    ASSERT_TRUE(Pump([&] { return _server.requests().size() >= 2; }));
    SettleFrames();
    // The exact list is compared: the first path twice, for the send and its retry, and the target
    // of the redirect not at all.
    EXPECT_EQ(_server.requests(),
              (std::vector<std::string>{PathOf("growth", "slot", "B2:B4"), PathOf("growth", "slot", "B2:B4")}));
}

TEST_F(SpreadSheetTest, AnswersAboveTheSizeCapFail) {
    // Set before Serve, which creates the reader. The 200 digits of the cell alone exceed the 64
    // bytes.
    _settings.transfer.maxBytes = 64;
    Serve("growth", "slot", "B2:B5", Sheet({{std::string(200, '1')}}));
    SpreadSheetMstButtonSlotData slots(sheet());
    Recorder<DBTaskResult<const MstButtonSlotData*>> r(slots.onCompleteQueryGetMstButtonSlotData());
    slots.QueryGetMstButtonSlotData();
    ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
    EXPECT_TRUE(r.failed());
}

// ---------------------------------------------------------------- tables equal the shipped assets

template <class R, class Source, class Stream, class Query>
R Ask(Source& source, Stream stream, Query query) {
    // Serves the asset sources, which answer inside the query call: no frame is ticked here, so a
    // source that answered later would leave out at its default. Stream and Query are member
    // function pointers.
    R out{};
    // Subscribed before the query and held in a variable, so the callback is in place when the
    // answer is delivered.
    auto sub = (source.*stream)().Subscribe([&](const R& r) { out = r; });
    (source.*query)();
    return out;
}

TEST_F(SpreadSheetTest, SlotsAndPlayerGrowthEqualTheAssets) {
    Serve("growth", "slot", "B2:B5", Fixture("growth_slot"));
    Serve("growth", "Growth", "A2:G100", Fixture("growth_Growth"));
    SpreadSheetMstButtonSlotData slots(sheet());
    SpreadSheetMstPlayerGrowthDataBase growth(sheet());
    Recorder<DBTaskResult<const MstButtonSlotData*>> rs(slots.onCompleteQueryGetMstButtonSlotData());
    Recorder<DBTaskResult<const MstPlayerGrowthData*>> rg(growth.onCompleteQueryGetMstPlayerGrowthData());
    // Both queries are pending at once on one reader, so this also shows that two loaders can
    // share it and still receive their own answers.
    slots.QueryGetMstButtonSlotData();
    growth.QueryGetMstPlayerGrowthData();
    ASSERT_TRUE(Pump([&] { return !rs.results.empty() && !rg.results.empty(); }));
    ASSERT_TRUE(rs.succeeded());
    ASSERT_TRUE(rg.succeeded());

    ScriptableMstButtonSlotDataBase assetSlots;
    auto a = Ask<DBTaskResult<const MstButtonSlotData*>>(
        assetSlots, &ScriptableMstButtonSlotDataBase::onCompleteQueryGetMstButtonSlotData,
        &ScriptableMstButtonSlotDataBase::QueryGetMstButtonSlotData);
    EXPECT_EQ(rs.results[0].resultData->unlockLevelInfo(), a.resultData->unlockLevelInfo());

    ScriptableMasterPlayerGrowthDataBase assetGrowth;
    auto g = Ask<DBTaskResult<const MstPlayerGrowthData*>>(
        assetGrowth, &ScriptableMasterPlayerGrowthDataBase::onCompleteQueryGetMstPlayerGrowthData,
        &ScriptableMasterPlayerGrowthDataBase::QueryGetMstPlayerGrowthData);
    const MstPlayerGrowthData& mine = *rg.results[0].resultData;
    // Equal maximum ranks are required first, because the loop looks up the same ranks in both
    // tables and dereferences what it finds.
    ASSERT_EQ(mine.maxRank(), g.resultData->maxRank());
    for (int rank = 1; rank <= mine.maxRank(); ++rank) {
        EXPECT_EQ(mine.GetData(rank)->rank, g.resultData->GetData(rank)->rank);
        EXPECT_EQ(mine.GetData(rank)->totalExp, g.resultData->GetData(rank)->totalExp);
        EXPECT_EQ(mine.GetData(rank)->life, g.resultData->GetData(rank)->life);
    }
}

TEST_F(SpreadSheetTest, ButtonGrowthEqualsTheAssetsAtIndexLevelMinusOne) {
    // Rows as a person may sort them: by level, descending.
    for (const char* t : {"N", "R", "SR"}) {
        engine::Json j = engine::Json::parse(Fixture(std::string("buttonGrowth_") + t));
        // Reversing puts level 1 in the last row. The table can then match the asset only if rows
        // are placed by their level cell.
        std::reverse(j["values"].begin(), j["values"].end());
        Serve("buttonGrowth", t, "A2:C110", j.dump());
    }
    SpreadSheetMstButtonGrowthDataBase loader(sheet());
    Recorder<DBTaskResult<const MstButtonGrowthData*>> r(loader.onCompleteQueryGetMstButtonGrowthData());
    loader.QueryGetMstButtonGrowthData();
    ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
    ASSERT_TRUE(r.succeeded());
    ScriptableMasterButtonGrowthDataBase asset;
    auto a = Ask<DBTaskResult<const MstButtonGrowthData*>>(
        asset, &ScriptableMasterButtonGrowthDataBase::onCompleteQueryGetMstButtonGrowthData,
        &ScriptableMasterButtonGrowthDataBase::QueryGetMstButtonGrowthData);
    using T = MstButtonGrowthData::Preset::Type;
    for (T t : {T::Normal, T::Rare, T::SuperRare}) {
        const auto* mine = r.results[0].resultData->GetPresetData(t);
        const auto* theirs = a.resultData->GetPresetData(t);
        // A missing preset stops the test here, before the lines below dereference it.
        ASSERT_NE(mine, nullptr);
        ASSERT_EQ(mine->maxLevel(), theirs->maxLevel());
        EXPECT_EQ(mine->type(), t);
        for (int level = 1; level <= mine->maxLevel(); ++level) {
            // Compares with the loop counter itself, so an error shared by both tables would still
            // be found.
            EXPECT_EQ(mine->GetData(level)->curLevel, level);
            EXPECT_EQ(mine->GetData(level)->curLevel, theirs->GetData(level)->curLevel);
            EXPECT_EQ(mine->GetData(level)->requiredKanne, theirs->GetData(level)->requiredKanne);
            EXPECT_EQ(mine->GetData(level)->requiredButtonNum, theirs->GetData(level)->requiredButtonNum);
        }
    }
}

TEST_F(SpreadSheetTest, LevelSheetsBecomeTheTenButtonsAndEqualTheAssets) {
    ServeLevelSheets(Fixture("levelParam_normal"));
    SpreadSheetMstButtonLevelParamDataBase loader(sheet());
    Recorder<DBTaskResult<const MstButtonLevelParamData*>> r(loader.onCompleteQueryGetMstButtonLevelParamData());
    loader.QueryGetMstButtonLevelParamData();
    ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
    ASSERT_TRUE(r.succeeded());
    const MstButtonLevelParamData& mine = *r.results[0].resultData;
    // The ids follow the order in which ServeLevelSheets names the sheets: the first, ノーマル, gives
    // change/normal and the tenth, ブレーキ, gives support/brake.
    EXPECT_EQ(mine.itemIds(), (std::vector<std::string>{
                                  "change/normal", "change/macho", "change/dash", "change/manpuku", "change/bousui",
                                  "change/goumou", "support/life", "support/power", "support/accel", "support/brake"}));
    // The last sheet holds the invented row, whose ninth cell is 8.5. This checks that a fraction
    // survives and that the last column lands in the last rate.
    EXPECT_FLOAT_EQ(mine.GetData("support/brake")->GetData(1)->specialActionRate, 8.5f);
    ScriptableMasterButtonLevelParamDataBase asset;
    auto a = Ask<DBTaskResult<const MstButtonLevelParamData*>>(
        asset, &ScriptableMasterButtonLevelParamDataBase::onCompleteQueryGetMstButtonLevelParamData,
        &ScriptableMasterButtonLevelParamDataBase::QueryGetMstButtonLevelParamData);
    // Loops over the asset's ids and not the loader's ten, since the buttons built from the
    // invented row need no counterpart in the asset.
    for (const std::string& id : a.resultData->itemIds()) {
        SCOPED_TRACE(id);
        const auto* m = mine.GetData(id);
        const auto* t = a.resultData->GetData(id);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->maxLevel(), t->maxLevel());
        for (int level = 1; level <= m->maxLevel(); ++level) {
            const auto &x = *m->GetData(level), &y = *t->GetData(level);
            EXPECT_EQ(x.level, y.level);
            // Rates are compared exactly and without a tolerance, so a cell has to parse to the
            // very value the asset holds.
            EXPECT_EQ(x.lifeRate, y.lifeRate);
            EXPECT_EQ(x.powerRate, y.powerRate);
            EXPECT_EQ(x.defenceRate, y.defenceRate);
            EXPECT_EQ(x.happyRate, y.happyRate);
            EXPECT_EQ(x.kaneeRate, y.kaneeRate);
            EXPECT_EQ(x.normalMoveSpdRate, y.normalMoveSpdRate);
            EXPECT_EQ(x.jumpMoveSpdRate, y.jumpMoveSpdRate);
            EXPECT_EQ(x.specialActionRate, y.specialActionRate);
        }
    }
}

// The id lists are compared first, order included. After that an id taken from one table can be
// looked up in the other and dereferenced. A failed ASSERT leaves this function only; the calling
// test goes on.
void ExpectSameEpisode(const MstEpisodeData& mine, const MstEpisodeData& theirs) {
    ASSERT_EQ(mine.stageIds(), theirs.stageIds());
    ASSERT_EQ(mine.challengeIds(), theirs.challengeIds());
    // Used twice: for the challenges found by id and for the copies listed under a stage.
    auto sameChallenge = [](const MstEpisodeData::ChallengeData& x, const MstEpisodeData::ChallengeData& y) {
        EXPECT_EQ(x.challengeId(), y.challengeId());
        EXPECT_EQ(x.type(), y.type());
        EXPECT_EQ(x.param(), y.param());
        EXPECT_EQ(x.presentId(), y.presentId());
    };
    for (const std::string& id : mine.challengeIds())
        sameChallenge(*mine.GetChallengeData(id), *theirs.GetChallengeData(id));
    for (const std::string& id : mine.stageIds()) {
        SCOPED_TRACE(id);
        const auto &x = *mine.GetStageData(id), &y = *theirs.GetStageData(id);
        EXPECT_EQ(x.stageId(), y.stageId());
        EXPECT_EQ(x.stageTitle(), y.stageTitle());
        EXPECT_EQ(x.type(), y.type());
        EXPECT_EQ(x.experience(), y.experience());
        EXPECT_EQ(x.treasureId(), y.treasureId());
        EXPECT_EQ(x.dependencyClearStages(), y.dependencyClearStages());
        EXPECT_EQ(x.dependencyChallengeIds(), y.dependencyChallengeIds());
        // The sizes must agree before the loop, which indexes both lists with one counter.
        ASSERT_EQ(x.challenges().size(), y.challenges().size());
        for (std::size_t i = 0; i < x.challenges().size(); ++i) sameChallenge(x.challenges()[i], y.challenges()[i]);
    }
}

TEST_F(SpreadSheetTest, EpisodesEqualTheAssetsAndPickTheirDocument) {
    // Two different pairs of sheets are served, so reading the wrong document would give rows that
    // do not match the expected asset.
    Serve("episode0", "mission", "A2:D40", Fixture("episode_release_mission"));
    Serve("episode0", "stage", "A2:G40", Fixture("episode_release_stage"));
    Serve("episode1", "mission", "A2:D40", Fixture("episode_demo_mission"));
    Serve("episode1", "stage", "A2:G40", Fixture("episode_demo_stage"));
    ScriptableMasterEpisodeDataBase asset;
    struct Case {
        const char* requested;
        const char* assetEpisode;
    };
    // The last two ids have no document of their own and are expected to match the same asset as
    // episode0.
    for (const Case c : {Case{"episode0", "episodeKIVRelease"}, Case{"episode1", "episodeKIVDemo"},
                         Case{"episode7", "episodeKIVRelease"}, Case{"", "episodeKIVRelease"}}) {
        SCOPED_TRACE(c.requested);
        SpreadSheetMstEpisodeDataBase loader(sheet());
        Recorder<DBTaskResult<const MstEpisodeData*>> r(loader.onCompleteQueryGetMstEpisodeData());
        loader.QueryGetMstEpisodeData(c.requested);
        ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
        ASSERT_TRUE(r.succeeded());
        DBTaskResult<const MstEpisodeData*> a;
        // Subscribes by hand because Ask calls a query without arguments, and this one takes the
        // episode id.
        auto sub = asset.onCompleteQueryGetMstEpisodeData().Subscribe([&](const auto& x) { a = x; });
        asset.QueryGetMstEpisodeData(c.assetEpisode);
        // The table reports the id that was asked for: a query for episode7 gives rows from the
        // episode0 document under the id episode7.
        EXPECT_EQ(r.results[0].resultData->episodeId(), c.requested);
        ExpectSameEpisode(*r.results[0].resultData, *a.resultData);
    }
}

TEST_F(SpreadSheetTest, FirstRunDataEqualsTheAsset) {
    Serve("firstRun", "item", "A2:B20", Fixture("firstRun_item"));
    Serve("firstRun", "equipment", "A2:E2", Fixture("firstRun_equipment"));
    SpreadSheetMstUserInitialDataBase loader(sheet());
    Recorder<DBTaskResult<const MstUserInitialData*>> r(loader.onCompleteQueryGetMstUserInitialData());
    loader.QueryGetMstUserInitialData();
    ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
    ASSERT_TRUE(r.succeeded());
    ScriptableMstPlayerInitialDataBase asset;
    auto a = Ask<DBTaskResult<const MstUserInitialData*>>(
        asset, &ScriptableMstPlayerInitialDataBase::onCompleteQueryGetMstUserInitialData,
        &ScriptableMstPlayerInitialDataBase::QueryGetMstUserInitialData);
    const auto &x = *r.results[0].resultData, &y = *a.resultData;
    // The starting items are kept in three dictionaries. Their entries are compared by position,
    // so the order within each must agree too.
    for (std::size_t c = 0; c < 3; ++c) {
        const auto &xs = x.initialUserItemData().dictionaries[c], &ys = y.initialUserItemData().dictionaries[c];
        ASSERT_EQ(xs.size(), ys.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            EXPECT_EQ(xs[i].itemId, ys[i].itemId);
            EXPECT_EQ(xs[i].amount, ys[i].amount);
        }
    }
    // Checked against fixed values and then against the asset, so a change that altered both sides
    // alike would not go unnoticed.
    EXPECT_EQ(x.initialStatus().rank, 1);
    EXPECT_EQ(x.initialStatus().totalExp, 0);
    EXPECT_EQ(x.initialStatus().rank, y.initialStatus().rank);
    EXPECT_EQ(x.initialStatus().totalExp, y.initialStatus().totalExp);
    EXPECT_EQ(x.initialStatus().changeButton, y.initialStatus().changeButton);
    EXPECT_EQ(x.initialStatus().supportButtons, y.initialStatus().supportButtons);
    ASSERT_EQ(x.initialStatus().buttonGrowth.size(), y.initialStatus().buttonGrowth.size());
    for (std::size_t i = 0; i < x.initialStatus().buttonGrowth.size(); ++i) {
        EXPECT_EQ(x.initialStatus().buttonGrowth[i].itemId, y.initialStatus().buttonGrowth[i].itemId);
        // Compared with 1 and not with the asset, since a starting button begins at level 1.
        EXPECT_EQ(x.initialStatus().buttonGrowth[i].level, 1);
    }
}

// ---------------------------------------------------------------- row mappings

TEST_F(SpreadSheetTest, ButtonItemPresetsAndTheTwoSheetsInOrder) {
    // The cells used here are the id in cell 0, the preset in cell 3 and the level cap in cell 4.
    // The names may be empty. The X is there to exercise a preset text that matches none of the
    // known ones.
    Serve("items", "Change", "A2:E20",
          Sheet({{"change/normal", "きいろ", "", "N", "10"},
                 {"change/macho", "", "", "SR", "20"},
                 {"change/dash", "", "", "X", "5"}}));
    Serve("items", "Support", "A2:E20",
          Sheet({{"support/life", "", "", "R", "3"}, {"support/power", "", "", "", "4"}}));
    SpreadSheetMstButtonItemDataBase loader(sheet());
    Recorder<DBTaskResult<const MstButtonItemData*>> r(loader.onCompleteQueryGetMstButtonItemData());
    loader.QueryGetMstButtomItemData();
    ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
    ASSERT_TRUE(r.succeeded());
    const auto& t = *r.results[0].resultData;
    using T = MstButtonGrowthData::Preset::Type;
    // The rows of Change come before those of Support, whichever answer arrived first, because
    // answers are handled in request order.
    EXPECT_EQ(t.itemIds(), (std::vector<std::string>{"change/normal", "change/macho", "change/dash", "support/life",
                                                     "support/power"}));
    const std::pair<const char*, T> expected[] = {{"change/normal", T::Normal},
                                                  {"change/macho", T::SuperRare},
                                                  {"change/dash", T::Normal},
                                                  {"support/life", T::Rare},
                                                  {"support/power", T::Normal}};
    // N, SR and R map to their presets, while X and the empty cell both give Normal.
    for (auto [id, type] : expected) EXPECT_EQ(t.GetData(id)->growthPresetType(), type) << id;
    EXPECT_EQ(t.GetData("change/macho")->levelCap(), 20);
}

TEST_F(SpreadSheetTest, EpisodeRowsNullCellsAndChallengesByStageId) {
    // The cells are id, type, parameter and present, and the word null means no present. The two
    // s1 rows are kept apart by an s2 row, so grouping cannot depend on neighbouring rows.
    Serve("episode2", "mission", "A2:D40",
          Sheet({{"s1/clear", "clear", "0", "null"},
                 {"s2/happy", "happy", "100", "present/kanee_100"},
                 {"s1/time", "timeAttack", "60", "null"}}));
    // The cells are id, type, stages to clear, challenges to meet, experience, treasure and title.
    // A null in the two dependency cells gives an empty list, and a comma separates several
    // entries.
    Serve("episode2", "stage", "A2:G40",
          Sheet({{"s1", "normal", "null", "null", "10", "treasure/a", "One"},
                 {"s2", "boss", "s1", "s1/clear,s1/time", "20", "treasure/b", "Two"}}));
    SpreadSheetMstEpisodeDataBase loader(sheet());
    Recorder<DBTaskResult<const MstEpisodeData*>> r(loader.onCompleteQueryGetMstEpisodeData());
    loader.QueryGetMstEpisodeData("episode2");
    ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
    ASSERT_TRUE(r.succeeded());
    const auto& e = *r.results[0].resultData;
    EXPECT_FALSE(e.GetChallengeData("s1/clear")->hasPresent());
    EXPECT_EQ(e.GetChallengeData("s2/happy")->presentId(), "present/kanee_100");
    const auto* s1 = e.GetStageData("s1");
    EXPECT_TRUE(s1->dependencyClearStages().empty());
    EXPECT_TRUE(s1->dependencyChallengeIds().empty());
    // s1 receives s1/clear and s1/time in sheet order, although s2/happy stands between them.
    ASSERT_EQ(s1->challenges().size(), 2u);
    EXPECT_EQ(s1->challenges()[0].challengeId(), "s1/clear");
    EXPECT_EQ(s1->challenges()[1].challengeId(), "s1/time");
    const auto* s2 = e.GetStageData("s2");
    EXPECT_EQ(s2->type(), MstEpisodeData::StageData::Type::Boss);
    EXPECT_EQ(s2->dependencyClearStages(), std::vector<std::string>{"s1"});
    // The cell "s1/clear,s1/time" is split at the comma into two ids. They name challenges of
    // another stage, so this list is separate from the stage's own challenges.
    EXPECT_EQ(s2->dependencyChallengeIds(), (std::vector<std::string>{"s1/clear", "s1/time"}));
    ASSERT_EQ(s2->challenges().size(), 1u);
    // One request for each of the two sheets, and no retry.
    EXPECT_EQ(_server.requests().size(), 2u);
}

TEST_F(SpreadSheetTest, CommonItemsPresentsAndLotteryMapTheirSheets) {
    // One row per sheet makes the order of the keys show the order of the sheets.
    Serve("items", "Change", "A2:C20", Sheet({{"change/normal", "きいろ", "いつもの"}}));
    Serve("items", "Support", "A2:C20", Sheet({{"support/life", "ライフ", "たいりょく"}}));
    Serve("items", "Resource", "A2:C20", Sheet({{"resource/kanee", "カネー", "おかね"}}));
    Serve("items", "Consumption", "A2:C20", Sheet({{"resource/ticket", "チケット", "くじ"}}));
    SpreadSheetMstCommonItemDataBase items(sheet());
    Recorder<DBTaskResult<const MstCommonItemData*>> ri(items.onCompleteQueryGetMstCommonItemData());
    items.QueryGetMstCommonItemData();

    Serve("present", "presentData", "A2:D20", Sheet({{"present/kanee_100", "resource/kanee", "100", "note"}}));
    // Six treasure lists from the lottery document also feed the presents. Putting the sheet name
    // into the id keeps the six ids distinct, so none can hide another in the count below.
    for (const char* s : {"ノーマル完熟リスト1", "レア完熟リスト1", "激レア完熟リスト1", "ノーマル未完熟リスト1",
                          "レア未完熟リスト1", "激レア未完熟リスト1"}) {
        Serve("lottery", s, "B2:D100", Sheet({{std::string("treasure/") + s, "resource/kedamaito", "5"}}));
    }
    SpreadSheetMstPresentDataBase presents(sheet());
    Recorder<DBTaskResult<const MstPresentData*>> rp(presents.onCompleteQueryGetMstPresentData());
    presents.QueryGetMstPresentData();

    // The fourth cells add up to 100 for each number in the first cell: 60 + 40 for 1, and 100 for
    // 2.
    Serve("lottery", "カネーガチャ", "A2:E100",
          Sheet({{"1", "support/life", "1", "60", "note"},
                 {"1", "support/power", "1", "40", ""},
                 {"2", "resource/kanee", "10", "100", ""}}));
    Serve("lottery", "ケダマイトガチャ", "A2:E100", Sheet({{"1", "change/macho", "1", "100", ""}}));
    Serve("lottery", "おたから", "A2:E100", Sheet({{"1", "resource/ticket", "1", "100", ""}}));
    SpreadSheetMstLotteryDataBase lottery(sheet());
    Recorder<DBTaskResult<MstLotteryData*>> rl(lottery.onCompleteQueryGetMstLotteryData());
    lottery.QueryGetMstLotteryData();

    // Three loaders are pending on one reader, and the test waits for the slowest before it reads
    // any result.
    ASSERT_TRUE(Pump([&] { return !ri.results.empty() && !rp.results.empty() && !rl.results.empty(); }));
    ASSERT_TRUE(ri.succeeded());
    ASSERT_TRUE(rp.succeeded());
    ASSERT_TRUE(rl.succeeded());
    const auto& it = *ri.results[0].resultData;
    EXPECT_EQ(it.keys(),
              (std::vector<std::string>{"change/normal", "support/life", "resource/kanee", "resource/ticket"}));
    EXPECT_EQ(it.GetData("support/life")->category(), MstCommonItemData::Category::Support);
    // This row came from the Consumption sheet, which has no category of its own here and is filed
    // under Resource.
    EXPECT_EQ(it.GetData("resource/ticket")->category(), MstCommonItemData::Category::Resource);
    EXPECT_EQ(it.GetData("change/normal")->name(), "きいろ");
    // One row from presentData and one from each of the six lists make 7.
    EXPECT_EQ(rp.results[0].resultData->keys().size(), 7u);
    EXPECT_EQ(rp.results[0].resultData->GetData("present/kanee_100")->amount(), 100);
    const auto* kanee = rl.results[0].resultData->GetLotteryDataSet(MstLotteryData::IdKaneeGacha);
    ASSERT_NE(kanee, nullptr);
    EXPECT_NE(rl.results[0].resultData->GetLotteryDataSet(MstLotteryData::IdOtakaraGacha), nullptr);
}

// ---------------------------------------------------------------- bad answers and rows

TEST_F(SpreadSheetTest, BadRowsAndAnswersFailNamingSheetAndRow) {
    struct Case {
        const char* name;
        const char* sheetName;
        std::string body;
        const char* named;  // in the log line
    };
    // The sheet a case does not spoil gets one of these good bodies, so the failure can be traced
    // to a single sheet.
    const std::string goodMission = Sheet({{"s1/clear", "clear", "0", "null"}});
    const std::string goodStage = Sheet({{"s1", "normal", "null", "null", "10", "t", "T"}});
    // Cells count from 0 and rows from 2. The short row has cells 0 to 4, so cell 5 is the first
    // one missing; the word ten stands in the second row received, which is row 3. Types are
    // matched with their case, so Clear is unknown where clear is valid.
    const Case cases[] = {
        {"short row", "stage", Sheet({{"s1", "normal", "null", "null", "10"}}),
         "sheet 'stage', row 2: cell 5 is missing"},
        {"text for a number", "mission",
         Sheet({{"s1/clear", "clear", "0", "null"}, {"s1/happy", "happy", "ten", "null"}}),
         "sheet 'mission', row 3: cell 2 'ten'"},
        {"number with a decimal comma", "stage", Sheet({{"s1", "normal", "null", "null", "1,5", "t", "T"}}),
         "row 2: cell 4"},
        {"unknown mission type", "mission", Sheet({{"s1/clear", "Clear", "0", "null"}}),
         "unknown mission type 'Clear'"},
        {"unknown stage type", "stage", Sheet({{"s1", "secret", "null", "null", "10", "t", "T"}}),
         "unknown stage type 'secret'"},
        {"non-string cell", "mission", R"({"range":"x","values":[["s1/clear","clear",0,"null"]]})", "sheet 'mission'"},
        {"values not rows", "mission", R"({"range":"x","values":"s1/clear"})", "'values' is not an array"},
        {"malformed JSON", "stage", R"({"range":"x","values":[["s1")",
         "sheet 'stage': the answer is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader and the server stay the same through the loop, so both bodies are registered
        // anew in each round to replace those of the round before.
        Serve("episode0", "mission", "A2:D40", std::string(c.sheetName) == "mission" ? c.body : goodMission);
        Serve("episode0", "stage", "A2:G40", std::string(c.sheetName) == "stage" ? c.body : goodStage);
        // A capture for each round keeps an earlier case's log line from satisfying this one.
        engine::ScopedLogCapture log;
        SpreadSheetMstEpisodeDataBase loader(sheet());
        Recorder<DBTaskResult<const MstEpisodeData*>> r(loader.onCompleteQueryGetMstEpisodeData());
        loader.QueryGetMstEpisodeData("episode0");
        ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
        EXPECT_TRUE(r.failed());
        // On a mismatch the last log line is printed, which shows what the loader wrote in place
        // of the expected text.
        EXPECT_TRUE(log.Contains(c.named)) << (log.lines().empty() ? "" : log.lines().back());
        EXPECT_TRUE(log.Contains("document 'episode0'"));
    }
}

TEST_F(SpreadSheetTest, RanksAndLevelsMustCoverOneToTheRowCountOnce) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        const char* named;
    };
    // With two rows the allowed ranks are 1 and 2, so rank 3 is refused and named at row 3, where
    // it stands. A gap needs no check of its own: when no rank repeats or leaves the range, none
    // can be absent.
    const Case cases[] = {
        {"rank above the row count", {{"1", "0", "3"}, {"3", "100", "3"}}, "row 3: rank 3 lies outside 1 … 2"},
        {"rank zero", {{"0", "0", "3"}}, "row 2: rank 0 lies outside"},
        {"repeated rank", {{"1", "0", "3"}, {"1", "100", "3"}}, "row 3: rank 1 repeats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These rows have three cells although the range asks for seven columns, so the failures
        // come from the ranks and not from the row length.
        Serve("growth", "Growth", "A2:G100", Sheet(c.rows));
        engine::ScopedLogCapture log;
        SpreadSheetMstPlayerGrowthDataBase loader(sheet());
        Recorder<DBTaskResult<const MstPlayerGrowthData*>> r(loader.onCompleteQueryGetMstPlayerGrowthData());
        loader.QueryGetMstPlayerGrowthData();
        ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
        EXPECT_TRUE(r.failed());
        EXPECT_TRUE(log.Contains(c.named)) << (log.lines().empty() ? "" : log.lines().back());
    }
}

// ---------------------------------------------------------------- multi-sheet answers

TEST_F(SpreadSheetTest, MultiSheetLoaderAnswersOnceAfterAllAndOneFailedSheetFailsIt) {
    Serve("buttonGrowth", "N", "A2:C110", Sheet({{"1", "10", "1"}}));
    Serve("buttonGrowth", "R", "A2:C110", Sheet({{"1", "20", "2"}}));
    // One sheet of the three fails on both sends, while the other two have good answers.
    _server.Route(PathOf("buttonGrowth", "SR", "A2:C110"), {{Reply::Kind::Answer, 500, "no"}});
    SpreadSheetMstButtonGrowthDataBase loader(sheet());
    Recorder<DBTaskResult<const MstButtonGrowthData*>> r(loader.onCompleteQueryGetMstButtonGrowthData());
    loader.QueryGetMstButtonGrowthData();
    ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
    // Goes on after the answer, so that a second result from the late sheets would make failed()
    // false.
    SettleFrames();
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(_server.requests().size(), 4u);  // N, R, and SR twice

    // Replaces the failing route. The same loader is asked again, to show that a failure does not
    // leave it stuck in the loading state.
    Serve("buttonGrowth", "SR", "A2:C110", Sheet({{"1", "30", "3"}}));
    loader.QueryGetMstButtonGrowthData();
    EXPECT_TRUE(loader.isLoading());
    // The recorder still holds the first result, so the test waits for two. For the same reason
    // succeeded() cannot be used below, as it asks for exactly one.
    ASSERT_TRUE(Pump([&] { return r.results.size() == 2; }));
    SettleFrames();
    ASSERT_EQ(r.results.size(), 2u);
    ASSERT_EQ(r.results[1].result.desc(), DBResult::Desc::Success);
    EXPECT_EQ(
        r.results[1].resultData->GetPresetData(MstButtonGrowthData::Preset::Type::SuperRare)->GetData(1)->requiredKanne,
        30);
}

TEST_F(SpreadSheetTest, AQueryWhileLoadingJoinsThePendingAnswer) {
    Serve("growth", "Growth", "A2:G100", Sheet({{"1", "0", "3"}}));
    engine::ScopedLogCapture log;
    SpreadSheetMstPlayerGrowthDataBase loader(sheet());
    Recorder<DBTaskResult<const MstPlayerGrowthData*>> r(loader.onCompleteQueryGetMstPlayerGrowthData());
    loader.QueryGetMstPlayerGrowthData();
    // Comes before any frame is ticked, so the first query is certainly still pending.
    loader.QueryGetMstPlayerGrowthData();
    ASSERT_TRUE(Pump([&] { return !r.results.empty(); }));
    // Leaves time for a second request or a second answer, which the next two checks rule out.
    SettleFrames();
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(_server.requests().size(), 1u);
    EXPECT_TRUE(log.Contains("already loading"));
}

TEST_F(SpreadSheetTest, DisposeCancelsThePendingQuery) {
    Serve("growth", "Growth", "A2:G100", Sheet({{"1", "0", "3"}}));
    SpreadSheetMstPlayerGrowthDataBase loader(sheet());
    Recorder<DBTaskResult<const MstPlayerGrowthData*>> r(loader.onCompleteQueryGetMstPlayerGrowthData());
    loader.QueryGetMstPlayerGrowthData();
    // Called before any tick, while the request is still in its first wait and nothing has been
    // sent.
    loader.Dispose();
    SettleFrames();
    // A disposed query ends in silence: the recorder gets neither a table nor a Failure, so a
    // caller must not wait for an answer after Dispose.
    EXPECT_TRUE(r.results.empty());
    EXPECT_EQ(_server.connectionCount(), 0);
}

}  // namespace
