// A small HTTP server for tests: listens on 127.0.0.1 on a free port, one
// thread per connection, answers GET paths from a table of routes and
// records every request path in order. Stopped (and joined) by its
// destructor; every wait in it is bounded.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
public:
    // What one request to a path gets: a status and body, a dropped
    // connection, or no answer until the server stops.
    struct Reply {
        enum class Kind { Answer, Drop, Hang };
        Reply(Kind k = Kind::Answer, int s = 200, std::string b = {}, std::string h = {})
            : kind(k), status(s), body(std::move(b)), headers(std::move(h)) {}
        Kind kind = Kind::Answer;
        int status = 200;
        std::string body;
        std::string headers;  // extra header lines, each ending in "\r\n"
    };

    LoopbackHttpServer() {
        // Port 0 lets the system pick a free port, which getsockname reads back. The socket is
        // bound and listening before the constructor returns, so a client may connect at once.
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(_listen, 16);
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _accept = std::thread([this] { AcceptLoop(); });
    }
    // The order matters. _stop makes the loops end, the accept thread is joined before _workers is
    // walked because it is the one that adds to it, and the listening socket is closed last
    // because AcceptLoop polls it.
    ~LoopbackHttpServer() {
        _stop = true;
        _accept.join();
        for (auto& t : _workers) t.join();
        ::close(_listen);
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(_port); }
    int port() const { return _port; }

    // Replies for `path` in turn; the last one repeats.
    void Route(const std::string& path, std::vector<Reply> replies) {
        // A new call replaces what is left of the path's earlier queue. With statuses 503 and 200,
        // the first request gets 503 and each later one 200; an empty list behaves like an unknown
        // path and gives 404.
        std::lock_guard lock(_mutex);
        _routes[path] = std::deque<Reply>(replies.begin(), replies.end());
    }
    void Serve(const std::string& path, std::string body) {
        Route(path, {Reply{Reply::Kind::Answer, 200, std::move(body)}});
    }

    std::vector<std::string> requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    // Counts accepted connections, including those that never send a full request.
    int connectionCount() const { return _connections; }

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort() {
        // The socket is bound to learn a free port number but never listens, and it is closed
        // before the number is returned.
        int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(s);
        return ntohs(addr.sin_port);
    }

private:
    // The 20 ms poll timeout lets the loop notice _stop even when no client connects.
    void AcceptLoop() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = ::accept(_listen, nullptr, nullptr);
            if (c < 0) continue;
            ++_connections;
            _workers.emplace_back([this, c] { Handle(c); });
        }
    }

    // Reads until the blank line that ends the headers. A header may arrive in pieces, so the
    // search runs over the collected text; _stop, five seconds or a closed connection end the
    // wait.
    void Handle(int c) {
        std::string in;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (in.find("\r\n\r\n") == std::string::npos && !_stop && std::chrono::steady_clock::now() < deadline) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buf[4096];
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            in.append(buf, static_cast<std::size_t>(n));
        }
        std::string path;
        // "GET /a?x=1 HTTP/1.1" has its second space at index 10, so six characters from index 4
        // give "/a?x=1". The query string is part of the path, and a route must include it. Other
        // methods are recorded as an empty path.
        if (in.rfind("GET ", 0) == 0) path = in.substr(4, in.find(' ', 4) - 4);
        Reply reply{Reply::Kind::Answer, 404, "{}"};
        {
            // Recording and choosing the reply share one lock, so the recorded order matches the
            // order in which replies were taken. It is released before sending, so a hanging
            // request does not block others.
            std::lock_guard lock(_mutex);
            _requests.push_back(path);
            auto it = _routes.find(path);
            if (it != _routes.end() && !it->second.empty()) {
                reply = it->second.front();
                if (it->second.size() > 1) it->second.pop_front();
            }
        }
        if (reply.kind == Reply::Kind::Hang) {
            while (!_stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else if (reply.kind == Reply::Kind::Answer) {
            // The extra headers go in front of the blank line, and MSG_NOSIGNAL keeps a client
            // that has already gone from raising SIGPIPE.
            std::string out = "HTTP/1.1 " + std::to_string(reply.status) +
                              " X\r\nContent-Type: application/json\r\n"
                              "Content-Length: " +
                              std::to_string(reply.body.size()) + "\r\nConnection: close\r\n" + reply.headers + "\r\n" +
                              reply.body;
            ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
        }
        ::close(c);
    }

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::atomic<int> _connections{0};
    std::thread _accept;
    std::vector<std::thread> _workers;
    // Guards _routes and _requests, which the test's thread and the connection threads both use.
    mutable std::mutex _mutex;
    std::map<std::string, std::deque<Reply>> _routes;
    std::vector<std::string> _requests;
};
