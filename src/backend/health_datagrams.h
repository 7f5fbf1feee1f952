#pragma once
// The health check: a ping the client sends after a quiet minute and the pong that answers it.

#include "backend/socket_datagram.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PingDatagram : public DatagramOf<PingDatagram> {
public:
    static constexpr std::string_view className = "PingDatagram";
    static constexpr SocketDatagramAttribute attribute{"ping", ""};
    static constexpr bool authenticatedDatagram = false;

    template <class Fields>
    void VisitFields(Fields&) {}
};

class PongDatagram : public DatagramOf<PongDatagram> {
public:
    static constexpr std::string_view className = "PongDatagram";
    static constexpr SocketDatagramAttribute attribute{"pong", ""};
    static constexpr bool authenticatedDatagram = false;

    template <class Fields>
    void VisitFields(Fields&) {}
};
