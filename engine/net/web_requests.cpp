/*
 * Runs each permitted GET on its own thread and hands the answer back from a world phase hook. Get
 * queues a Transfer, its thread fills in the response and then raises `finished`, and
 * DeliverFinished collects, joins and answers it. The transfer list has no lock, so Get, Cancel
 * and DeliverFinished must run on one thread; a worker touches just its own Transfer, with atomics
 * for the flags.
 */
#include "engine/net/web_requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

namespace engine::net {

namespace {

// Runs before the first curl call and before a worker exists; call_once makes repeated calls from
// IsAllowedUrl and the constructor harmless.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsLoopbackHost(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

struct Buffer {
    std::string data;
    std::size_t cap = 0;
    bool overflow = false;
    const std::atomic<bool>* cancelled = nullptr;
};

// curl calls this for each piece of the body. The cap is tested before appending, so with a cap of
// 10 and 8 bytes held, 2 more fit but 3 abort the transfer.
std::size_t Write(char* ptr, std::size_t size, std::size_t count, void* user) {
    auto* b = static_cast<Buffer*>(user);
    const std::size_t n = size * count;
    if (b->data.size() + n > b->cap) {
        b->overflow = true;
        return 0;  // aborts the transfer
    }
    b->data.append(ptr, n);
    return n;
}

// A nonzero return makes curl abort. This is how a running transfer notices `cancelled`, and it
// needs CURLOPT_NOPROGRESS set to 0.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* b = static_cast<Buffer*>(user);
    return b->cancelled->load() ? 1 : 0;
}

WebResponse Perform(const std::string& url, const WebRequestOptions& options, const std::atomic<bool>& cancelled) {
    WebResponse out;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        out.error = "the transfer could not be set up";
        return out;
    }
    Buffer buffer;
    buffer.cap = options.maxBytes;
    buffer.cancelled = &cancelled;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead to an address IsAllowedUrl has not checked, so a 3xx ends as a
    // ProtocolError instead.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options.timeoutMs);
    // Keeps curl from using signals for time-outs, which does not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &buffer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &buffer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    out.status = status;
    // Tested first because the refused write also makes curl fail, and its general write error
    // would hide the real reason. The result stays ConnectionError even if the status was 200.
    if (buffer.overflow) {
        out.error = "the answer is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
        // curl's own text for the code: it never holds the address.
        out.error = curl_easy_strerror(code);
    } else if (status < 200 || status > 299) {
        out.result = WebResponse::Result::ProtocolError;
        out.error = "HTTP status " + std::to_string(status);
    } else {
        out.result = WebResponse::Result::Success;
        out.body = std::move(buffer.data);
    }
    return out;
}

}  // namespace

bool IsAllowedUrl(std::string_view url) {
    GlobalInitOnce();
    CURLU* u = curl_url();
    if (u == nullptr) return false;
    bool allowed = false;
    // With no flags set, curl does not guess a missing scheme, so text without one is refused.
    if (curl_url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            std::string_view s(scheme);
            allowed = s == "https" || (s == "http" && IsLoopbackHost(host));
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return allowed;
}

// Held by unique_ptr so the worker's raw pointer stays valid when the list grows or the entry
// moves. The thread must be joined before this is destroyed, or std::thread ends the process.
struct WebRequests::Transfer {
    std::uint64_t id = 0;
    Done done;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    WebResponse response;  // written by the thread before `finished`
    std::thread thread;
};

WebRequests::WebRequests(World& world) : _world(world) {
    GlobalInitOnce();
    _hook = _world.AddPhaseHook(FramePhase::Timers, [this] { DeliverFinished(); });
}

WebRequests::~WebRequests() {
    _world.RemovePhaseHook(_hook);
    // Flag all transfers before joining the first, so that they wind down together rather than one
    // after another.
    for (auto& t : _transfers) t->cancelled = true;
    for (auto& t : _transfers) {
        if (t->thread.joinable()) t->thread.join();
    }
}

rx::Subscription WebRequests::Get(const std::string& url, const WebRequestOptions& options, Done done) {
    auto t = std::make_unique<Transfer>();
    t->id = _nextId++;
    t->done = std::move(done);
    // A refused address is marked finished without a thread and takes the normal delivery path, so
    // `done` does not run inside Get.
    if (!IsAllowedUrl(url)) {
        t->response.error = "the address is not https (plain http only to a loopback host)";
        t->finished = true;
    } else {
        Transfer* raw = t.get();
        // Copies url and options, since the caller's references may be gone before the thread
        // reads them.
        t->thread = std::thread([raw, url, options] {
            raw->response = Perform(url, options, raw->cancelled);
            raw->finished = true;
        });
    }
    const std::uint64_t id = t->id;
    _transfers.push_back(std::move(t));
    return rx::Subscription([this, alive = std::weak_ptr<int>(_alive), id] {
        if (alive.lock()) Cancel(id);
    });
}

// The entry stays listed, and counted by pendingCount, until its thread ends and DeliverFinished
// joins it. An id already handed over matches nothing.
void WebRequests::Cancel(std::uint64_t id) {
    for (auto& t : _transfers) {
        if (t->id == id) {
            t->cancelled = true;
            t->done = nullptr;
        }
    }
}

void WebRequests::DeliverFinished() {
    // Finished transfers leave the list before callbacks run, because a callback may call Get,
    // which would invalidate the iterator.
    std::vector<std::unique_ptr<Transfer>> ready;
    for (auto it = _transfers.begin(); it != _transfers.end();) {
        if ((*it)->finished) {
            ready.push_back(std::move(*it));
            it = _transfers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& t : ready) {
        if (t->thread.joinable()) t->thread.join();
        if (t->done && !t->cancelled) t->done(t->response);
    }
}

}  // namespace engine::net
