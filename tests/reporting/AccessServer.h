#pragma once
// A stand-in for the publisher's access server on 127.0.0.1 and a free port: it answers
// "/client/access" with 500 for the first `failures` posts and 200 after, and keeps every body.
// It runs on its own thread for the test's life; the test reads what it saw through `bodies`.
#include <httplib.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class AccessServer {
public:
    explicit AccessServer(int failures = 0) : failuresLeft_(failures) {
        server_.Post("/client/access", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(mutex_);
            bodies_.push_back(request.body);
            contentTypes_.push_back(request.get_header_value("Content-Type"));
            response.status = failuresLeft_ > 0 ? 500 : 200;
            if (failuresLeft_ > 0) --failuresLeft_;
        });
        server_.set_keep_alive_max_count(1); // no idle connection holds stop() up
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) std::abort();
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~AccessServer() {
        server_.stop();
        thread_.join();
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> bodies() const {
        std::lock_guard lock(mutex_);
        return bodies_;
    }
    std::vector<std::string> contentTypes() const {
        std::lock_guard lock(mutex_);
        return contentTypes_;
    }
    std::size_t count() const { return bodies().size(); }

private:
    httplib::Server server_;
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::vector<std::string> contentTypes_;
    int failuresLeft_;
    int port_ = 0;
    std::thread thread_;
};
