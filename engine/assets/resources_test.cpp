/*
 * Tests the resource loader through its public calls, on prepared assets and on files written to
 * temporary folders. The caches, the asset root and the async delay are process-wide, so a test
 * that needs a fresh read clears the cache or switches the root, and the async tests set their own
 * delay. Many checks compare pointers, since one instance per type and normalised path is part of
 * the contract, and log lines, since a failed load says why only there.
 */
#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/anim/animation_curve.h"
#include "engine/assets/curve_field.h"
#include "engine/assets/json_prefetch.h"
#include "engine/assets/ordered_dictionary.h"
#include "engine/assets/test_components.h"
#include "engine/core/log.h"
#include "engine/save/scoped_temp_folder.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Has Serialize but no ReadAsset, so ReadAssetValue takes the declared-fields branch, then runs
// PostLoad and after it Validate. The defaults differ from the values expected of Param/Good, so a
// field that was not read shows up.
struct TuningParam {
    float speed = 1.0f;
    int lives = 1;
    int divisor = 1;
    std::string name = "default";
    int mode = 0;
    Vector3 offset;
    Color tint;
    AnimationCurve jump;
    OrderedDictionary<std::string, int> table;
    float speedPerLife = 0.0f;  // derived

    void Serialize(Archive& ar) {
        ar("speed", speed);
        ar("lives", lives);
        ar("divisor", divisor);
        ar("name", name);
        ar("mode", mode);
        ar("offset", offset);
        ar("tint", tint);
        ar("jump", jump);
        ar("table", table);
    }
    // For Param/Good this is 4.5 / 3 = 1.5, a value the file need not contain.
    void PostLoad() { speedPerLife = speed / static_cast<float>(lives); }
    bool Validate(std::string& reason) const {
        if (divisor <= 0) {
            reason = "divisor must be positive";
            return false;
        }
        if (table.empty()) {
            reason = "table must not be empty";
            return false;
        }
        return true;
    }
};

// A type read through nlohmann's from_json.
struct NlohmannParam {
    float speed = 2.0f;
    int lives = 9;
};
// Has to be in the type's namespace, where the unqualified call in ReadAssetValue finds it.
// JsonField leaves the default when a field is absent, so a file without "lives" gives 9.
void from_json(const Json& j, NlohmannParam& p) {
    JsonField(j, "speed", p.speed);
    JsonField(j, "lives", p.lives);
}

// A second type read from the same files.
struct LivesParam {
    int lives = 0;
};
void from_json(const Json& j, LivesParam& p) { JsonField(j, "lives", p.lives); }

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { test::UseTestAssets(); }
};

TEST_F(ResourcesTest, GoodAssetReadsEveryFieldKeepsOrderAndIsCached) {
    ScopedLogCapture log;
    const TuningParam* p = Resources::Load<TuningParam>("Param/Good");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FLOAT_EQ(p->speed, 4.5f);
    EXPECT_EQ(p->lives, 3);
    EXPECT_EQ(p->name, "normal");
    EXPECT_EQ(p->mode, 2);
    EXPECT_FLOAT_EQ(p->offset.y, 2.0f);
    EXPECT_FLOAT_EQ(p->tint.g, 0.5f);
    EXPECT_FLOAT_EQ(p->tint.a, 1.0f);
    EXPECT_FLOAT_EQ(p->jump.Evaluate(1.0f), 2.0f);
    EXPECT_FLOAT_EQ(p->speedPerLife, 1.5f);  // PostLoad ran
    // The file's order, not the keys' order.
    std::vector<std::string> keys;
    // Collected by iteration, since Find would succeed in whatever order the entries are stored.
    for (const auto& [k, v] : p->table) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(*p->table.Find("alpha"), 2);
    EXPECT_EQ(p->table.Find("nope"), nullptr);

    // Same normalised path → the same instance.
    EXPECT_EQ(Resources::Load<TuningParam>("./Param//Good.json"), p);
    EXPECT_EQ(Resources::Load<TuningParam>("Param\\Good"), p);
    const Json* raw = Resources::LoadJson("Param/Good");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ((*raw)["lives"], 3);
    // Load<Json> goes straight to LoadJson, so it returns the cached document and not a second
    // copy.
    EXPECT_EQ(Resources::Load<Json>("Param/Good"), raw);
}

