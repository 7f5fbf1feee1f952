// The server's connections over plain TCP (ws://).
#include "backend_session.h"

void StartPlainSession(BackendServer::Impl& server, boost::asio::ip::tcp::socket socket) {
    using backend_session::beast::tcp_stream;
    std::make_shared<backend_session::Session<tcp_stream>>(server, tcp_stream(std::move(socket)))->Start();
}
