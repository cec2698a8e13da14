/*
 * Tests the URL check, its use by the headless platform and the start of a real program. The first
 * two tests launch nothing: one compares verdicts on a table of URLs, the other looks at which
 * URLs the headless platform recorded. The last one spawns the standard `test` utility and reads
 * its exit status to show how the URL arrived.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/headless_platform.h"

namespace engine {
namespace {

// The table asks only whether a URL passes, not for which reason; the actual reason is printed
// when a case fails.
TEST(UrlOpenerTest, OnlyAbsoluteHttpsUrlsPass) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"https://example.com/terms", true},
        {"HTTPS://example.com", true},
        {"https://example.com:8443/a?b=c#d", true},
        {"https://user@example.com/", true},
        {"https://example.com/it's/$(reboot)/;ls&x=1", true},  // no shell: harmless characters
        {"", false},
        {"http://example.com", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"//example.com/path", false},
        {"/relative/path", false},
        {"example.com", false},
        {"https:example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:443/", false},
        {"https://example.com/a b", false},
        {" https://example.com", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/\n", false},
        {"https://example.com/a|b", false},
        {"https://example.com/`id`", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckOpenableUrl(c.url).empty(), c.ok) << "'" << c.url << "' -> " << CheckOpenableUrl(c.url);
    }
    // Hosts are compared without regard to case, and a host outside a non-empty list is refused
    // although the URL is otherwise valid.
    EXPECT_TRUE(CheckOpenableUrl("https://Example.com/x", {"example.com"}).empty());
    EXPECT_NE(CheckOpenableUrl("https://evil.example/x", {"example.com"}), "");
}

TEST(UrlOpenerTest, HeadlessRecordsOnlyAcceptedUrls) {
    HeadlessPlatform p;
    ScopedLogCapture log;
    EXPECT_TRUE(p.OpenURL("https://example.com/privacy"));
    EXPECT_FALSE(p.OpenURL("http://example.com/privacy"));
    EXPECT_FALSE(p.OpenURL(""));
    // Comparing the whole list shows that the two refused URLs left no trace in it.
    EXPECT_EQ(p.openedUrls(), (std::vector<std::string>{"https://example.com/privacy"}));
    EXPECT_TRUE(log.Contains("OpenURL refused"));

    // The platform takes its allowed hosts from the configuration it is built with. This URL is
    // well formed, so only the host list can cause the refusal.
    PlatformConfig cfg;
    cfg.urlAllowedHosts = {"example.com"};
    HeadlessPlatform limited(cfg);
    EXPECT_FALSE(limited.OpenURL("https://other.example/"));
    EXPECT_TRUE(limited.openedUrls().empty());
}

// The URL holds quotes, a semicolon and a command substitution, which a shell would act on but
// which the URL check accepts.
TEST(UrlOpenerTest, TheUrlReachesTheProgramAsOneArgument) {
    const std::string url = "https://example.com/it's;$(false)&&false'";
    ASSERT_TRUE(CheckOpenableUrl(url).empty());
    // `test STRING` succeeds only for exactly one non-empty argument; a shell
    // would have split and run this one.
    UrlOpener opener("test");
    EXPECT_EQ(opener.Arguments(url), (std::vector<std::string>{"test", url}));
    ASSERT_TRUE(opener.Open(url));
    // Waiting makes the exit status available to the next line; without it the child might still
    // be running. Status 0 is the proof that the URL came through as a single argument.
    EXPECT_EQ(opener.Reap(true), 1);
    EXPECT_EQ(opener.lastExitStatus(), 0);
    EXPECT_EQ(opener.runningCount(), 0);

    // A program that does not exist must be reported by Open itself, with its name in the message,
    // and not later through an exit status.
    UrlOpener missing("pom-no-such-opener");
    std::string error;
    EXPECT_FALSE(missing.Open(url, &error));
    EXPECT_NE(error.find("cannot start pom-no-such-opener"), std::string::npos);
}

}  // namespace
}  // namespace engine
