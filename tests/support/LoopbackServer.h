#pragma once
// LoopbackServer — a cpp-httplib server on 127.0.0.1 and a free port, run on its own thread for
// the test's life; `routes` sets up what it answers before it starts. Tests that include this
// link cpp-httplib.
#include <httplib.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes) {
        routes(server_);
        server_.set_keep_alive_max_count(1); // no idle connection holds stop() up
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) std::abort();
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only takes effect once the accept loop runs.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};
