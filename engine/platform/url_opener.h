// Opening web addresses in the system browser.
//
// Only non-empty absolute https: URLs with a host pass, with no whitespace,
// control characters or characters a URL never holds unescaped (" < > \ ^ ` { | }).
// The opener starts the program directly (posix_spawnp) with the URL as its one
// argument: no shell ever sees it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Empty when `url` may be opened, else why not. allowedHosts empty: any host.
std::string CheckOpenableUrl(std::string_view url, const std::vector<std::string>& allowedHosts = {});

class UrlOpener {
public:
    explicit UrlOpener(std::string program = "xdg-open") : _program(std::move(program)) {}
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // The argument vector the program is started with.
    std::vector<std::string> Arguments(const std::string& url) const { return {_program, url}; }
    // Starts the program; false and error when it could not be started.
    bool Open(const std::string& url, std::string* error = nullptr);
    // Collects finished openers (wait: blocks until all have finished). Returns how
    // many were collected.
    int Reap(bool wait);
    int runningCount() const { return static_cast<int>(_children.size()); }
    // Exit status of the last opener collected, -1 when none or killed.
    int lastExitStatus() const { return _lastExit; }

private:
    std::string _program;
    std::vector<int> _children;
    int _lastExit = -1;
};

}  // namespace engine
