// The transport over the real WebSocket client and a loopback server: completions come from the
// network thread and reach callbacks only through the per-frame pump.

#include "backend/auth_datagrams.h"
#include "backend/kestrel_v2_socket_service.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "platform/beast_web_socket.h"
#include "support/loopback/loopback_server.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

TEST(TransportOverLoopbackTest, ARequestOverWssComesBackToItsCallbackOnTheMainThread) {
    ScratchFolder folder;
    const TestCertificate certificate = MakeCertificate("IP:127.0.0.1");
    std::ofstream(folder.File("ca.pem")) << certificate.certificatePem;
    LoopbackServer server({certificate});

    engine::Engine world;
    // Frames of 5 ms, about as fast as the loop below runs, so no timeout comes early.
    engine::FrameStepper stepper(world, 0.005);
    platform::BeastWebSocketOptions options;
    options.caFile = folder.File("ca.pem");
    KestrelV2SocketService service(platform::BeastWebSocketFactory(options));
    int connections = 0;
    auto subscription = service.NewConnection.Subscribe(engine::Delegate<void()>::Lambda([&] { ++connections; }));
    service.SetSocketURL(server.Url("wss"));

    // The echo server sends the request back: a datagram with the request's id, read into the
    // class of its pair.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::string answeredWith;
    bool onMainThread = false;
    auto login = std::make_unique<AuthLoginPasswordDatagram>();
    login->userId = "loopback-user";
    service.QueueDatagram(std::move(login), DatagramCallback::Lambda([&](const SocketDatagram& reply) {
                              answeredWith = std::string(reply.ClassName()) + " " +
                                             dynamic_cast<const AuthLoginPasswordDatagram&>(reply).userId.value_or("");
                              onMainThread = std::this_thread::get_id() == mainThread;
                          }));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (answeredWith.empty() && std::chrono::steady_clock::now() < deadline) {
        stepper.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(answeredWith, "AuthLoginPasswordDatagram loopback-user");
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(connections, 1);
    EXPECT_TRUE(service.IsConnected());
    EXPECT_EQ(service.PendingCount(), 0u);
}

}  // namespace
