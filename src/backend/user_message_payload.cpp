#include "backend/user_message_payload.h"

#include "engine/system/base64.h"
#include "foundation/logger.h"

#include <unordered_map>

namespace {

Logger& Log() {
    static Logger log("UserMessagePayloadUtil");
    return log;
}

struct Registry {
    std::function<UserMessageTypeRegistry::ClassList()> source;
    bool built = false;
    UserMessageTypeRegistry::ClassList classes;
    std::unordered_map<std::string, const UserMessagePayloadClass*> byName;
    std::unordered_map<std::type_index, const UserMessagePayloadClass*> byClass;

    void Build() {
        if (built) return;
        built = true;
        classes = source ? source() : UserMessageTypeRegistry::ClassList();
        for (const UserMessagePayloadClass& entry : classes) {
            byName.emplace(std::string(entry.type), &entry);
            byClass.emplace(entry.cls, &entry);
        }
    }
};

Registry& TheRegistry() {
    static Registry registry;
    registry.Build();
    return registry;
}

}  // namespace

void UserMessageTypeRegistry::SetClassSource(std::function<ClassList()> source) {
    Registry& registry = TheRegistry();
    registry.source = std::move(source);
    registry.built = false;
    registry.byName.clear();
    registry.byClass.clear();
    registry.Build();
}

const UserMessagePayloadClass* UserMessageTypeRegistry::GetType(std::string_view type) {
    const Registry& registry = TheRegistry();
    const auto found = registry.byName.find(std::string(type));
    return found != registry.byName.end() ? found->second : nullptr;
}

std::optional<std::string> UserMessageTypeRegistry::GetTypeName(const UserMessagePayload& payload) {
    const Registry& registry = TheRegistry();
    const auto found = registry.byClass.find(std::type_index(typeid(payload)));
    if (found == registry.byClass.end()) return std::nullopt;
    return std::string(found->second->type);
}

std::shared_ptr<UserMessagePayload> UserMessagePayloadUtil::ExtractPayload(std::string_view type, std::string_view data) {
    const UserMessagePayloadClass* entry = UserMessageTypeRegistry::GetType(type);
    if (entry == nullptr) return nullptr;
    std::optional<engine::Bytes> bytes = engine::Base64Decode(data);
    if (!bytes) {
        Log().Error("The payload of type " + std::string(entry->type) + " is no Base64 (" + std::to_string(data.size()) +
                    " characters).");
        return nullptr;
    }
    MemoryStream memory(std::move(*bytes));
    DataStream stream(memory);
    std::shared_ptr<UserMessagePayload> payload = entry->create();
    payload->Deserialize(stream);
    if (stream.Failed()) {
        Log().Error("The payload of type " + std::string(entry->type) + " does not read (" +
                    std::to_string(memory.Length()) + " bytes).");
        return nullptr;
    }
    return payload;
}

bool UserMessagePayloadUtil::SerializePayload(const UserMessagePayload& payload, std::string& type, std::string& data) {
    std::optional<std::string> name = UserMessageTypeRegistry::GetTypeName(payload);
    if (!name) return false;
    MemoryStream memory;
    DataStream stream(memory);
    payload.Serialize(stream);
    type = std::move(*name);
    data = engine::Base64Encode(memory.Bytes());
    return true;
}
