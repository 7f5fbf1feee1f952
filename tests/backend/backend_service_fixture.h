#pragma once
// The transport fixture with helpers for tests of the services above it: tokens as the server
// issues them, and the requests sent so far by their address.

#include "backend/transport_fixture.h"
#include "engine/system/base64.h"

#include <map>
#include <string>
#include <vector>

// A token "h.B.s" whose middle part B carries the user id and the expiry (Unix seconds), in the
// URL-safe alphabet without padding, as the server writes it.
inline std::string MakeToken(const std::string& userId, std::int64_t exp) {
    const std::string json = R"({"userId":")" + userId + R"(","clanId":"clan","exp":)" + std::to_string(exp) + "}";
    std::string middle = engine::Base64Encode(engine::AsBytes(json));
    std::erase(middle, '=');
    for (char& c : middle) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return "hdr." + middle + ".sig";
}

class BackendServiceTest : public TransportTest {
protected:
    BackendServiceTest() { service->SetSocketURL(url); }

    std::int64_t UnixNow() const {
        return (stepper.UtcNow().ticks - engine::UnixEpochTicks) / engine::TicksPerSecond;
    }
    // Every request sent on all connections so far whose type and subType match.
    std::vector<OrderedJson> SentOf(const std::string& type, const std::string& subType) {
        std::vector<OrderedJson> found;
        for (std::size_t c = 0; c < backend.ConnectionCount(); ++c) {
            for (const OrderedJson& sent : Sent(c)) {
                if (sent["type"] == type && sent.value("subType", OrderedJson()) == subType) found.push_back(sent);
            }
        }
        return found;
    }
    // Answers the last request of the pair on the latest connection.
    void AnswerLast(const std::string& type, const std::string& subType, OrderedJson body) {
        const auto requests = SentOf(type, subType);
        ASSERT_FALSE(requests.empty()) << type << "/" << subType;
        Answer(requests.back(), std::move(body), backend.ConnectionCount() - 1);
    }
    // Steps `seconds` of frames, answering every health ping as a live server does.
    void StepWithPongs(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds / stepper.Delta() + 0.5); ++frame) {
            stepper.Step();
            for (std::size_t c = 0; c < backend.ConnectionCount(); ++c) {
                auto& sent = backend.Connection(c).sent;
                for (std::size_t& next = pingsSeen[c]; next < sent.size(); ++next) {
                    const OrderedJson request = OrderedJson::parse(sent[next]);
                    if (request.value("type", std::string()) == "ping") Answer(request, {{"type", "pong"}}, c);
                }
            }
        }
    }
    // No recorded log line contains `secret`.
    void ExpectNoLogShows(const std::string& secret) {
        for (const std::string& line : logs.Texts()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }

private:
    std::map<std::size_t, std::size_t> pingsSeen;
};