TEST_F(ResourcesTest, BadAssetsGiveNullAndNameThePathAndField) {
    struct Case {
        const char* path;
        std::vector<const char*> expected;  // substrings of one log line
    };
    // The cases fail at different stages: the file read, the parse, a field's type, Validate, and
    // the object check made before any field is read.
    const Case cases[] = {
        {"Param/Missing", {"Param/Missing", "not found"}},
        {"Param/Malformed", {"Param/Malformed", "parse error"}},
        {"Param/WrongType", {"Param/WrongType", "field 'speed'", "expected a number, got a string"}},
        {"Param/WrongCurve", {"Param/WrongCurve", "field 'jump'"}},
        {"Param/ZeroDivisor", {"Param/ZeroDivisor", "rejected: divisor must be positive"}},
        {"Param/EmptyTable", {"Param/EmptyTable", "rejected: table must not be empty"}},
        {"Param/NotAnObject", {"Param/NotAnObject", "expected an object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ScopedLogCapture log;
        EXPECT_EQ(Resources::Load<TuningParam>(c.path), nullptr);
        // Stops the test here if nothing was logged, because front() below needs a line.
        ASSERT_FALSE(log.lines().empty());
        bool found = false;
        for (const std::string& line : log.lines()) {
            bool all = true;
            // All the substrings must be in the same line; a path in one line and its field in
            // another would not help the reader of a log.
            for (const char* e : c.expected) all = all && line.find(e) != std::string::npos;
            found = found || all;
        }
        EXPECT_TRUE(found) << log.lines().front();
    }
}

// A prefetched document is the one a plain read gives, with the same messages,
// reported when LoadJson takes it (not when the worker reads it).
TEST_F(ResourcesTest, PrefetchedDocumentsAreThoseOfAPlainRead) {
    const char* paths[] = {"Param/Good", "Param/Missing", "Param/Malformed"};
    // Runs 0 to 2 prefetch each path alone and runs 3 to 5 as part of a list; run 4, for instance,
    // is Param/Missing from a list.
    for (int run = 0; run < 6; ++run) {
        const char* path = paths[run % 3];
        const bool listed = run >= 3;
        SCOPED_TRACE(std::string(path) + (listed ? " (listed)" : ""));
        Resources::ClearCache();
        std::vector<std::string> plainLines;
        Json plain;
        {
            ScopedLogCapture log;
            const Json* doc = Resources::LoadJson(path);
            // Copied, because the ClearCache below frees the document.
            if (doc != nullptr) plain = *doc;
            plainLines = log.lines();
        }
        Resources::ClearCache();
        ScopedLogCapture log;
        if (listed) {
            // In run 3 both entries are Param/Good, so this also covers a repeat within one list.
            PrefetchJsonAll({path, "Param/Good"});
        } else {
            PrefetchJson(path);
        }
        // Holds even if the worker is already done: a read stays pending until it is taken.
        EXPECT_TRUE(JsonPrefetchPending(path));
        EXPECT_TRUE(log.lines().empty());
        const Json* doc = Resources::LoadJson(path);
        EXPECT_FALSE(JsonPrefetchPending(path));
        // `plain` is still null when the plain read failed, so both reads must succeed or fail
        // alike.
        EXPECT_EQ(doc != nullptr, !plain.is_null());
        if (doc != nullptr) {
            EXPECT_EQ(*doc, plain);
        }
        EXPECT_EQ(log.lines(), plainLines);
    }
    // Run 5 left Param/Good prefetched and not taken; this load takes it.
    ASSERT_NE(Resources::LoadJson("Param/Good"), nullptr);
    PrefetchJson("Param/Good");  // cached: nothing to read
    EXPECT_FALSE(JsonPrefetchPending("Param/Good"));
    PrefetchJson("Param/Missing");
    Resources::ClearCache();  // waits for the worker and drops its result
    EXPECT_FALSE(JsonPrefetchPending("Param/Missing"));
    PrefetchJson("../outside");  // LoadJson reports bad paths; a prefetch ignores them
    EXPECT_FALSE(JsonPrefetchPending("../outside"));
    ASSERT_NE(Resources::LoadJson("Param/Good"), nullptr);
    PrefetchJsonAll({"../outside", "Param/Good"});  // and so does a list; cached entries are skipped
    EXPECT_FALSE(JsonPrefetchPending("../outside"));
    EXPECT_FALSE(JsonPrefetchPending("Param/Good"));
}

// A list read ahead gives every document once, whichever of the workers or the
// caller reads it; clearing the cache with reads still listed drops them.
TEST_F(ResourcesTest, ListedPrefetchesAreTakenInAnyOrderAndDroppedByAClear) {
    const std::vector<std::string_view> paths = {"Param/Good", "Param/Malformed", "Param/Missing"};
    Resources::ClearCache();
    // A copy again, as each round clears the cache.
    Json good = *Resources::LoadJson("Param/Good");
    // Repeated because the threads' timing decides whether a worker or the caller reads a
    // document.
    for (int round = 0; round < 20; ++round) {
        Resources::ClearCache();
        PrefetchJsonAll(paths);
        ScopedLogCapture log;
        // The loads go against the list's order. Workers also start at the end, so the first load
        // competes with them for the same document.
        EXPECT_EQ(Resources::LoadJson("Param/Missing"), nullptr);
        EXPECT_EQ(Resources::LoadJson("Param/Malformed"), nullptr);
        const Json* doc = Resources::LoadJson("Param/Good");
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(*doc, good);
        // One line for each of the two failures and none for Param/Good, whoever read them.
        EXPECT_EQ(log.lines().size(), 2u);
        for (std::string_view p : paths) EXPECT_FALSE(JsonPrefetchPending(p));
    }
    PrefetchJsonAll(paths);
    // Called right after the prefetch, when workers may not have started, be in the middle of a
    // read or be done.
    Resources::ClearCache();
    for (std::string_view p : paths) EXPECT_FALSE(JsonPrefetchPending(p));
    EXPECT_NE(Resources::LoadJson("Param/Good"), nullptr);
}

TEST_F(ResourcesTest, PrefetchWorkersAreNotKeptOnceTheyFinish) {
    Resources::ClearCache();
    ScopedLogCapture log;
    // A missing file is never cached, so each round starts a worker again.
    for (int round = 0; round < 200; ++round) {
        PrefetchJson("Param/Missing");
        EXPECT_EQ(Resources::LoadJson("Param/Missing"), nullptr);
    }
    // Workers still starting are joined by a later prefetch once they have finished.
    for (int wait = 0; wait < 500 && JsonPrefetchWorkers() > 1; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        PrefetchJson("Param/Missing");
        EXPECT_EQ(Resources::LoadJson("Param/Missing"), nullptr);
    }
    EXPECT_LE(JsonPrefetchWorkers(), 1u) << "finished workers are kept";
    Resources::ClearCache();
    // ClearCache joins every worker, so here the count is exact and needs no waiting.
    EXPECT_EQ(JsonPrefetchWorkers(), 0u);
}

// Large arrays (scene files) are parsed in slices: the document is the whole
// text's, and a fault anywhere gives the whole text's message.
TEST_F(ResourcesTest, LargeArraysReadAsTheWholeTextWould) {
    std::string big = "[";
    for (int i = 0; i < 4000; ++i) {
        if (i > 0) big += ",\n ";
        // The string holds commas, brackets and escaped quotes that the scan for element bounds
        // must pass over, and "v" nests arrays and objects whose commas do not separate elements.
        big += R"({"name": "o)" + std::to_string(i) + R"(", "s": "a, [b] {c} \"d,\"", "v": [1.5, {"k": []}]})";
    }
    // The text is now about 260,000 bytes, more than 4 × 49,152 = 196,608, so the good case is
    // parsed in the full four slices.
    big += "]\n";
    struct Case {
        const char* name;
        std::string text;
    };
    // WrongCloser ends the scan at a brace, Trailing has text after the array, and Unclosed never
    // gets back to depth 0. Each makes the sliced parse give up, and the whole-text parse must
    // then word the message.
    const Case cases[] = {
        {"Good", big},
        {"BadElement", big.substr(0, big.size() / 2) + "{]" + big.substr(big.size() / 2)},
        {"WrongCloser", big.substr(0, big.rfind(']')) + "}"},
        {"Trailing", big + "x"},
        {"Unclosed", big.substr(0, big.rfind(']'))},
    };
    ScopedTempFolder folder("pom-resources");
    ASSERT_FALSE(folder.path().empty());
    for (const Case& c : cases) {
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // it is loaded.
        std::ofstream(folder.path() / (std::string(c.name) + ".json")) << c.text;
    }
    Resources::SetAssetRoot(folder.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reference is nlohmann's own parse of the whole text, so the expected result does not
        // depend on how the loader splits it.
        const Json whole = Json::parse(c.text, nullptr, false);
        std::string expected;
        if (whole.is_discarded()) {
            try {
                const Json again = Json::parse(c.text);
                expected = std::string(c.name) + ": parse error: " + JsonTypeName(again);
            } catch (const Json::parse_error& e) {
                // Built as ReadDocument builds it, key first, so the comparison covers the
                // reported position too.
                expected = std::string(c.name) + ": parse error: " + e.what();
            }
        }
        ScopedLogCapture log;
        const Json* doc = Resources::LoadJson(c.name);
        if (expected.empty()) {
            ASSERT_NE(doc, nullptr);
            EXPECT_EQ(*doc, whole);
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_EQ(doc, nullptr);
            // Compares the whole log: a failed attempt in slices must not leave a line of its own.
            EXPECT_EQ(log.lines(), std::vector<std::string>{expected});
        }
    }
}

