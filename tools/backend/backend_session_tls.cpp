// The server's connections over TLS (wss://), with the server's certificate and key.
#include <boost/asio/ssl.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include "backend_session.h"

void StartTlsSession(BackendServer::Impl& server, boost::asio::ip::tcp::socket socket) {
    using backend_session::beast::tcp_stream;
    using Stream = boost::beast::ssl_stream<tcp_stream>;
    std::make_shared<backend_session::Session<Stream>>(server, Stream(tcp_stream(std::move(socket)), *server.tls))->Start();
}
