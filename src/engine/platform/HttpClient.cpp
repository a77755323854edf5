/*
 * Runs form POSTs on a single curl multi handle without blocking the caller. postForm configures
 * an easy handle and files its Transfer under that handle; poll then drives the sockets, turns
 * each finished transfer into an HttpResult and calls its callback last. A request that cannot
 * start takes a shorter path through failedEarly but is delivered by the same poll.
 * isSecureOrLoopback stands apart from this and judges a URL by curl's own parser.
 */
#include "engine/platform/HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// curl_global_init has to run before other curl calls; the once flag lets every client constructor
// call this while the work happens a single time.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Curl keeps raw pointers to this object and its error buffer, so it lives on the heap at a fixed
// address and must outlive its easy handle.
struct Transfer {
    HttpClient::Callback onDone;
    std::string body;
    std::size_t maxBodyBytes = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

std::size_t collectBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so body never grows past maxBodyBytes, even for a reply that
    // announces no length.
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
        transfer->tooLarge = true;
        return 0; // makes curl stop the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

HttpResult resultOf(CURL* easy, CURLcode code, Transfer& transfer) {
    HttpResult result;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    // Stopping an oversized body makes curl report a write error, yet the status has already
    // arrived. A 200 that is too large therefore stays Success with bodyCutOff set, while a 200
    // that times out midway becomes NetworkError with status 0.
    if (code != CURLE_OK && !(transfer.tooLarge && result.status > 0)) {
        result.outcome = HttpResult::Outcome::NetworkError;
        result.status = 0;
        result.error = transfer.error[0] ? transfer.error : curl_easy_strerror(code);
        return result;
    }
    result.bodyCutOff = transfer.tooLarge;
    result.outcome = result.status >= 400 ? HttpResult::Outcome::HttpError : HttpResult::Outcome::Success;
    result.body = std::move(transfer.body);
    return result;
}

std::string lowerCase(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool isLoopbackHost(std::string host) {
    host = lowerCase(std::move(host));
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    // A URL writes an IPv6 host in brackets, which inet_pton does not accept, so "[::1]" is tested
    // as "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        const std::string inside = host.substr(1, host.size() - 2);
        return inet_pton(AF_INET6, inside.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

} // namespace

struct HttpClient::Impl {
    HttpClientOptions options;
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    // Requests that failed before reaching curl, delivered by the next poll like any other.
    std::vector<std::pair<Callback, HttpResult>> failedEarly;
};

HttpClient::HttpClient(HttpClientOptions options) : impl_(std::make_unique<Impl>()) {
    initCurlOnce();
    impl_->options = options;
    impl_->multi = curl_multi_init();
}

// Each easy handle is detached and freed before the multi handle, and the Transfers it points to
// go only afterwards, with impl_.
HttpClient::~HttpClient() {
    for (auto& [easy, transfer] : impl_->transfers) {
        curl_multi_remove_handle(impl_->multi, easy);
        curl_easy_cleanup(easy);
    }
    curl_multi_cleanup(impl_->multi);
}

void HttpClient::postForm(const std::string& url, const FormFields& fields, Callback onDone) {
    CURL* easy = curl_easy_init();
    // The result keeps its default NetworkError outcome, and onDone waits for poll so it never
    // runs inside postForm.
    if (!easy || !impl_->multi) {
        if (easy) curl_easy_cleanup(easy);
        HttpResult failed;
        failed.error = "cannot start a request";
        impl_->failedEarly.emplace_back(std::move(onDone), std::move(failed));
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->onDone = std::move(onDone);
    transfer->maxBodyBytes = impl_->options.maxBodyBytes;
    const std::string body = formEncode(fields);

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Sets the POST method and application/x-www-form-urlencoded; curl keeps its own copy.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Pourtide");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(impl_->options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(impl_->options.totalTimeout.count()));
    // Timeouts by signal would reach whatever thread the game is on.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);

    curl_multi_add_handle(impl_->multi, easy);
    impl_->transfers.emplace(easy, std::move(transfer));
}

void HttpClient::poll() {
    std::vector<std::pair<Callback, HttpResult>> finished = std::move(impl_->failedEarly);
    impl_->failedEarly.clear();
    if (!impl_->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Extracting the node keeps the Transfer alive to the end of this pass, past the
            // cleanup of the handle that points into it.
            auto node = impl_->transfers.extract(easy);
            // Must precede the removal below: the message is invalid once its handle leaves the
            // multi handle, and the status is read from the live handle.
            HttpResult result = resultOf(easy, message->data.result, *node.mapped());
            curl_multi_remove_handle(impl_->multi, easy);
            curl_easy_cleanup(easy);
            finished.emplace_back(std::move(node.mapped()->onDone), std::move(result));
        }
    }
    // Last, and from a local list: a callback may post again, or even destroy this client.
    for (auto& [onDone, result] : finished)
        if (onDone) onDone(result);
}

std::size_t HttpClient::pending() const { return impl_->transfers.size() + impl_->failedEarly.size(); }

void HttpClient::waitForActivity(std::chrono::milliseconds timeout) {
    // Early failures need no waiting, since the next poll can deliver them at once.
    if (impl_->transfers.empty()) return;
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(timeout.count()), nullptr);
}

bool isSecureOrLoopback(std::string_view url) {
    CURLU* parsed = curl_url();
    bool secure = false;
    // Without flags curl guesses no scheme, so "example.com/x" fails to parse and counts as not
    // secure.
    if (parsed && curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            const std::string kind = lowerCase(scheme);
            secure = kind == "https" || (kind == "http" && isLoopbackHost(host));
        }
        // Both pointers start null, so freeing them is valid even when a lookup failed or was
        // skipped.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return secure;
}

} // namespace engine
