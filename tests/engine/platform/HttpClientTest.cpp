/*
 * Runs HttpClient against a real server on the loopback interface, and tests the form encoding and
 * URL check on their own. The client makes progress only when it is polled: postForm starts a
 * request and returns, and poll later delivers the result on the calling thread. The server's
 * handlers run on other threads, so what they record is read under a lock, and those that stall
 * wait on a future that the test releases.
 */
#include "engine/platform/HttpClient.h"

#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <mutex>
#include <thread>

using engine::FormFields;
using engine::HttpClient;
using engine::HttpResult;
using namespace std::chrono_literals;

namespace {

// What the server saw, written on its thread and read on the test's.
struct Seen {
    std::mutex mutex;
    std::string method, contentType, body;
    int hits = 0;

    // Takes the lock itself, so callers must not already hold it. Tests that read the fields lock
    // the mutex on their own.
    void record(const httplib::Request& request) {
        std::lock_guard lock(mutex);
        method = request.method;
        contentType = request.get_header_value("Content-Type");
        body = request.body;
        ++hits;
    }
};

// Pumps the client as the frame loop would, waiting on curl between frames; bounded.
bool pollUntilDone(HttpClient& client, int maxFrames = 2000) {
    // The bound turns a request that never ends into a failed test instead of a hang: 2000 waits
    // of at most 50 ms are about 100 seconds. A callback that posts again keeps pending() above
    // zero, so the loop carries on for the new request too.
    for (int frame = 0; frame < maxFrames && client.pending() > 0; ++frame) {
        client.poll();
        // Skipped after the last delivery, when there is no activity left to wait for.
        if (client.pending() > 0) client.waitForActivity(50ms);
    }
    return client.pending() == 0;
}

// Posts one form and returns its result once delivered.
HttpResult post(HttpClient& client, const std::string& url, const FormFields& fields = {{"k", "v"}}) {
    // Stays empty until the callback runs, which tells no delivery apart from a delivered failure.
    std::optional<HttpResult> delivered;
    client.postForm(url, fields, [&](const HttpResult& result) { delivered = result; });
    EXPECT_FALSE(delivered) << "never called back inside postForm";
    EXPECT_TRUE(pollUntilDone(client));
    // A missing result becomes an error with its own text, so callers can read the fields without
    // checking for an empty optional.
    return delivered.value_or(HttpResult{.outcome = HttpResult::Outcome::NetworkError, .error = "never delivered"});
}

// A port on 127.0.0.1 that is bound but not listening, so connecting to it is refused.
class ClosedPort {
public:
    ClosedPort() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which asks the system to pick a free one.
        // getsockname then reads back which port it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
    }
    // The socket stays open until here, so the port remains taken and no other program can start
    // listening on it during the test.
    ~ClosedPort() { close(socket_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/client/access"; }

private:
    int socket_;
    int port_ = 0;
};

} // namespace

TEST(HttpClient, PostsTheFormEncodedFieldsInOrderAndDeliversTheAnswer) {
    Seen seen;
    LoopbackServer server([&](httplib::Server& s) {
        s.Post("/client/access", [&](const httplib::Request& request, httplib::Response& response) {
            seen.record(request);
            response.set_content("recorded", "text/plain");
        });
    });
    HttpClient client;
    // The space must become %20 and not a plus sign, the two bytes of the accented letter are
    // escaped one by one, and the empty last field still appears with its equals sign.
    const HttpResult result = post(client, server.url("/client/access"),
                                   {{"cc", "GB"}, {"platform", "android"}, {"cuid", "a b&c=d/\xC3\xA9~"}, {"idfa", ""}});
    EXPECT_EQ(result.outcome, HttpResult::Outcome::Success);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "recorded");

    // The handler wrote these fields on a server thread.
    std::lock_guard lock(seen.mutex);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen.body, "cc=GB&platform=android&cuid=a%20b%26c%3Dd%2F%C3%A9~&idfa=");
}

TEST(HttpClient, AnAnswerWithAnErrorStatusIsAnHttpErrorAndRedirectsAreNotFollowed) {
    Seen redirected;
    LoopbackServer server([&](httplib::Server& s) {
        s.Post(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("status body", "text/plain");
            if (response.status == 302) response.set_header("Location", "/elsewhere");
        });
        // Exists only to notice a followed redirect; its hit count must stay at 0.
        s.Post("/elsewhere", [&](const httplib::Request& request, httplib::Response&) { redirected.record(request); });
    });
    HttpClient client;
    // Statuses from 400 up are errors. A 302 counts as success because the server did answer and
    // the client stops there.
    const std::pair<int, HttpResult::Outcome> cases[] = {
        {400, HttpResult::Outcome::HttpError}, {404, HttpResult::Outcome::HttpError},
        {500, HttpResult::Outcome::HttpError}, {503, HttpResult::Outcome::HttpError},
        {204, HttpResult::Outcome::Success},   {302, HttpResult::Outcome::Success},
    };
    for (const auto& [status, outcome] : cases) {
        SCOPED_TRACE(status);
        const HttpResult result = post(client, server.url("/status/" + std::to_string(status)));
        EXPECT_EQ(result.outcome, outcome);
        EXPECT_EQ(result.status, status);
        // The error text is for requests that got no answer; an HTTP error is described by its
        // status alone.
        EXPECT_TRUE(result.error.empty());
    }
    std::lock_guard lock(redirected.mutex);
    EXPECT_EQ(redirected.hits, 0);
}

