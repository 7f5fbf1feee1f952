/*
 * Declares the envelope for one telemetry batch: the player's id, the time the batch was made and
 * its messages.
 */
#pragma once
// Telemetry batches.

#include "backend/socket_datagram.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TelemetryBacthDatagram : public DatagramOf<TelemetryBacthDatagram> {
public:
    static constexpr std::string_view className = "TelemetryBacthDatagram";
    static constexpr SocketDatagramAttribute attribute{"telemetry", "batch"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> zvid;
    std::int32_t time = 0;
    // The messages' JSON array already turned into text, so it travels as one string and not as
    // nested fields.
    std::optional<std::string> payload;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("zvid", zvid);
        fields("time", time);
        fields("payload", payload);
    }
};