// A value found by the caller's spelling of a path is the one its normalised
// path names, per type, and a cleared cache reads the file again.
TEST_F(ResourcesTest, EverySpellingFindsTheValueOfItsPathUntilTheCacheIsCleared) {
    ScopedTempFolder folder("pom-resources");
    ASSERT_FALSE(folder.path().empty());
    std::filesystem::create_directories(folder.path() / "Param");
    // Replaces the file, with `lives` as the mark that tells which version was read.
    const auto write = [&](int lives) {
        std::ofstream(folder.path() / "Param" / "Odd.json") << R"({"speed": 2.0, "lives": )" << lives << "}";
    };
    write(3);
    Resources::SetAssetRoot(folder.path().string());

    const NlohmannParam* first = Resources::Load<NlohmannParam>("./Param//Odd.json");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lives, 3);
    // The first spelling is found as written. The others miss at first, are normalised to
    // Param/Odd, find the typed entry and are then remembered as well.
    for (const char* spelling : {"./Param//Odd.json", "Param/Odd", "Param\\Odd.json"}) {
        SCOPED_TRACE(spelling);
        EXPECT_EQ(Resources::Load<NlohmannParam>(spelling), first);
    }
    // The same spelling as before with another type: a path map that left out the type would
    // return the NlohmannParam here.
    const LivesParam* other = Resources::Load<LivesParam>("./Param//Odd.json");
    ASSERT_NE(other, nullptr);
    // Cast because pointers to unrelated types cannot be compared directly.
    EXPECT_NE(static_cast<const void*>(other), static_cast<const void*>(first));
    EXPECT_EQ(other->lives, 3);

    write(5);
    // Needed for the new content to be seen, as a cached value is not checked against its file.
    // `first` dangles from here on and is not used again.
    Resources::ClearCache();
    const NlohmannParam* again = Resources::Load<NlohmannParam>("./Param//Odd.json");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->lives, 5);
    // The short spelling must lead to the new value as well, which shows that no remembered path
    // outlived the clear.
    EXPECT_EQ(Resources::Load<NlohmannParam>("Param/Odd"), again);
}

