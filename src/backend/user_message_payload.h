#pragma once
// Typed payloads of inbox messages. A message names its payload's type; the payload travels as
// standard Base64 of the bytes the payload class writes to a DataStream. Each payload class
// declares its type name:
//
//     class AdminMessage : public IAdminMessage {
//     public:
//         static constexpr std::string_view userMessageType = "adminMessage";
//         ...
//     };

#include "backend/admin_command.h"
#include "foundation/data_stream.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

class UserMessagePayload {
public:
    virtual ~UserMessagePayload() = default;

    virtual void Serialize(DataStream& stream) const = 0;
    // Reads the fields; the caller checks the stream's Failed() afterwards.
    virtual void Deserialize(DataStream& stream) = 0;
};

// The payload of messages that carry admin commands.
class IAdminMessage : public UserMessagePayload {
public:
    virtual void SetAdminMessage(std::string message, std::vector<AdminCommandPtr> commands) = 0;
};

struct UserMessagePayloadClass {
    std::string_view type;
    std::type_index cls = std::type_index(typeid(void));
    std::unique_ptr<UserMessagePayload> (*create)() = nullptr;
};

template <class Payload>
UserMessagePayloadClass UserMessagePayloadClassOf() {
    return {Payload::userMessageType, std::type_index(typeid(Payload)),
            []() -> std::unique_ptr<UserMessagePayload> { return std::make_unique<Payload>(); }};
}

// Type names to payload classes and back, built once from the class source; when two classes
// declare the same name the one listed first is kept.
class UserMessageTypeRegistry {
public:
    using ClassList = std::vector<UserMessagePayloadClass>;

    // The classes every later lookup is built from; the app sets it at start.
    static void SetClassSource(std::function<ClassList()> source);

    // Null for an unknown name.
    static const UserMessagePayloadClass* GetType(std::string_view type);
    // None for a class without a name.
    static std::optional<std::string> GetTypeName(const UserMessagePayload& payload);
};

class UserMessagePayloadUtil {
public:
    // The payload of a message, or null when the type is unknown, the data is no Base64 or its
    // bytes do not read as that payload.
    static std::shared_ptr<UserMessagePayload> ExtractPayload(std::string_view type, std::string_view data);
    // The type name and data of a payload; false (outputs untouched) for a class without a name.
    static bool SerializePayload(const UserMessagePayload& payload, std::string& type, std::string& data);
};
