/*
 * Covers the address rule and the delivery of answers without touching the network. The request
 * tests use a refused address, which is finished as soon as Get returns, so a single Tick settles
 * the outcome without waiting on a thread.
 */
#include "engine/net/web_requests.h"

#include <gtest/gtest.h>

TEST(WebRequestsTest, OnlyHttpsOrPlainHttpToLoopback) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://sheets.example/v4/x", true},
        {"http://127.0.0.1:8080/v4", true},
        {"http://localhost/v4", true},
        {"http://[::1]:80/v4", true},
        {"http://sheets.example/v4", false},
        {"http://127.0.0.2/v4", false},
        {"ftp://127.0.0.1/v4", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::net::IsAllowedUrl(c.url), c.allowed) << c.url;
}

// A refused address never starts a transfer, and its answer still comes on a
// later frame, never within the call.
TEST(WebRequestsTest, RefusedAddressAnswersOnALaterFrame) {
    engine::World world;
    auto& web = world.Service<engine::net::WebRequests>();
    std::vector<engine::net::WebResponse> answers;
    auto sub =
        web.Get("http://sheets.example/v4", {}, [&](const engine::net::WebResponse& r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty());
    world.Tick();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, engine::net::WebResponse::Result::ConnectionError);
    // The error text must not repeat the host, since addresses may carry credentials.
    EXPECT_EQ(answers[0].error.find("sheets.example"), std::string::npos);
    EXPECT_EQ(web.pendingCount(), 0);
}

TEST(WebRequestsTest, DisposedRequestDropsItsAnswer) {
    engine::World world;
    auto& web = world.Service<engine::net::WebRequests>();
    int answers = 0;
    auto sub = web.Get("http://sheets.example/v4", {}, [&](const engine::net::WebResponse&) { ++answers; });
    // Disposing before the Tick clears the callback; the Tick still collects the entry but has
    // nothing to call.
    sub.Dispose();
    world.Tick();
    EXPECT_EQ(answers, 0);
}
