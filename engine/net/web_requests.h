// WebRequests: HTTP GET over libcurl for development tools. Each transfer runs
// on a thread of its own; answers are handed over on the main thread, in the
// Timers phase of a later frame, so a frame never waits on the network.
// Transfers are bounded by a time-out and a size cap, check certificates,
// follow no redirects and use https only (plain http only to a loopback
// host). Addresses are never logged: they may carry credentials.
// The game itself never links this library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/rx/subscription.h"

namespace engine::net {

struct WebRequestOptions {
    long timeoutMs = 10000;
    std::size_t maxBytes = 4u << 20;
};

// A finished request.
struct WebResponse {
    enum class Result { Success, ProtocolError, ConnectionError };
    Result result = Result::ConnectionError;
    long status = 0;    // the HTTP status, 0 when none arrived
    std::string body;   // the answer's body (empty unless Success)
    std::string error;  // what failed, without the address
    bool ok() const { return result == Result::Success; }
};

// Whether `url` may be requested: https, or http to 127.0.0.1, ::1 or localhost.
bool IsAllowedUrl(std::string_view url);

class WebRequests final : public IWorldService {
public:
    explicit WebRequests(World& world);
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;
    // Aborts and joins every transfer still running; their answers are dropped.
    ~WebRequests() override;

    using Done = std::function<void(const WebResponse&)>;
    // Starts a GET now. `done` runs once on the main thread in a later frame; an
    // address that is not allowed answers ConnectionError without a transfer.
    // Disposing the subscription aborts the transfer and drops the answer.
    rx::Subscription Get(const std::string& url, const WebRequestOptions& options, Done done);

    // Transfers started and not yet handed over.
    int pendingCount() const { return static_cast<int>(_transfers.size()); }

private:
    struct Transfer;
    void DeliverFinished();
    void Cancel(std::uint64_t id);

    World& _world;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);  // for subscriptions that outlive this
    int _hook = 0;
    std::uint64_t _nextId = 1;
    std::vector<std::unique_ptr<Transfer>> _transfers;
};

}  // namespace engine::net
