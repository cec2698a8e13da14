/*
 * Decides whether a web address may be opened and starts an external program with it.
 * CheckOpenableUrl is a pure text check that returns the reason for a refusal, or an empty string.
 * UrlOpener does not call it, so callers run the check before Open. Open records the id of each
 * child it starts, and Reap later collects the finished ones and keeps the last exit status.
 */
#include "engine/platform/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine {
namespace {

// Takes an unsigned char because a plain char may be signed: bytes from 0x80 up would then be
// negative and count as controls. As it stands, such bytes pass.
bool Forbidden(unsigned char c) {
    if (c <= 0x20 || c == 0x7F) return true;  // controls and whitespace
    switch (c) {
        case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}':
            return true;
        default:
            return false;
    }
}

// Folds ASCII letters only, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string CheckOpenableUrl(std::string_view url, const std::vector<std::string>& allowedHosts) {
    if (url.empty()) return "empty URL";
    for (char c : url) {
        if (Forbidden(static_cast<unsigned char>(c))) return "URL holds a space, control or unsafe character";
    }
    constexpr std::string_view kScheme = "https://";
    if (url.size() < kScheme.size() || !EqualsIgnoreCase(url.substr(0, kScheme.size()), kScheme)) {
        return "only absolute https: URLs are opened";
    }
    std::string_view rest = url.substr(kScheme.size());
    // The authority ends at the first '/', '?' or '#', or runs to the end of the URL if there is
    // none.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority.substr(0, authority.find(':'));
    if (host.empty()) return "URL has no host";
    if (!allowedHosts.empty()) {
        bool allowed = false;
        for (const std::string& h : allowedHosts) allowed = allowed || EqualsIgnoreCase(host, h);
        if (!allowed) return "host " + std::string(host) + " is not allowed";
    }
    return {};
}

// Does not wait: openers that are still running carry on after this object is gone.
UrlOpener::~UrlOpener() { Reap(false); }

bool UrlOpener::Open(const std::string& url, std::string* error) {
    std::vector<std::string> args = Arguments(url);
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay alive and unchanged until the spawn
    // call returns. The list has to end with a null pointer.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error number is the return value and not errno. The child gets this process's
    // environment, and the program is looked up in PATH.
    int rc = posix_spawnp(&pid, _program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        if (error) *error = "cannot start " + _program + ": " + std::strerror(rc);
        return false;
    }
    _children.push_back(static_cast<int>(pid));
    return true;
}

int UrlOpener::Reap(bool wait) {
    int reaped = 0;
    for (std::size_t i = 0; i < _children.size();) {
        int status = 0;
        pid_t r = waitpid(static_cast<pid_t>(_children[i]), &status, wait ? 0 : WNOHANG);
        // Zero means the child is still running; an interrupted wait also keeps it in the list for
        // a later call.
        if (r == 0 || (r < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        // A child killed by a signal, or one that could not be waited for, counts as -1.
        _lastExit = (r > 0 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
        // The next child moves into slot i, so the index stays where it is.
        _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(i));
        ++reaped;
    }
    return reaped;
}

}  // namespace engine
