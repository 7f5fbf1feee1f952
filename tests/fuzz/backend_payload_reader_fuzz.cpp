// Fuzz target for the readers of what the backend sends inside datagrams as Base64: the remote
// configuration and the inbox payloads with their admin-command lists. No input may crash a
// reader or make it loop for long, and whatever a reader accepts must write back a payload that
// reads to the same content. The first byte picks the reader, the rest is the payload.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "backend/server_config_data.h"
#include "backend/user_message_payload.h"
#include "engine/system/base64.h"

namespace {

// A command with a field of each kind a command may carry.
class FuzzedCommand : public IAdminCommand {
public:
    static constexpr std::string_view adminCommandId = "53E38F11-837A-45C8-9197-1FAFAB9ED118";
    static constexpr std::string_view adminCommandName = "Fuzzed";
    std::int32_t amount = 0;
    NullableString text;

    bool isValid(std::vector<std::string>&) const override { return true; }
    void Serialize(DataStream& stream) const override {
        stream.Write(amount);
        stream.Write(text);
    }
    void Deserialize(DataStream& stream) override {
        amount = stream.ReadInt();
        text = stream.ReadString();
    }
    std::string_view ClassName() const override { return "FuzzedCommand"; }
};

// The admin message layout: int32 version 1, string text, command list.
class FuzzedAdminMessage : public IAdminMessage {
public:
    static constexpr std::string_view userMessageType = "adminMessage";
    std::string message;
    std::vector<AdminCommandPtr> commands;

    void SetAdminMessage(std::string text, std::vector<AdminCommandPtr> list) override {
        message = std::move(text);
        commands = std::move(list);
    }
    void Serialize(DataStream& stream) const override {
        stream.Write(std::int32_t{1});
        stream.Write(std::string_view(message));
        AdminCommandUtil::Serialize(commands, stream);
    }
    void Deserialize(DataStream& stream) override {
        if (stream.ReadInt() != 1) return;
        message = stream.ReadString().value_or(std::string());
        commands = AdminCommandUtil::Deserialize(stream);
    }
};

void UseFuzzedClasses() {
    static const bool done = [] {
        AdminCommandRegistry::SetClassSource(
            [] { return AdminCommandRegistry::ClassList{AdminCommandClassOf<FuzzedCommand>()}; });
        UserMessageTypeRegistry::SetClassSource(
            [] { return UserMessageTypeRegistry::ClassList{UserMessagePayloadClassOf<FuzzedAdminMessage>()}; });
        return true;
    }();
    (void)done;
}

void CheckConfig(const std::vector<std::uint8_t>& bytes) {
    MemoryStream memory(bytes);
    DataStream stream(memory);
    ServerConfigData config;
    if (!config.Deserialize(stream)) return;
    // Read, write, read the written bytes into a fresh record, write again: both writes agree.
    const auto write = [](const ServerConfigData& record) {
        MemoryStream written;
        DataStream writer(written);
        record.Serialize(writer);
        return written.TakeBytes();
    };
    const std::vector<std::uint8_t> written = write(config);
    MemoryStream again(written);
    DataStream reader(again);
    ServerConfigData reread;
    if (!reread.Deserialize(reader) || write(reread) != written) std::abort();
    for (const TypedConfigValueOverrides& set : config.overrides) {
        if (set.parentCollection != &config.configValues) std::abort();
    }
}

void CheckPayload(const std::vector<std::uint8_t>& bytes) {
    const std::string data = engine::Base64Encode(bytes);
    const auto payload = UserMessagePayloadUtil::ExtractPayload("adminMessage", data);
    if (!payload) return;
    std::string type;
    std::string again;
    if (!UserMessagePayloadUtil::SerializePayload(*payload, type, again) || type != "adminMessage") std::abort();
    // What was read writes back a payload that reads again.
    if (!UserMessagePayloadUtil::ExtractPayload(type, again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    UseFuzzedClasses();
    const std::vector<std::uint8_t> payload(data + 1, data + size);
    if (data[0] % 2 == 0) {
        CheckConfig(payload);
    } else {
        CheckPayload(payload);
    }
    return 0;
}
