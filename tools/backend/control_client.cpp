#include "control_client.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <charconv>
#include <chrono>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// The port of "ws://127.0.0.1:PORT" or "ws://localhost:PORT", with any path after it.
std::optional<unsigned short> LoopbackPort(const std::string& url) {
    for (const std::string prefix : {"ws://127.0.0.1:", "ws://localhost:"}) {
        if (url.rfind(prefix, 0) != 0) continue;
        unsigned short port = 0;
        const char* begin = url.data() + prefix.size();
        const char* end = url.data() + url.size();
        // from_chars reports a number above 65535 as out of range, so the port cannot wrap. After
        // the digits comes the end or a slash: "8080/x" gives 8080, "8080x" is refused.
        const auto [next, code] = std::from_chars(begin, end, port);
        if (code != std::errc() || next == begin || port == 0 || (next != end && *next != '/')) return std::nullopt;
        return port;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ControlReply> PostControl(const std::string& url, const std::string& json, std::string& error) {
    const auto port = LoopbackPort(url);
    if (!port) {
        error = url + " is no ws:// address on 127.0.0.1";
        return std::nullopt;
    }
    asio::io_context io;
    beast::tcp_stream stream(io);
    http::request<http::string_body> request(http::verb::post, "/control", 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json");
    request.body() = json;
    request.prepare_payload();
    http::response<http::string_body> response;
    beast::flat_buffer buffer;
    beast::error_code failure;
    bool answered = false;

    // Set once, so the three steps share the 10 seconds; expiry reaches the pending step as an
    // error code.
    stream.expires_after(std::chrono::seconds(10));
    stream.async_connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), *port), [&](beast::error_code code) {
        if (code) {
            failure = code;
            return;
        }
        http::async_write(stream, request, [&](beast::error_code written, std::size_t) {
            if (written) {
                failure = written;
                return;
            }
            http::async_read(stream, buffer, response, [&](beast::error_code read, std::size_t) {
                failure = read;
                answered = !read;
            });
        });
    });
    // Returns when no callback is pending, so the locals captured by reference outlive the
    // lambdas.
    io.run();
    if (!answered) {
        error = "no answer from " + url + (failure ? ": " + failure.message() : std::string());
        return std::nullopt;
    }
    return ControlReply{static_cast<int>(response.result_int()), response.body()};
}
