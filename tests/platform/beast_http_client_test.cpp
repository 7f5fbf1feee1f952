// The Beast HTTP client against a one-connection server on 127.0.0.1 that answers with bytes the
// test chose, plain and over TLS with a certificate made by the test.

#include "platform/beast_http_client.h"

#include "support/loopback/loopback_server.h"
#include "support/scratch_folder.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Accepts one connection, reads one request (head and a Content-Length body) and writes `reply`,
// then closes. With `silent` it reads the request and never answers.
class CannedHttpServer {
public:
    // Port 0 lets the system pick a free port, which Url reads back. The acceptor listens once it
    // is constructed, so a client may connect before the thread reaches accept. The thread starts
    // in the constructor's body, when all members it uses are initialised.
    explicit CannedHttpServer(std::string reply, std::optional<TestCertificate> tls = std::nullopt, bool silent = false)
        : acceptor_(io_, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        thread_ = std::thread([this, reply = std::move(reply), tls = std::move(tls), silent] {
            // An exception that leaves a thread's function ends the whole process, so a broken
            // connection has to be swallowed here; the test judges the client's side.
            try {
                tcp::socket socket(io_);
                acceptor_.accept(socket);
                if (tls) {
                    asio::ssl::context context(asio::ssl::context::tls_server);
                    context.use_certificate_chain(asio::buffer(tls->certificatePem));
                    context.use_private_key(asio::buffer(tls->keyPem), asio::ssl::context::pem);
                    asio::ssl::stream<tcp::socket> stream(std::move(socket), context);
                    // The server's half of the handshake must finish before Talk can read the
                    // request; it throws when the client rejects the certificate, and no reply is
                    // written.
                    stream.handshake(asio::ssl::stream_base::server);
                    Talk(stream, reply, silent);
                } else {
                    Talk(socket, reply, silent);
                }
            } catch (const std::exception&) {
                // The client gave up or refused the certificate.
            }
        });
    }

    ~CannedHttpServer() {
        {
            // The flag is set under the mutex so that a silent Talk cannot miss the change between
            // testing its predicate and going to sleep.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stopped_.notify_all();
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        // The thread uses the members of this object, so it has to end before they are destroyed.
        thread_.join();
    }

    std::string Url(const char* scheme, const std::string& path = "/live/Auth") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + path;
    }

    // Talk stores the request before it writes the reply, so after a received response this is the
    // complete request. The lock covers the handover from the server thread.
    std::string Request() {
        std::lock_guard lock(mutex_);
        return request_;
    }

private:
    // A template so that the same exchange runs over a plain socket and a TLS stream.
    template <class Stream>
    void Talk(Stream& stream, const std::string& reply, bool silent) {
        asio::streambuf buffer;
        // read_until may take in more than the head, so the buffer can already hold some of the
        // body; headEnd is the offset just past the blank line.
        const std::size_t headEnd = asio::read_until(stream, buffer, "\r\n\r\n");
        std::string text(asio::buffers_begin(buffer.data()), asio::buffers_end(buffer.data()));
        std::size_t length = 0;
        const std::size_t field = text.find("Content-Length: ");
        // 16 is the length of "Content-Length: ", and stoul stops at the line's end. A match at or
        // after headEnd lies in the body and is not a header, so the length stays 0.
        if (field != std::string::npos && field < headEnd) length = std::stoul(text.substr(field + 16));
        if (text.size() < headEnd + length) {
            // Reads just the bytes still lacking. With a 15 byte body of which 5 came along with
            // the head, that is 10; asking for more would block, because the client is waiting for
            // its reply.
            asio::read(stream, buffer, asio::transfer_exactly(headEnd + length - text.size()));
            text.assign(asio::buffers_begin(buffer.data()), asio::buffers_end(buffer.data()));
        }
        {
            std::lock_guard lock(mutex_);
            request_ = text;
        }
        if (silent) {
            std::unique_lock lock(mutex_);
            // Waiting here keeps the socket open, so the client sees neither data nor an end of
            // stream and has to rely on its own timeout. The predicate covers early wake-ups and a
            // stop that came first.
            stopped_.wait(lock, [this] { return stopping_; });
            return;
        }
        // After this the socket goes out of scope and closes, which is how a reply shorter than
        // its Content-Length becomes a cut connection.
        asio::write(stream, asio::buffer(reply));
    }

    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::string request_;
    std::thread thread_;
};

