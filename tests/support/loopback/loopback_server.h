#pragma once
// A small WebSocket server on 127.0.0.1 for tests of real connections: one connection, plain or
// over TLS with a certificate made by the test, that echoes every message, or first sends one
// message of a given size, or accepts the TCP connection and never answers.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct TestCertificate {
    std::string certificatePem;
    std::string keyPem;
};

// A self-signed certificate for `subjectAltName` ("IP:127.0.0.1", "DNS:other.invalid").
TestCertificate MakeCertificate(const std::string& subjectAltName);

class LoopbackServer {
public:
    struct Options {
        std::optional<TestCertificate> tls;
        bool silent = false;
        std::size_t firstMessageBytes = 0;
    };

    explicit LoopbackServer(Options options);
    ~LoopbackServer();

    unsigned short Port() const { return acceptor_.local_endpoint().port(); }
    std::string Url(const char* scheme) const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(Port()) + "/live";
    }

private:
    void Serve();
    template <class Stream>
    void Talk(Stream& stream);

    Options options_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread thread_;
};
