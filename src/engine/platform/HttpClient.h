#pragma once
// HttpClient — HTTP requests that never block the frame loop.
//
// postForm starts a request and returns at once; the owner calls poll() once a frame (from a
// component's update, say), which moves every transfer on without waiting and runs the callbacks
// of the finished ones, there, on the calling (main) thread. A callback never runs inside
// postForm, and may start further requests. Destroying the client drops its pending requests
// without calling them back.
//
// A result tells three cases apart: no answer at all (refused, unknown host, timeout: a network
// error), an answer with status 400 or above (an HTTP error), and any other answer (success).
// Redirects are not followed; only http and https are spoken. Nothing is logged: URLs and form
// bodies can carry device ids.
#include "engine/platform/FormEncoding.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct HttpResult {
    enum class Outcome { Success, HttpError, NetworkError };
    Outcome outcome = Outcome::NetworkError;
    long status = 0;   // the answer's status code; 0 with no answer
    std::string body;  // the answer's body (its first maxBodyBytes when cut off)
    bool bodyCutOff = false; // the answer was longer than allowed; its status still counts
    std::string error; // without an answer: what went wrong, in curl's words

    bool ok() const { return outcome == Outcome::Success; }
};

struct HttpClientOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    // A longer body is cut off there (bodyCutOff), so a hostile server cannot fill memory; the
    // status of the answer still decides the outcome (a server that took the post said so).
    std::size_t maxBodyBytes = 1 << 20;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;

    explicit HttpClient(HttpClientOptions options = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POSTs `fields` as an application/x-www-form-urlencoded body; `onDone` runs in a later poll().
    void postForm(const std::string& url, const FormFields& fields, Callback onDone);
    // Moves transfers on and delivers finished ones; never waits.
    void poll();
    // Requests started and not yet delivered.
    std::size_t pending() const;
    // Waits at most `timeout` for a pending transfer to have something to do. For tools and tests
    // that have nothing else to do; the frame loop never calls it.
    void waitForActivity(std::chrono::milliseconds timeout);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether a request to `url` is protected on the way: https:// to anywhere, or http:// to this
// machine (127.0.0.0/8, localhost, [::1]). The host is the one curl would connect to, so
// "http://127.0.0.1@example.com/" is not loopback.
bool isSecureOrLoopback(std::string_view url);

} // namespace engine
