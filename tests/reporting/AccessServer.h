#pragma once
// Stand-ins for the publisher's access server on 127.0.0.1 and a free port, each on its own
// thread for the test's life. AccessServer answers "/client/access" with 500 for the first
// `failures` posts and 200 after (or as `answer` says), and keeps every body for `bodies`.
// RawReplyServer answers every connection with bytes that are no HTTP at all.
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class AccessServer {
public:
    using Answer = std::function<void(httplib::Response&)>;

    explicit AccessServer(int failures = 0) : AccessServer(Answer{}, failures) {}
    explicit AccessServer(Answer answer, int failures = 0)
        : answer_(std::move(answer)), failuresLeft_(failures), server_([this](httplib::Server& s) {
              s.Post("/client/access", [this](const httplib::Request& request, httplib::Response& response) {
                  std::lock_guard lock(mutex_);
                  bodies_.push_back(request.body);
                  contentTypes_.push_back(request.get_header_value("Content-Type"));
                  if (answer_) return answer_(response);
                  response.status = failuresLeft_ > 0 ? 500 : 200;
                  if (failuresLeft_ > 0) --failuresLeft_;
              });
          }) {}

    std::string base() const { return server_.base(); }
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
    Answer answer_;
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::vector<std::string> contentTypes_;
    int failuresLeft_;
    LoopbackServer server_; // last: it stops (and its handlers end) before the rest goes
};

class RawReplyServer {
public:
    explicit RawReplyServer(std::string reply) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 16) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            std::abort();
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, reply = std::move(reply)] {
            // Ends when the destructor shuts the listener down.
            for (int connection; (connection = accept(listener_, nullptr, nullptr)) >= 0; close(connection)) {
                ++connections_;
                char request[4096];
                (void)recv(connection, request, sizeof request, 0);
                (void)send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
        });
    }
    ~RawReplyServer() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::size_t count() const { return connections_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<std::size_t> connections_ = 0;
    std::thread thread_;
};
