/*
 * Turns an asset path into a parsed JSON document or a typed value and keeps it, so the pointers
 * handed out last until ClearCache. A path is normalised to a key, and the key is looked up among
 * the cached documents, then among the prefetched reads, before the file itself is read. Typed
 * values sit on top in two maps, one by type and key, the other by type and the caller's own
 * spelling. The shared State has no lock: prefetch workers see just the list they were given and
 * their finished flag, and their results and error messages enter State through LoadJson. Async
 * requests wait in State as raw pointers until a world hook completes them.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/assets/json_prefetch.h"
#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A document read from its file, or the message saying why it could not be.
struct ReadResult {
    Json doc;
    std::string error;
};

// A large top-level array (a scene file) is parsed element by element in a few
// slices at once. False when the text is no such array or a slice does not parse:
// the whole-text parse then gives the document or the message.
constexpr std::size_t kSliceBytes = 48 * 1024;
// With slices of at least 48 KiB, a text under 96 KiB is parsed whole, and one of 192 KiB or more
// gets all four slices.
constexpr std::size_t kMaxSlices = 4;
// Worker threads of one prefetch list (LoadJson reads what none has started).
constexpr std::size_t kListWorkers = 3;

// One scan finds where each element begins and ends, the slices parse elements into places fixed
// in advance, and the values are then moved out in order. `out` is written only on success, so
// after false the caller can still use it for the whole-text parse.
bool ParseArrayInSlices(const std::string& text, Json& out) {
    std::size_t i = text.find_first_not_of(" \t\r\n");
    if (i == std::string::npos || text[i] != '[') return false;
    // Element bounds [begin, end) at depth 1; brackets inside strings do not count.
    std::vector<std::pair<std::size_t, std::size_t>> elements;
    // Bounds keep the surrounding blanks, which the parser skips: "[1, 2]" gives "1" and " 2".
    // "[1,]" gives an empty last element, which fails to parse.
    std::size_t begin = i + 1;
    int depth = 1;
    bool inString = false;
    std::size_t close = std::string::npos;
    for (std::size_t k = i + 1; k < text.size() && close == std::string::npos; ++k) {
        const char c = text[k];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string.
                ++k;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{': ++depth; break;
            case ']':
            case '}':
                // Both kinds of closer count alike here. "[1}" reaches depth 0 at the brace and is
                // refused after the loop; a mismatch inside an element is caught when that element
                // is parsed.
                if (--depth == 0) {
                    elements.emplace_back(begin, k);
                    close = k;
                }
                break;
            case ',':
                if (depth == 1) {
                    elements.emplace_back(begin, k);
                    begin = k + 1;
                }
                break;
            default: break;
        }
    }
    if (close == std::string::npos || text[close] != ']') return false;
    // Anything but blanks after the array is an error that only the whole-text parse can word
    // properly.
    if (text.find_first_not_of(" \t\r\n", close + 1) != std::string::npos) return false;
    // 150,000 bytes give 3 slices (150,000 / 49,152, rounded down).
    const std::size_t slices = std::min(kMaxSlices, text.size() / kSliceBytes);
    if (slices < 2 || elements.size() < slices) return false;

    // Sized before the threads start: each slice writes to its own indices, so no lock is needed
    // and nothing is reallocated under a running slice.
    std::vector<Json> values(elements.size());
    auto parseRange = [&](std::size_t from, std::size_t to) {
        for (std::size_t e = from; e < to; ++e) {
            values[e] = Json::parse(text.data() + elements[e].first, text.data() + elements[e].second, nullptr, false);
            if (values[e].is_discarded()) return false;
        }
        return true;
    };
    // Slices of about equal text, the first on this thread.
    std::vector<std::size_t> cuts{0};
    const std::size_t share = (close - i) / slices;
    for (std::size_t e = 0; e < elements.size() && cuts.size() < slices; ++e) {
        // With three slices over 150,000 characters the share is 50,000, so cuts fall at the first
        // elements starting at least 50,000 and 100,000 after the bracket. At most one cut is made
        // per element, so a very long element can leave fewer slices than planned.
        if (elements[e].first - i >= share * cuts.size()) cuts.push_back(e);
    }
    cuts.push_back(elements.size());
    std::vector<std::future<bool>> others;
    try {
        for (std::size_t s = 1; s + 1 < cuts.size(); ++s) {
            others.push_back(std::async(std::launch::async, parseRange, cuts[s], cuts[s + 1]));
        }
    } catch (const std::system_error&) {
        // The slices already started use this function's locals, so they must end before it
        // returns.
        for (auto& f : others) f.wait();
        return false;
    }
    bool ok = parseRange(cuts[0], cuts[1]);
    // get() stands before `&& ok` so that it is called even after a failure; the other order would
    // skip the remaining futures.
    for (auto& f : others) ok = f.get() && ok;
    if (!ok) return false;
    out = Json::array();
    out.get_ref<Json::array_t&>().reserve(values.size());
    for (Json& v : values) out.push_back(std::move(v));
    return true;
}

// Touches nothing shared: prefetches run it on a worker thread.
ReadResult ReadDocument(const std::string& key, const std::string& file) {
    ReadResult out;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        out.error = key + ": asset not found (" + file + ")";
        return out;
    }
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        // Cut to what was really read, in case the file became shorter after it was measured.
        text.resize(static_cast<std::size_t>(in.gcount()));
    } else {
        // Reached when the size is zero or cannot be told. The stream's error state is cleared and
        // whatever it yields is copied; an empty file ends as a parse error.
        in.clear();
        std::ostringstream all;
        all << in.rdbuf();
        text = std::move(all).str();
    }
    // Checked on the text, before either way of parsing starts to descend into it.
    if (!JsonDepthWithin(text)) {
        out.error = key + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return out;
    }
    if (ParseArrayInSlices(text, out.doc)) return out;
    out.doc = Json::parse(text, nullptr, false);
    if (out.doc.is_discarded()) {
        // Re-parse with exceptions for the position of the fault.
        std::string where;
        try {
            Json again = Json::parse(text);
            where = ": " + std::string(JsonTypeName(again));
        } catch (const Json::parse_error& e) {
            where = std::string(": ") + e.what();
        }
        // A discarded value is not a document, so a failed read carries null beside its message.
        out.doc = Json();
        out.error = key + ": parse error" + where;
    }
    return out;
}

// One document of a prefetch list: whoever claims it first (a worker, or
// LoadJson before any worker got to it) reads it.
struct ListedRead {
    std::string key;
    std::string file;
    // exchange(true) returns the old value, so exactly one caller sees false and owns the read.
    // ClearCache and ~State claim reads too, just to keep workers from starting them.
    std::atomic<bool> claimed{false};
    std::promise<ReadResult> result;  // set by the worker that claimed it
};

// The taking side of a listed read. `result` is only ever filled when a worker made the claim, so
// LoadJson must try the claim before it waits.
struct Prefetch {
    std::future<ReadResult> result;
    std::shared_ptr<ListedRead> listed;
};

// A prefetch list's documents, taken by its workers from the end: the caller's
// loads, which follow the list's order, meet them in the middle.
struct ReadList {
    std::vector<std::shared_ptr<ListedRead>> reads;
    // Only this counter changes while workers run; `reads` is complete before the first of them
    // starts.
    std::atomic<std::size_t> next{0};

    void Work() {
        // Each index goes to one worker. With three reads, indices 0, 1, 2 stand for elements 2,
        // 1, 0. An index past the end just stops the loop.
        for (std::size_t i = next++; i < reads.size(); i = next++) {
            ListedRead& r = *reads[reads.size() - 1 - i];
            if (r.claimed.exchange(true)) continue;
            try {
                r.result.set_value(ReadDocument(r.key, r.file));
            } catch (...) {
                // Handed to LoadJson, where get() throws it again. An exception leaving the thread
                // function would end the program.
                r.result.set_exception(std::current_exception());
            }
        }
    }
};

// A list worker's thread, and whether it has finished (then joining it is quick).
struct ListWorker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
};

struct State {
    std::string root;
    bool rootSet = false;
    int asyncFrames = 1;
    // Map nodes do not move, so pointers given out by LoadJson survive later insertions.
    std::map<std::string, Json> json;
    std::map<std::string, Prefetch> prefetched;  // not yet taken by LoadJson
    std::vector<ListWorker> listWorkers;
    // Not owned: the caller holds each request, and its destructor takes it out through Forget.
    std::vector<ResourceRequestBase*> pending;  // request order
    // The address alone does not identify a world, since a new one may be created where an old one
    // stood; Enqueue therefore tests hookAlive as well.
    World* hookedWorld = nullptr;
    std::weak_ptr<int> hookAlive;  // expires when the world drops its hooks

    ~State() {
        // Claiming everything makes the workers skip what they have not begun, so the joins wait
        // only for reads in progress. A std::thread destroyed while still joinable would terminate
        // the program.
        for (auto& [key, p] : prefetched) p.listed->claimed.exchange(true);
        for (ListWorker& w : listWorkers) w.thread.join();
    }
    // Joins the workers that have finished, so their threads are not kept.
    void ReapWorkers() {
        std::erase_if(listWorkers, [](ListWorker& w) {
            // Pairs with the release store made as the worker's last step; only the thread's own
            // exit is left to wait for.
            if (!w.finished->load(std::memory_order_acquire)) return false;
            w.thread.join();
            return true;
        });
    }
};

State& state() {
    static State s;
    return s;
}

// For /opt/game/bin/app this tries /opt/game/bin/assets, /opt/game/assets, /opt/assets and
// /assets. Without a readable /proc/self/exe, or with no such folder, it falls back to "assets"
// relative to the working directory.
std::string FindDefaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            fs::path candidate = dir / "assets";
            if (fs::is_directory(candidate, ec)) return candidate.string();
            // The parent of the root is the root itself, so without this the walk would never end.
            if (dir == dir.root_path()) break;
        }
    }
    return "assets";
}

}  // namespace

ResourceRequestBase::~ResourceRequestBase() { Resources::Forget(this); }

void Resources::SetAssetRoot(std::string root) {
    State& s = state();
    while (root.size() > 1 && (root.back() == '/' || root.back() == '\\')) root.pop_back();
    // Keys do not contain the root, so entries read under another root would be taken for files of
    // the new one. Trailing separators are already gone: "data/" after "data" keeps the cache.
    if (s.root != root) ClearCache();
    s.root = std::move(root);
    s.rootSet = true;
}

const std::string& Resources::assetRoot() {
    State& s = state();
    if (!s.rootSet) {
        s.root = FindDefaultRoot();
        s.rootSet = true;
    }
    return s.root;
}

// The extension is put back even if the key seems to have one: key "x.json" is the file
// x.json.json.
std::string Resources::FilePath(std::string_view normalisedPath) {
    return assetRoot() + "/" + std::string(normalisedPath) + ".json";
}

namespace {

// A path that normalises to itself (the common case: cache hits by a literal path).
bool IsNormal(std::string_view p) {
    if (p.empty() || p.front() == '/' || (p.size() > 1 && p[1] == ':')) return false;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is checked like the others; a trailing
    // slash shows up there as an empty part.
    for (std::size_t i = 0; i <= p.size(); ++i) {
        if (i < p.size() && p[i] == '\\') return false;
        if (i < p.size() && p[i] != '/') continue;
        const std::string_view part = p.substr(start, i - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (i == p.size() && part.size() > 5 && part.substr(part.size() - 5) == ".json") return false;
        start = i + 1;
    }
    return true;
}

}  // namespace

// On failure `out` is left as it was and `error` says why. Nothing is logged, which lets Exists
// and the prefetches probe a path silently.
bool Resources::NormalizePath(std::string_view path, std::string& out, std::string& error) {
    if (IsNormal(path)) {
        out.assign(path);
        return true;
    }
    std::string p(path);
    // Done before the tests below, so that a leading backslash counts as absolute too.
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.empty()) {
        error = "empty path";
        return false;
    }
    if (p.front() == '/' || (p.size() > 1 && p[1] == ':')) {
        error = "absolute paths are not allowed";
        return false;
    }
    std::vector<std::string> parts;
    std::stringstream in(p);
    std::string part;
    while (std::getline(in, part, '/')) {
        if (part.empty() || part == ".") continue;
        // Refused wherever it stands, even in "a/../b", which would stay inside the root.
        if (part == "..") {
            error = "'..' may not leave or walk the asset root";
            return false;
        }
        parts.push_back(part);
    }
    if (parts.empty()) {
        error = "empty path";
        return false;
    }
    std::string& last = parts.back();
    // Removed once and only from a longer name: "x.json.json" becomes "x.json", while "a/.json"
    // keeps its name.
    if (last.size() > 5 && last.compare(last.size() - 5, 5, ".json") == 0) last.resize(last.size() - 5);
    out.clear();
    for (const std::string& s : parts) {
        if (!out.empty()) out += '/';
        out += s;
    }
    return true;
}

bool Resources::Normalize(std::string_view path, std::string& key) {
    std::string error;
    if (NormalizePath(path, key, error)) return true;
    Log::Dev("assets: '" + std::string(path) + "': " + error);
    return false;
}

bool Resources::Exists(std::string_view path) {
    std::string key, error;
    if (!NormalizePath(path, key, error)) return false;
    std::error_code ec;
    return fs::is_regular_file(FilePath(key), ec);
}

// Failures are not cached: a missing or malformed file is read and reported again at each call.
const Json* Resources::LoadJson(std::string_view path) {
    std::string key;
    if (!Normalize(path, key)) return nullptr;
    State& s = state();
    auto it = s.json.find(key);
    if (it != s.json.end()) return &it->second;

    ReadResult read;
    if (auto pre = s.prefetched.find(key); pre != s.prefetched.end()) {
        Prefetch p = std::move(pre->second);
        // Taken out before the result is known, so a prefetched read serves one load, whether it
        // succeeds or fails.
        s.prefetched.erase(pre);
        if (!p.listed->claimed.exchange(true)) {
            read = ReadDocument(key, FilePath(key));  // no worker got to it yet
        } else {
            // Polled: a blocked thread can take milliseconds to be woken on a busy machine.
            while (p.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) std::this_thread::yield();
            read = p.result.get();
        }
    } else {
        read = ReadDocument(key, FilePath(key));
    }
    if (!read.error.empty()) {
        Log::Dev(read.error);
        return nullptr;
    }
    return &s.json.emplace(key, std::move(read.doc)).first->second;
}

void PrefetchJson(std::string_view path) { PrefetchJsonAll({path}); }

void PrefetchJsonAll(const std::vector<std::string_view>& paths) {
    State& s = state();
    auto list = std::make_shared<ReadList>();
    for (std::string_view path : paths) {
        std::string key, error;
        if (!Resources::NormalizePath(path, key, error)) continue;
        // Also drops repeats within the list, as the first occurrence is already in `prefetched`.
        if (s.json.count(key) != 0 || s.prefetched.count(key) != 0) continue;
        auto read = std::make_shared<ListedRead>();
        read->file = Resources::FilePath(key);
        read->key = std::move(key);
        s.prefetched.emplace(read->key, Prefetch{read->result.get_future(), read});
        list->reads.push_back(std::move(read));
    }
    // Done at each call, even one with nothing to read, so finished threads do not pile up.
    s.ReapWorkers();
    if (list->reads.empty()) return;
    // About one worker for two documents, since the caller reads as well: 1 gives 1, 3 gives 2,
    // and 5 or more give 3.
    const std::size_t workers = std::min<std::size_t>(kListWorkers, (list->reads.size() + 1) / 2);
    s.listWorkers.reserve(s.listWorkers.size() + workers);  // a started thread always finds its place
    for (std::size_t w = 0; w < workers; ++w) {
        try {
            auto finished = std::make_shared<std::atomic<bool>>(false);
            // The thread shares ownership of the list and the flag, so both outlive this call.
            std::thread thread([list, finished] {
                list->Work();
                finished->store(true, std::memory_order_release);
            });
            s.listWorkers.push_back({std::move(thread), std::move(finished)});
        } catch (const std::system_error&) {
            break;  // what no worker claims, LoadJson reads itself
        }
    }
}

// Counts threads not yet joined, including those that have finished but were not reaped.
std::size_t JsonPrefetchWorkers() { return state().listWorkers.size(); }

// True until LoadJson takes the read or the cache is cleared, even if a worker has long finished
// it.
bool JsonPrefetchPending(std::string_view path) {
    std::string key, error;
    return Resources::NormalizePath(path, key, error) && state().prefetched.count(key) != 0;
}

std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Resources::CacheBase>>& Resources::typedCache() {
    static std::map<std::pair<std::type_index, std::string>, std::unique_ptr<CacheBase>> cache;
    return cache;
}

const void* Resources::FindCached(std::type_index type, const std::string& key) {
    auto& cache = typedCache();
    auto it = cache.find({type, key});
    return it == cache.end() ? nullptr : it->second->get();
}

// Replacing an entry would free a value that pathCache may still point to; Load stores only after
// FindCached has found nothing.
void Resources::StoreCached(std::type_index type, const std::string& key, std::unique_ptr<CacheBase> entry) {
    typedCache()[{type, key}] = std::move(entry);
}

namespace {

// `is_transparent` lets find() compare a string_view with the stored strings, so a lookup builds
// no std::string.
struct PathKeyLess {
    using is_transparent = void;
    using View = std::pair<std::type_index, std::string_view>;
    static View AsView(const std::pair<std::type_index, std::string>& k) { return {k.first, k.second}; }
    static View AsView(const View& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return AsView(a) < AsView(b);
    }
};

// The pointers belong to typedCache entries, so the two maps have to be cleared together.
std::map<std::pair<std::type_index, std::string>, const void*, PathKeyLess>& pathCache() {
    static std::map<std::pair<std::type_index, std::string>, const void*, PathKeyLess> cache;
    return cache;
}

}  // namespace

const void* Resources::FindCachedByPath(std::type_index type, std::string_view path) {
    auto& cache = pathCache();
    auto it = cache.find(PathKeyLess::View{type, path});
    return it == cache.end() ? nullptr : it->second;
}

void Resources::RememberPath(std::type_index type, std::string_view path, const void* value) {
    pathCache().insert_or_assign({type, std::string(path)}, value);
}

// Frees every cached value: pointers from Load, LoadJson and finished requests must not be used
// afterwards.
void Resources::ClearCache() {
    pathCache().clear();
    typedCache().clear();
    State& s = state();
    s.json.clear();
    // Listed reads no worker has started are dropped; the others are waited for.
    for (auto& [key, p] : s.prefetched) p.listed->claimed.exchange(true);
    for (ListWorker& w : s.listWorkers) w.thread.join();
    s.listWorkers.clear();
    s.prefetched.clear();
}

std::vector<std::string> Resources::CachedJsonPaths() {
    std::vector<std::string> out;
    out.reserve(state().json.size());
    for (const auto& [key, doc] : state().json) out.push_back(key);
    return out;
}

// Counts for requests made from now on; those already waiting keep their due frame. A negative
// number acts as 0, completion inside the call.
void Resources::SetAsyncFrames(int frames) { state().asyncFrames = std::max(0, frames); }
int Resources::asyncFrames() { return state().asyncFrames; }

void Resources::Enqueue(ResourceRequestBase* request) {
    State& s = state();
    World* world = World::Current();
    if (s.asyncFrames == 0 || world == nullptr) {
        request->Complete();
        return;
    }
    if (s.hookedWorld != world || s.hookAlive.expired()) {
        auto alive = std::make_shared<int>(0);
        s.hookAlive = alive;
        s.hookedWorld = world;
        // The hook owns `alive`, so hookAlive expires with it. One hook serves all requests of its
        // world.
        world->AddPhaseHook(FramePhase::AfterFlush, [alive, world] {
            State& st = state();
            const std::int64_t frame = world->clock().frameCount();
            // Due requests leave `pending` before any completes, because Complete runs asset
            // readers, and one that starts another async load would change the vector during the
            // walk.
            std::vector<ResourceRequestBase*> due;
            for (auto it = st.pending.begin(); it != st.pending.end();) {
                if ((*it)->_dueFrame <= frame) {
                    due.push_back(*it);
                    it = st.pending.erase(it);
                } else {
                    ++it;
                }
            }
            for (ResourceRequestBase* r : due) r->Complete();
        });
    }
    // Asked for in frame 10 with asyncFrames 2, a request completes in the AfterFlush phase of
    // frame 12.
    request->_dueFrame = world->clock().frameCount() + s.asyncFrames;
    s.pending.push_back(request);
}

// Does nothing for a request that has completed or was never queued.
void Resources::Forget(ResourceRequestBase* request) {
    auto& p = state().pending;
    p.erase(std::remove(p.begin(), p.end(), request), p.end());
}

void Resources::ReportRejected(const std::string& key, std::string_view reason) {
    Log::Dev(key + ": " + std::string(reason));
}

void Resources::ReportFieldError(const std::string& key, std::string_view field, std::string_view message) {
    Log::Dev(key + ": field '" + std::string(field) + "': " + std::string(message));
}

}  // namespace engine