TEST_F(ResourcesTest, PathsMayNotLeaveTheAssetRoot) {
    // The empty path is refused before it is split, and "./" after it, when no part is left.
    const char* bad[] = {"../Test/Param/Good", "Param/../../x", "/etc/passwd", "C:/x", "", "./"};
    for (const char* path : bad) {
        SCOPED_TRACE(path);
        ScopedLogCapture log;
        EXPECT_EQ(Resources::LoadJson(path), nullptr);
        // Exactly one line: the path is reported when it is normalised, and no file read follows
        // to add a second message.
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // The less obvious ones: only one ".json" is removed, a file named just ".json" keeps its
    // name, and dots inside a name are not a parent step.
    const std::pair<const char*, const char*> good[] = {
        {"Game/Param/PomDefaultParamObj", "Game/Param/PomDefaultParamObj"},
        {"a/b.json", "a/b"},
        {"x.json.json", "x.json"},
        {"a/.json", "a/.json"},
        {"a//b/", "a/b"},
        {"./a/./b", "a/b"},
        {"a\\b", "a/b"},
        {"a/b..c", "a/b..c"},
    };
    for (const auto& [path, expected] : good) {
        SCOPED_TRACE(path);
        std::string normal, why;
        EXPECT_TRUE(Resources::NormalizePath(path, normal, why));
        EXPECT_EQ(normal, expected);
    }
    std::string out, error;
    EXPECT_TRUE(Resources::NormalizePath("Game\\Param/./PomDefaultParamObj.json", out, error));
    EXPECT_EQ(out, "Game/Param/PomDefaultParamObj");
    EXPECT_EQ(Resources::FilePath(out), Resources::assetRoot() + "/Game/Param/PomDefaultParamObj.json");
}

TEST_F(ResourcesTest, FromJsonTypesReportTheFieldToo) {
    const NlohmannParam* good = Resources::Load<NlohmannParam>("Param/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_FLOAT_EQ(good->speed, 4.5f);
    EXPECT_EQ(good->lives, 3);
    ScopedLogCapture log;
    EXPECT_EQ(Resources::Load<NlohmannParam>("Param/WrongType"), nullptr);
    // JsonField throws with the field's name and ReadAssetValue adds the key, so this route gives
    // the same form of line as declared fields do.
    EXPECT_TRUE(log.Contains("Param/WrongType: field 'speed'"));
}

TEST_F(ResourcesTest, AsyncLoadCompletesAfterTheConfiguredFrames) {
    World world;
    // Set before the loads, because a request's due frame is fixed when it is queued.
    Resources::SetAsyncFrames(2);
    auto op = Resources::LoadAsync<TuningParam>("Param/Good");
    auto missing = Resources::LoadAsync<TuningParam>("Param/Missing");
    auto dropped = Resources::LoadAsync<TuningParam>("Param/Good");
    // Its destructor removes it from the pending list; otherwise the second Tick would complete a
    // request that no longer exists.
    dropped.reset();  // a dropped request is forgotten
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->asset(), nullptr);
    // The requests were queued at frame 0 and are due at frame 2, so this first frame must leave
    // them alone.
    world.Tick();
    EXPECT_FALSE(op->isDone());
    // Starts only now, so the message for Param/Missing must come from the frame that completes
    // the request.
    ScopedLogCapture log;
    world.Tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->ok());
    // An async load ends in the same cache as a direct one, hence the same instance.
    EXPECT_EQ(op->asset(), Resources::Load<TuningParam>("Param/Good"));
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->ok());
    EXPECT_TRUE(log.Contains("Param/Missing"));
}

