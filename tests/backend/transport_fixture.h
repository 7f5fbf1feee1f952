#pragma once
// A transport on in-memory connections, driven by half-second frames of the frame stepper, with
// the log recorded. The test plays the server through `backend`.

#include "backend/in_memory_web_socket.h"
#include "backend/kestrel_v2_socket_service.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "support/recording_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A token source the test controls.
class FakeTokenProvider : public IAuthTokenProvider {
public:
    std::string token;
    int expiredNotes = 0;

    bool HasAuthToken() override { return !token.empty(); }
    std::string AuthToken() override { return token; }
    void NotifyExpiredToken() override { ++expiredNotes; }
};

// Every datagram a callback or listener received, as JSON text and class name.
struct ReceivedLog {
    std::vector<std::string> classes;
    std::vector<OrderedJson> datagrams;

    DatagramCallback Callback() {
        return DatagramCallback::Lambda([this](const SocketDatagram& datagram) {
            classes.emplace_back(datagram.ClassName());
            datagrams.push_back(datagram.ToJsonObject());
        });
    }
    std::size_t Count() const { return datagrams.size(); }
};

// A callback for requests whose answers do not matter to a test.
inline DatagramCallback Ignore() {
    return DatagramCallback::Lambda([](const SocketDatagram&) {});
}

class TransportTest : public ::testing::Test {
protected:
    static constexpr const char* url = "ws://backend.test/live";

    double Now() const { return (stepper.UtcNow() - start).TotalSeconds(); }
    // The texts sent on connection `index`, parsed.
    std::vector<OrderedJson> Sent(std::size_t index = 0) {
        std::vector<OrderedJson> parsed;
        for (const std::string& text : backend.Connection(index).sent) parsed.push_back(OrderedJson::parse(text));
        return parsed;
    }
    // The server's answer to the request `request` with the given body (type and subType included).
    void Answer(const OrderedJson& request, OrderedJson body, std::size_t connection = 0) {
        body["datagramId"] = request["datagramId"];
        backend.Connection(connection).Push(body.dump());
    }
    void Step(double seconds) { stepper.Step(static_cast<int>(seconds / stepper.Delta() + 0.5)); }

    RecordingLog logs;
    engine::Engine world;
    engine::FrameStepper stepper{world, 0.5};
    const engine::DateTime start = stepper.UtcNow();
    InMemoryBackend backend;
    std::unique_ptr<KestrelV2SocketService> service = std::make_unique<KestrelV2SocketService>(backend.Factory());
};