platform::HttpResponse Await(const std::shared_ptr<platform::HttpRequest>& request) {
    // Polls for up to 2000 * 10 ms = 20 s, well above the 5 s timeout the tests pass, so the
    // client's own timeout comes first. EXPECT is used below because ASSERT cannot stand in a
    // function that returns a value.
    for (int i = 0; i < 2000 && !request->IsDone(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(request->IsDone());
    return request->Response();
}

// Content-Length is computed from the body, so cases that need a wrong length write their reply by
// hand. Each extra header must bring its own line end.
std::string Reply(const std::string& statusLine, const std::string& extraHeaders, const std::string& body) {
    return statusLine + "\r\n" + extraHeaders + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(BeastHttpClientTest, PostsTheFormAndReadsStatusBodyAndDate) {
    CannedHttpServer server(Reply("HTTP/1.1 200 OK", "Date: Tue, 29 Dec 2026 16:00:05 GMT\r\n", R"({"userId":"u"})"));
    platform::BeastHttpClient client;
    const platform::HttpResponse response = Await(client.Post(
        server.Url("http"), std::string(platform::FormContentType), "action=register", 5s));

    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, R"({"userId":"u"})");
    ASSERT_TRUE(response.date.has_value());
    EXPECT_EQ(*response.date, *platform::ParseHttpDate("Tue, 29 Dec 2026 16:00:05 GMT"));
    const std::string request = server.Request();
    EXPECT_TRUE(request.starts_with("POST /live/Auth HTTP/1.1\r\n")) << request;
    EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos) << request;
    // Nothing may stand between the blank line and the form, nor after it.
    EXPECT_TRUE(request.ends_with("\r\n\r\naction=register")) << request;
}

// An HTTP error is still an answer: status and body come through, unlike the -1 used for a failed
// exchange.
TEST(BeastHttpClientTest, NonSuccessStatusesReachTheCallerWithTheirBody) {
    CannedHttpServer server(Reply("HTTP/1.1 400 Bad Request", "", "ERR_VALIDATION"));
    platform::BeastHttpClient client;
    const platform::HttpResponse response = Await(client.Post(server.Url("http"), "text/plain", "x", 5s));
    EXPECT_EQ(response.status, 400);
    EXPECT_EQ(response.body, "ERR_VALIDATION");
}

TEST(BeastHttpClientTest, BadRepliesAreStatusMinusOneAndABadDateIsIgnored) {
    struct Case {
        const char* name;
        std::string reply;
        int status;
    };
    // The large body is 1024 * 1024 + 1 bytes, one above the limit. The cut one announces 10
    // bytes, sends 2 and closes. The bad date spoils only the date: the status stays 200 and the
    // date is left empty.
    const std::vector<Case> cases{
        {"bad status line", "HTTX/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", -1},
        {"body over 1 MB", Reply("HTTP/1.1 200 OK", "", std::string(1024 * 1024 + 1, 'x')), -1},
        {"cut inside the body", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n{}", -1},
        {"bad date", Reply("HTTP/1.1 200 OK", "Date: yesterday\r\n", "{}"), 200},
    };
    for (const Case& c : cases) {
        // A new server for each case, since one serves a single connection.
        CannedHttpServer server(c.reply);
        platform::BeastHttpClient client;
        const platform::HttpResponse response = Await(client.Post(server.Url("http"), "text/plain", "x", 5s));
        EXPECT_EQ(response.status, c.status) << c.name;
        EXPECT_FALSE(response.date.has_value()) << c.name;
        if (c.status == -1) {
            EXPECT_TRUE(response.body.empty()) << c.name;
        }
    }
}

TEST(BeastHttpClientTest, ARefusedConnectionAndAHungServerAreStatusMinusOne) {
    platform::BeastHttpClient client;
    std::string refusedUrl;
    {
        // Binding to port 0 and closing again at the end of the block gives a port on which
        // nothing listens, so the connection is refused.
        asio::io_context io;
        tcp::acceptor closed(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        refusedUrl = "http://127.0.0.1:" + std::to_string(closed.local_endpoint().port()) + "/live/Auth";
    }
    EXPECT_EQ(Await(client.Post(refusedUrl, "text/plain", "x", 5s)).status, -1);

    CannedHttpServer silent("", std::nullopt, true);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Await(client.Post(silent.Url("http"), "text/plain", "x", 300ms)).status, -1);
    // Far above the 300 ms given but below Await's 20 s, so the time limit passed to Post must be
    // what ended the request.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(BeastHttpClientTest, HttpsChecksTheCertificateAndItsName) {
    ScratchFolder folder;
    const TestCertificate certificate = MakeCertificate("IP:127.0.0.1");
    const TestCertificate otherName = MakeCertificate("DNS:other.invalid");
    const auto trust = [&](const TestCertificate& c, const std::string& name) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a client is made from the options.
        std::ofstream(folder.File(name)) << c.certificatePem;
        return platform::BeastHttpOptions{folder.File(name)};
    };
    {
        CannedHttpServer server(Reply("HTTP/1.1 200 OK", "", "{}"), certificate);
        platform::BeastHttpClient client(trust(certificate, "good.pem"));
        EXPECT_EQ(Await(client.Post(server.Url("https"), "text/plain", "x", 5s)).status, 200);
    }
    {
        CannedHttpServer server(Reply("HTTP/1.1 200 OK", "", "{}"), otherName);
        platform::BeastHttpClient client(trust(otherName, "other.pem"));
        EXPECT_EQ(Await(client.Post(server.Url("https"), "text/plain", "x", 5s)).status, -1);
    }
    {
        // Trusting the system store only, the test's own authority is unknown.
        CannedHttpServer server(Reply("HTTP/1.1 200 OK", "", "{}"), certificate);
        platform::BeastHttpClient client;
        EXPECT_EQ(Await(client.Post(server.Url("https"), "text/plain", "x", 5s)).status, -1);
    }
}

// An unescaped "+" would be read back as a blank and spoil base64 data. Names are encoded like
// values, "a b" becoming "a+b", and the pairs keep their order.
TEST(HttpFormTest, EncodesValuesSoBase64AndSeparatorsSurvive) {
    // Percent-encoding by hand: "+" %2B, "/" %2F, "=" %3D, "&" %26, blank "+".
    EXPECT_EQ(platform::EncodeForm({{"action", "applyTransactions"}, {"transactions", "W3s+/x=="}, {"a b", "c&d"}}),
              "action=applyTransactions&transactions=W3s%2B%2Fx%3D%3D&a+b=c%26d");
    EXPECT_EQ(platform::EncodeForm({}), "");
}

TEST(HttpFormTest, ReadsOnlyValidHttpDates) {
    const auto date = platform::ParseHttpDate("Thu, 01 Jan 1970 00:01:40 GMT");
    ASSERT_TRUE(date.has_value());
    // 00:01:40 is 60 + 40 = 100 seconds after the Unix epoch.
    EXPECT_EQ(date->ticks, engine::UnixEpochTicks + 100 * engine::TicksPerSecond);
    // Each text breaks one thing. The epoch day was a Thursday, so "Fri" is refused although it is
    // a proper day name: the weekday has to agree with the date.
    for (const char* bad : {"", "Fri, 01 Jan 1970 00:01:40 GMT", "Thu, 32 Jan 1970 00:01:40 GMT",
                            "Thu, 01 Foo 1970 00:01:40 GMT", "Thu, 01 Jan 1970 25:01:40 GMT",
                            "Thu, 01 Jan 1970 00:01:40 UTC", "Thu, 01 Jan 1970 00:01:4x GMT"}) {
        EXPECT_FALSE(platform::ParseHttpDate(bad).has_value()) << bad;
    }
}

}  // namespace
