#pragma once
// The classes of the backend protocol by address, so the transport can read a received text into
// the class its (type, subType) names.

#include "backend/socket_datagram.h"

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class Logger;

struct DatagramClassEntry {
    std::string_view className;
    SocketDatagramAttribute attribute;
    std::unique_ptr<SocketDatagram> (*create)();
};

// Every datagram class of the protocol.
std::span<const DatagramClassEntry> DatagramCatalogue();

// The key part of a subType: a null or empty one is spelled "##null##".
std::string_view SubTypeKey(const std::optional<std::string>& subType);
std::string_view SubTypeKey(std::string_view subType);

// `SocketTypeLookup`: the class of each address. The first class registered for an address wins;
// a second one is reported as an error and left out.
class DatagramTypeLookup {
public:
    DatagramTypeLookup(std::span<const DatagramClassEntry> classes, Logger& log);

    // Null when no class has that address.
    const DatagramClassEntry* Find(std::string_view type, std::string_view subTypeKey) const;

private:
    std::map<std::string, std::map<std::string, const DatagramClassEntry*, std::less<>>, std::less<>> byType_;
};