class Waiter : public Component {
public:
    // Kept in the component, since the routine waits on a reference to it and dropping the request
    // would cancel the load.
    std::unique_ptr<ResourceRequest<TuningParam>> op;
    std::vector<std::int64_t> resumedAt;
    Routine Run() {
        op = Resources::LoadAsync<TuningParam>("Param/Good");
        co_await WaitDone(*op);
        resumedAt.push_back(world().clock().frameCount());
        co_await WaitDone(*op);  // already done: continues at once
        resumedAt.push_back(world().clock().frameCount());
    }
};

TEST_F(ResourcesTest, WaitDoneChecksFirstInTheSameFrame) {
    {
        World world;
        world.Tick();
        Resources::SetAsyncFrames(0);  // done inside the call
        Waiter* w = world.CreateGameObject("w")->AddComponent<Waiter>();
        world.StartRoutine(w, w->Run());
        // The request was complete before LoadAsync returned, so neither wait suspends and both
        // entries carry frame 1.
        EXPECT_EQ(w->resumedAt, (std::vector<std::int64_t>{1, 1}));
    }
    {
        World world;
        world.Tick();
        // Queued in frame 1, the request is now due in frame 2.
        Resources::SetAsyncFrames(1);
        Waiter* w = world.CreateGameObject("w")->AddComponent<Waiter>();
        world.StartRoutine(w, w->Run());
        EXPECT_TRUE(w->resumedAt.empty());
        world.Tick();  // completes in this frame's AfterFlush
        EXPECT_TRUE(w->op->isDone());
        EXPECT_TRUE(w->resumedAt.empty());
        world.Tick();  // the routine sees it in the next routine phase
        // Both entries are 3: the first wait ends one frame after completion, and the second finds
        // the request done and costs no further frame.
        EXPECT_EQ(w->resumedAt, (std::vector<std::int64_t>{3, 3}));
    }
}

}  // namespace
}  // namespace engine
