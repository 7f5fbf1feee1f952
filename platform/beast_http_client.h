#pragma once
// The HTTP client over Boost.Beast, with one network thread for all its requests. "http://" is
// plain TCP; "https://" is TLS checked exactly as the WebSocket client checks it: the chain
// against the system's trust store or the given CA file, the name (or IP address) against the
// URL's host. The check cannot be switched off. Each request opens a connection of its own.

#include "platform/http_client.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

namespace platform {

struct BeastHttpOptions {
    std::optional<std::filesystem::path> caFile;
    // A reply body above this size fails the request.
    std::size_t maxBodyBytes = 1024 * 1024;
};

class BeastHttpClient final : public HttpClient {
public:
    explicit BeastHttpClient(BeastHttpOptions options = {});
    // Stops the network thread; requests still running complete with -1.
    ~BeastHttpClient() override;

    std::shared_ptr<HttpRequest> Post(const std::string& url, const std::string& contentType, std::string body,
                                      std::chrono::milliseconds timeout) override;
    std::shared_ptr<HttpRequest> Get(const std::string& url, std::chrono::milliseconds timeout) override;

private:
    class Network;
    std::shared_ptr<Network> network_;
};

}  // namespace platform
