#pragma once
// An HTTP client as the previous backend's request queue drives it: start a request, then look
// once per frame whether it has completed. The work runs on a thread of the implementation; the
// request object is the only thing the two threads share.
//
// Every failure ends in status -1 with an empty body: no connection, a refused or cut one, a
// request that outlives its time-out, a reply that is no HTTP (a bad status line) or whose body
// exceeds the client's limit. A reply's "Date" header is kept when it is a valid HTTP date and
// ignored otherwise.

#include "engine/system/date_time.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct HttpResponse {
    int status = -1;
    std::string body;
    // UTC, from the reply's "Date" header.
    std::optional<engine::DateTime> date;
};

// One request in flight. Completes exactly once; the response is only read once IsDone holds.
class HttpRequest {
public:
    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Valid once IsDone; before, an empty failure.
    HttpResponse Response() const {
        std::lock_guard lock(mutex_);
        return response_;
    }
    // Called by the client (or a test's stand-in); a second call changes nothing.
    void Complete(HttpResponse response) {
        std::lock_guard lock(mutex_);
        if (done_.load(std::memory_order_relaxed)) return;
        response_ = std::move(response);
        done_.store(true, std::memory_order_release);
    }

private:
    mutable std::mutex mutex_;
    HttpResponse response_;
    std::atomic<bool> done_{false};
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // POSTs `body` to `url` ("http://host:port/path" or "https://..."); the request fails once
    // `timeout` has passed without a complete reply.
    virtual std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& contentType, std::string body,
                                              std::chrono::milliseconds timeout) = 0;
    virtual std::shared_ptr<HttpRequest> Get(const std::string& url, std::chrono::milliseconds timeout) = 0;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

// "name=value" pairs joined by "&", each name and value percent-encoded as an HTML form does
// (a blank becomes "+"; everything but letters, digits and "-_.*" becomes %XX), so Base64's
// "+", "/" and "=" reach the server unchanged.
std::string EncodeForm(const FormFields& fields);
inline constexpr std::string_view FormContentType = "application/x-www-form-urlencoded";

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT") as a UTC date-time; none for anything else.
std::optional<engine::DateTime> ParseHttpDate(std::string_view text);

}  // namespace platform