TEST(HttpClient, NoAnswerIsANetworkError) {
    ClosedPort closed;
    HttpClient client;
    // A refused connection, a malformed IPv6 address and two schemes other than HTTP. libcurl can
    // read file URLs when they are allowed, so the third case shows that the client does not let
    // it.
    for (const std::string& url : {closed.url(), std::string("http://[::1"), std::string("file:///etc/hostname"),
                                   std::string("gopher://127.0.0.1/")}) {
        SCOPED_TRACE(url);
        const HttpResult result = post(client, url);
        EXPECT_EQ(result.outcome, HttpResult::Outcome::NetworkError);
        // Status 0 means that no HTTP answer arrived.
        EXPECT_EQ(result.status, 0);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(HttpClient, ASlowServerIsANetworkErrorAndAFloodingOneIsCutOffButKeepsItsStatus) {
    std::promise<void> release;
    // A shared future can be copied into the handler, which keeps its own copy on the server's
    // thread.
    std::shared_future<void> released = release.get_future().share();
    LoopbackServer server([&](httplib::Server& s) {
        s.Post("/slow", [released](const httplib::Request&, httplib::Response& response) {
            // Limited to 10 seconds, so the handler finishes even if the test never releases it.
            // That is still far beyond the client's 200 ms.
            released.wait_for(10s);
            response.set_content("late", "text/plain");
        });
        s.Post("/flood", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
    });
    HttpClient impatient({.connectTimeout = 1000ms, .totalTimeout = 200ms, .maxBodyBytes = 1024});
    const HttpResult slow = post(impatient, server.url("/slow"));
    // Lets the stalled handler return now instead of sitting out its 10 seconds.
    release.set_value();
    EXPECT_EQ(slow.outcome, HttpResult::Outcome::NetworkError);
    // Leaves out the first letter so that both Timed and timed match.
    EXPECT_NE(slow.error.find("imed out"), std::string::npos) << slow.error;

    // Its own client with no tight deadline: on a loaded machine the 64 KiB answer may take longer
    // than 200 ms, and the cut-off, not the clock, is what is tested here.
    HttpClient capped({.maxBodyBytes = 1024});
    const HttpResult flood = post(capped, server.url("/flood"));
    EXPECT_EQ(flood.outcome, HttpResult::Outcome::Success) << "the server answered 200: the post was taken";
    EXPECT_EQ(flood.status, 200);
    // The body is 65,536 bytes against a limit of 1024, so reading stops early. The status had
    // already arrived with the headers and is kept.
    EXPECT_TRUE(flood.bodyCutOff);
    EXPECT_LE(flood.body.size(), 1024u);
}

TEST(HttpClient, ACallbackMayPostAgainAndADestroyedClientCallsNobodyBack) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    LoopbackServer server([&](httplib::Server& s) {
        s.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, "text/plain");
        });
        s.Post("/hold", [released](const httplib::Request&, httplib::Response&) { released.wait_for(10s); });
    });
    std::vector<std::string> bodies;
    {
        HttpClient client;
        client.postForm(server.url("/echo"), {{"n", "1"}}, [&](const HttpResult& first) {
            bodies.push_back(first.body);
            // Posts from inside a callback, while poll is still delivering the first result. The
            // client must accept this and report the second answer from a later step.
            client.postForm(server.url("/echo"), {{"n", "2"}}, [&](const HttpResult& second) {
                bodies.push_back(second.body);
            });
        });
        ASSERT_TRUE(pollUntilDone(client));
        EXPECT_EQ(bodies, (std::vector<std::string>{"n=1", "n=2"}));

        client.postForm(server.url("/hold"), {}, [&](const HttpResult&) { bodies.push_back("after destruction"); });
        // A few polls set the request going, while the handler holds back its answer, so it is
        // still pending when the scope ends and the client is destroyed.
        for (int frame = 0; frame < 3; ++frame) client.poll();
        EXPECT_EQ(client.pending(), 1u);
    }
    release.set_value();
    // Still the two echoed bodies: the held request's callback was dropped with its client, even
    // though the server was released afterwards.
    EXPECT_EQ(bodies.size(), 2u);
}

TEST(FormEncoding, EncodesEverythingButUnreservedCharacters) {
    // The last text has an explicit length because it starts with a zero byte, which would
    // otherwise end the string. Its 0xff byte must come out as %FF, so bytes have to be treated as
    // unsigned.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {" ", "%20"},
        {"+&=/?#%@:", "%2B%26%3D%2F%3F%23%25%40%3A"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(engine::urlEncode(text), encoded);

    EXPECT_EQ(engine::formEncode({}), "");
    // Names are encoded like values, and repeated names are kept in the order given, neither
    // sorted nor merged.
    EXPECT_EQ(engine::formEncode({{"b c", "1"}, {"a", ""}, {"a", "2&3"}}), "b%20c=1&a=&a=2%263");
}

TEST(HttpClient, OnlyHttpsOrPlainHttpToThisMachineCountsAsProtected) {
    const std::pair<const char*, bool> cases[] = {
        {"https://access.example.com/client/access", true},
        {"HTTPS://access.example.com/", true},
        {"http://127.0.0.1:8080/client/access", true},
        {"http://127.1.2.3/", true},
        {"http://localhost/client/access", true},
        {"http://LOCALHOST:9000/", true},
        {"http://[::1]:8080/", true},
        {"http://access.example.com/client/access", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://127.0.0.1@example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/", false},
        {"127.0.0.1/client/access", false},
        {"", false},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(engine::isSecureOrLoopback(url), expected) << url;
}
