#include "backend/admin_command.h"


namespace {

Logger& Log() {
    static Logger log("AdminCommandUtil");
    return log;
}

struct Registry {
    std::function<AdminCommandRegistry::ClassList()> source;
    bool built = false;
    AdminCommandRegistry::ClassList classes;
    std::unordered_map<std::string, const AdminCommandClass*> byId;
    std::unordered_map<std::type_index, const AdminCommandClass*> byType;

    void Build() {
        if (built) return;
        built = true;
        classes = source ? source() : AdminCommandRegistry::ClassList();
        for (const AdminCommandClass& entry : classes) {
            byId.emplace(std::string(entry.id), &entry);
            byType.emplace(entry.type, &entry);
        }
    }
};

Registry& TheRegistry() {
    static Registry registry;
    registry.Build();
    return registry;
}

}  // namespace

void AdminCommandRegistry::SetClassSource(std::function<ClassList()> source) {
    Registry& registry = TheRegistry();
    registry.source = std::move(source);
    registry.built = false;
    registry.byId.clear();
    registry.byType.clear();
    registry.Build();
}

const AdminCommandClass* AdminCommandRegistry::GetType(std::string_view id) {
    const Registry& registry = TheRegistry();
    const auto found = registry.byId.find(std::string(id));
    return found != registry.byId.end() ? found->second : nullptr;
}

std::optional<std::string> AdminCommandRegistry::GetId(const IAdminCommand& command) {
    const Registry& registry = TheRegistry();
    const auto found = registry.byType.find(std::type_index(typeid(command)));
    if (found == registry.byType.end()) return std::nullopt;
    return std::string(found->second->id);
}

std::string AdminCommandRegistry::GetName(std::string_view id) {
    const AdminCommandClass* entry = GetType(id);
    return entry != nullptr ? std::string(entry->name) : std::string();
}

const AdminCommandRegistry::ClassList& AdminCommandRegistry::AllCommandTypes() { return TheRegistry().classes; }

bool AdminCommandUtil::Serialize(const std::vector<AdminCommandPtr>& commands, DataStream& stream) {
    stream.Write(static_cast<std::int32_t>(commands.size()));
    for (const AdminCommandPtr& command : commands) {
        const std::optional<std::string> id = AdminCommandRegistry::GetId(*command);
        if (!id) {
            Log().Error("Could not get type of Command: " + std::string(command->ClassName()));
            return false;
        }
        stream.Write(std::string_view(*id));
        command->Serialize(stream);
    }
    return true;
}

std::vector<AdminCommandPtr> AdminCommandUtil::Deserialize(DataStream& stream) {
    std::vector<AdminCommandPtr> commands;
    const std::int32_t stored = stream.ReadInt();
    if (stream.Failed() || stored < 1) return commands;
    // Each entry begins with a string, at least its one marker byte: a larger count is damage.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(stored), stream.Stream().Remaining());
    for (std::size_t n = 0; n < count; ++n) {
        const NullableString id = stream.ReadString();
        if (stream.Failed()) break;
        const AdminCommandClass* type = AdminCommandRegistry::GetType(id.value_or(std::string()));
        if (type == nullptr) {
            Log().Error("Could not get type of Admin Command Id: " + id.value_or(std::string()).substr(0, 64));
            break;
        }
        AdminCommandPtr command = type->create();
        command->Deserialize(stream);
        if (stream.Failed()) {
            Log().Error("Could not read Admin Command " + std::string(type->id) + ": the data ends early");
            break;
        }
        commands.push_back(std::move(command));
    }
    return commands;
}
