/*
 * Makes a short-lived self-signed certificate and runs a one-connection WebSocket server on its
 * own thread. The constructor opens the port and starts Serve, which accepts one client, adds TLS
 * if asked and hands the stream to Talk. All calls on that thread block, and an exception from the
 * connection is the normal way out of the echo loop.
 */
#include "support/loopback/loopback_server.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <utility>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

TestCertificate MakeCertificate(const std::string& subjectAltName) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starting an hour in the past tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("loopback test"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    // CA:TRUE lets a client load this same certificate as its trusted root.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, subjectAltName},
                                     std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        X509_add_ext(certificate, extension, -1);
        // X509_add_ext stores a copy, so the extension is still owned here.
        X509_EXTENSION_free(extension);
    }
    // The signature covers the fields and extensions set above, so signing comes last.
    X509_sign(certificate, key, EVP_sha256());

    const auto pem = [](auto write) {
        BIO* bio = BIO_new(BIO_s_mem());
        write(bio);
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        // The data pointer refers to memory inside the BIO, so the text is copied before the BIO
        // is freed.
        std::string text(data, static_cast<std::size_t>(length));
        BIO_free(bio);
        return text;
    };
    TestCertificate made{pem([&](BIO* bio) { PEM_write_bio_X509(bio, certificate); }),
                         pem([&](BIO* bio) { PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); })};
    X509_free(certificate);
    EVP_PKEY_free(key);
    return made;
}

// Port 0 lets the system choose a free port. The acceptor already listens before the thread
// starts, so Port and Url are valid, and a client can connect, as soon as the constructor returns.
LoopbackServer::LoopbackServer(Options options)
    : options_(std::move(options)), acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    thread_ = std::thread([this] { Serve(); });
}

// An echoing server stays in its read while its client is connected, so close the client before
// destroying the server or the join keeps waiting.
LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // Unblocks an accept that no client reached.
    boost::system::error_code ignored;
    tcp::socket poke(io_);
    poke.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), Port()), ignored);
    thread_.join();
}

void LoopbackServer::Serve() {
    try {
        tcp::socket socket(io_);
        acceptor_.accept(socket);
        if (options_.silent) {
            std::unique_lock lock(mutex_);
            // The socket stays open during this wait, so the client sees a connection without an
            // answer. The predicate also covers a stop that was set before the wait began.
            stopped_.wait(lock, [this] { return stopping_; });
            return;
        }
        if (options_.tls) {
            asio::ssl::context tls(asio::ssl::context::tls_server);
            tls.use_certificate_chain(asio::buffer(options_.tls->certificatePem));
            tls.use_private_key(asio::buffer(options_.tls->keyPem), asio::ssl::context::pem);
            websocket::stream<beast::ssl_stream<tcp::socket>> stream(std::move(socket), tls);
            // TLS must be established before Talk can answer the WebSocket upgrade over it.
            stream.next_layer().handshake(asio::ssl::stream_base::server);
            Talk(stream);
        } else {
            websocket::stream<tcp::socket> stream(std::move(socket));
            Talk(stream);
        }
    } catch (const std::exception&) {
        // The client closed, gave up or refused the certificate; some tests want exactly that.
    }
}

template <class Stream>
void LoopbackServer::Talk(Stream& stream) {
    stream.accept();
    if (options_.firstMessageBytes > 0) {
        stream.text(true);
        stream.write(asio::buffer(std::string(options_.firstMessageBytes, 'x')));
    }
    // Ends when read or write throws, for example once the client closes.
    for (;;) {
        // A new buffer per message keeps earlier bytes out of the next echo.
        beast::flat_buffer buffer;
        stream.read(buffer);
        // Mirrors the message type, so binary messages return as binary.
        stream.text(stream.got_text());
        stream.write(buffer.data());
    }
}
