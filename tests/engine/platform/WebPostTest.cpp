/*
 * Runs WebPost against a local HTTP server whose status, body and delay each test sets. Post
 * returns at once, the transfer goes on in the background, and the callback runs on the thread
 * that calls Poll, so a test has to keep polling to see its answer. The cases cover delivery,
 * failures, the bounded wait on destruction, draining, and a certificate that cannot be verified.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/platform/WebPost.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace hh {
namespace {

/// Polls like a frame loop would until the response came or the time is up.
std::optional<WebResponse> PollFor(WebPost& web, std::optional<WebResponse>& slot, int timeoutMs) {
    // A steady clock, so a change of the system time can neither cut the wait short nor stretch
    // it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The slot is filled by the callback that Poll runs on this same thread, so it needs no lock.
    // It stays empty when the time runs out, which callers assert on before reading it.
    while (!slot && std::chrono::steady_clock::now() < end) {
        web.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return slot;
}

TEST(WebPost, PostsTheBodyWithItsHeadersAndDeliversTheAnswerOnPoll) {
    test::LocalHttpServer server;
    server.Respond(200, R"({"ok":true})");
    WebPost web;
    std::optional<WebResponse> answer;
    const auto caller = std::this_thread::get_id();
    std::thread::id deliveredOn;
    web.Post(server.BaseUrl() + "6/analytics/session", R"({"a":1})", {{"Content-Type", "application/json"}}, 5.0f,
             [&](const WebResponse& response) {
                 answer = response;
                 deliveredOn = std::this_thread::get_id();
             });
    ASSERT_TRUE(server.WaitForRequests(1, 5000));
    // The server has the request by now; the extra 50 ms let its answer arrive, so a delivery
    // without Poll would show up in the next check.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(answer) << "nothing is delivered before Poll";
    ASSERT_TRUE(PollFor(web, answer, 5000));
    EXPECT_TRUE(answer->ok);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, R"({"ok":true})");
    EXPECT_EQ(deliveredOn, caller);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/6/analytics/session");
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(requests[0].body, R"({"a":1})");
    // A request whose answer was delivered no longer counts as pending.
    EXPECT_EQ(web.PendingCount(), 0u);
}

TEST(WebPost, FailuresComeBackAsErrorsWithoutBlockingTheCaller) {
    test::LocalHttpServer server;
    struct FailureCase {
        const char* name;
        std::string url;
        int status;
        int delayMs;
        float timeout;
        const char* error;
    };
    // The refused case never reaches the server, so its status of 200 plays no part, and the
    // fragment "onnect" matches a capital or a small c. The timeout case gives up after 0.3 s on
    // an answer due after 1.5 s.
    const FailureCase cases[] = {
        {"server error", server.BaseUrl(), 500, 0, 5.0f, "HTTP 500"},
        {"refused", test::RefusingUrl(), 200, 0, 5.0f, "onnect"},
        {"timeout", server.BaseUrl(), 200, 1500, 0.3f, "timed out"},
    };
    for (const auto& c : cases) {
        server.Respond(c.status, "{}", c.delayMs);
        WebPost web;
        std::optional<WebResponse> answer;
        const auto before = std::chrono::steady_clock::now();
        web.Post(c.url, "{}", {}, c.timeout, [&](const WebResponse& response) { answer = response; });
        // Post may only start the transfer; waiting for the delayed answer here would take at
        // least 0.3 s.
        EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100)) << c.name;
        ASSERT_TRUE(PollFor(web, answer, 5000)) << c.name;
        // A complete answer with status 500 counts as a failure too, not just a transfer that
        // broke off.
        EXPECT_FALSE(answer->ok) << c.name;
        EXPECT_NE(answer->error.find(c.error), std::string::npos) << c.name << ": " << answer->error;
    }
}

TEST(WebPost, TheOwnerGoingAwayWaitsAtMostTheGraceTime) {
    test::LocalHttpServer server;
    server.Respond(200, "{}", 10000);
    const auto before = std::chrono::steady_clock::now();
    {
        WebPost web;
        // The 30 s timeout outlasts the server's 10 s delay, so neither can end the transfer early
        // and the grace time alone decides. The wait for the request ensures that the transfer is
        // under way when web goes.
        web.Post(server.BaseUrl(), "{}", {}, 30.0f, nullptr);
        ASSERT_TRUE(server.WaitForRequests(1, 5000));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(5000)) << "the grace time is 2 s, the answer 10 s away";
}

TEST(WebPost, DrainWaitsForTheAnswersStillOutAndCutsShortWhatOutlastsIt) {
    test::LocalHttpServer server;
    struct DrainCase {
        const char* name;
        int delayMs;
        bool answered; ///< the answer comes within the drain
    };
    const DrainCase cases[] = {{"answered in time", 200, true}, {"no answer in time", 10000, false}};
    for (const auto& c : cases) {
        server.Respond(200, "{}", c.delayMs);
        WebPost web;
        std::optional<WebResponse> answer;
        web.Post(server.BaseUrl(), "{}", {}, 30.0f, [&](const WebResponse& response) { answer = response; });
        // Drain takes seconds and tells whether everything finished in time: 200 ms fits into 1 s,
        // 10 s does not.
        EXPECT_EQ(web.Drain(1.0), c.answered) << c.name;
        if (!c.answered) {
            EXPECT_TRUE(web.Drain(2.0)) << c.name << ": the transfer left over was cut short";
        }
        web.Poll();
        ASSERT_TRUE(answer) << c.name << ": its callback runs on the next Poll";
        // A transfer that was cut short still gets its callback, with ok false, so a caller is not
        // left waiting for an answer.
        EXPECT_EQ(answer->ok, c.answered) << c.name;
    }
}

} // namespace
} // namespace hh

namespace hh {
namespace {

TEST(WebPost, AServerWhoseCertificateCannotBeVerifiedIsRefused) {
    test::TempDir dir;
    std::string certificate, key;
    // No authority vouches for a self-signed certificate, so verification has to fail.
    ASSERT_TRUE(test::WriteSelfSignedCertificate(dir.Path().string(), certificate, key));
    test::LocalHttpServer server(certificate, key);
    ASSERT_EQ(server.BaseUrl().rfind("https://", 0), 0u);
    WebPost web;
    std::optional<WebResponse> answer;
    web.Post(server.BaseUrl(), "{}", {}, 5.0f, [&](const WebResponse& response) { answer = response; });
    ASSERT_TRUE(PollFor(web, answer, 5000));
    EXPECT_FALSE(answer->ok);
    EXPECT_NE(answer->error.find("certificate"), std::string::npos) << answer->error;
    EXPECT_TRUE(server.Requests().empty()) << "nothing was sent to it";
}

} // namespace
} // namespace hh
