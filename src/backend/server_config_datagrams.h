/*
 * Declares the "serverConfig" messages as pairs, a request and the result that answers it, for
 * configurations and for presets. DatagramOf turns the static members of each class into its
 * virtual name, address and authentication flag, and runs its VisitFields for both writing and
 * reading after the envelope. The quoted keys are therefore the wire format, and changing one
 * changes both directions. Requests that store or delete something are marked as authenticated, as
 * is listing configurations; fetching a configuration, listing presets and the results are not.
 */
#pragma once
// The remote configuration, and the operators' tools that maintain it.

#include "backend/socket_datagram.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A nested record without envelope or address: the single object in a getConfigResult and the
// element type in a listConfigsResult. An empty optional means the field has no value, which
// differs from an empty string.
struct ServerConfigJson {
    std::optional<std::string> version;
    std::optional<std::string> id;
    // In a getConfigResult this is the Base64 text of a serialized ServerConfigData.
    std::optional<std::string> payload;

    // A template, so that one list serves JsonFieldWriter and JsonFieldReader alike. It is not
    // const because the reader assigns through the same references.
    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("version", version);
        fields("id", id);
        fields("payload", payload);
    }
};

// Unlike ServerConfigJson it has no version; a preset is addressed by its id alone.
struct ServerConfigPresetJson {
    std::optional<std::string> id;
    std::optional<std::string> payload;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("id", id);
        fields("payload", payload);
    }
};

// Asks for a configuration by version. The field stays empty until the caller sets it.
class ServerConfigGetConfigDatagram : public DatagramOf<ServerConfigGetConfigDatagram> {
public:
    // Also the name that appears in the log when the callback of this request throws.
    static constexpr std::string_view className = "ServerConfigGetConfigDatagram";
    // EnsureTypes copies this pair into the envelope's type and subType.
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "getConfig"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> version;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("version", version);
    }
};

class ServerConfigGetConfigResultDatagram : public DatagramOf<ServerConfigGetConfigResultDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigGetConfigResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "getConfigResult"};
    static constexpr bool authenticatedDatagram = false;

    // Held by value, so a reply without a "config" key still reads successfully and leaves the
    // record's fields empty. Check the optionals before use.
    ServerConfigJson config;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("config", config);
    }
};

// Stores a configuration. The keys here are "configId" and "configPayload", whereas
// ServerConfigJson uses "id" and "payload" for the listed records, so the two field lists are not
// interchangeable.
class ServerConfigPutConfigDatagram : public DatagramOf<ServerConfigPutConfigDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigPutConfigDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "putConfig"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> configId;
    std::optional<std::string> version;
    std::optional<std::string> configPayload;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("configId", configId);
        fields("version", version);
        fields("configPayload", configPayload);
    }
};

class ServerConfigPutConfigResultDatagram : public DatagramOf<ServerConfigPutConfigResultDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigPutConfigResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "putConfigResult"};
    static constexpr bool authenticatedDatagram = false;

    // Stays empty when the key is absent, and ReadJson still returns true; errors have their own
    // fields in the envelope.
    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

// Carries no data of its own, so its JSON is the envelope alone.
class ServerConfigListConfigsDatagram : public DatagramOf<ServerConfigListConfigsDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigListConfigsDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "listConfigs"};
    static constexpr bool authenticatedDatagram = true;

    // Must be present although it is empty: without it, DatagramOf would find the inherited
    // SocketDatagram::VisitFields and visit the envelope fields a second time.
    template <class Fields>
    void VisitFields(Fields&) {}
};

class ServerConfigListConfigsResultDatagram : public DatagramOf<ServerConfigListConfigsResultDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigListConfigsResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "listConfigsResult"};
    static constexpr bool authenticatedDatagram = false;

    // Starts empty and stays so if the key is absent, so an empty list and a missing one look the
    // same to the caller.
    std::vector<ServerConfigJson> configs;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("configs", configs);
    }
};

// A configuration is deleted by its version, not by its id; presets go by configId instead.
class ServerConfigDeleteConfigDatagram : public DatagramOf<ServerConfigDeleteConfigDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigDeleteConfigDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "deleteConfig"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> version;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("version", version);
    }
};

class ServerConfigDeleteConfigResultDatagram : public DatagramOf<ServerConfigDeleteConfigResultDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigDeleteConfigResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "deleteConfigResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

// The same fields as ServerConfigPutConfigDatagram except for the version, which presets do not
// have.
class ServerConfigPutPresetDatagram : public DatagramOf<ServerConfigPutPresetDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigPutPresetDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "putPreset"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> configId;
    std::optional<std::string> configPayload;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("configId", configId);
        fields("configPayload", configPayload);
    }
};

class ServerConfigPutPresetResultDatagram : public DatagramOf<ServerConfigPutPresetResultDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigPutPresetResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "putPresetResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

// Names the preset through "configId", the same key that putPreset uses.
class ServerConfigDeletePresetDatagram : public DatagramOf<ServerConfigDeletePresetDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigDeletePresetDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "deletePreset"};
    static constexpr bool authenticatedDatagram = true;

    std::optional<std::string> configId;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("configId", configId);
    }
};

class ServerConfigDeletePresetResultDatagram : public DatagramOf<ServerConfigDeletePresetResultDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigDeletePresetResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "deletePresetResult"};
    static constexpr bool authenticatedDatagram = false;

    std::optional<std::string> result;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

// Not authenticated, in contrast to ServerConfigListConfigsDatagram. The empty field list is
// required here for the same reason as there.
class ServerConfigListPresetsDatagram : public DatagramOf<ServerConfigListPresetsDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigListPresetsDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "listPresets"};
    static constexpr bool authenticatedDatagram = false;

    template <class Fields>
    void VisitFields(Fields&) {}
};

class ServerConfigListPresetsResultDatagram : public DatagramOf<ServerConfigListPresetsResultDatagram> {
public:
    static constexpr std::string_view className = "ServerConfigListPresetsResultDatagram";
    static constexpr SocketDatagramAttribute attribute{"serverConfig", "listPresetsResult"};
    static constexpr bool authenticatedDatagram = false;

    // Each element is read and written through ServerConfigPresetJson::VisitFields, so it carries
    // an id and a payload but no version.
    std::vector<ServerConfigPresetJson> presets;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("presets", presets);
    }
};
