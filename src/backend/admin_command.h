#pragma once
// Admin commands: the steps an operator's message asks the game to carry out (gifts, account
// switches). Each class declares its fixed id, an upper-case UUID text, and a display name:
//
//     class GiveEnergyCommand : public IAdminCommand {
//     public:
//         static constexpr std::string_view adminCommandId = "53E38F11-837A-45C8-9197-1FAFAB9ED118";
//         static constexpr std::string_view adminCommandName = "Give Energy";
//         ...
//     };
//
// A command list is stored as an int32 count, then per command its id string and the command's
// own fields.

#include "foundation/data_stream.h"
#include "foundation/logger.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

class IAdminCommand {
public:
    virtual ~IAdminCommand() = default;

    // Adds a text to `errors` for each problem; true when there is none.
    virtual bool isValid(std::vector<std::string>& errors) const = 0;
    virtual void Serialize(DataStream& stream) const = 0;
    // Reads the fields; the caller checks the stream's Failed() afterwards.
    virtual void Deserialize(DataStream& stream) = 0;
    // The class name as log lines show it.
    virtual std::string_view ClassName() const = 0;
};

using AdminCommandPtr = std::unique_ptr<IAdminCommand>;

struct AdminCommandClass {
    std::string_view id;
    std::string_view name;
    std::type_index type = std::type_index(typeid(void));
    AdminCommandPtr (*create)() = nullptr;
};

template <class Command>
AdminCommandClass AdminCommandClassOf() {
    return {Command::adminCommandId, Command::adminCommandName, std::type_index(typeid(Command)),
            []() -> AdminCommandPtr { return std::make_unique<Command>(); }};
}

// Ids to command classes and back, built once from the class source; on a duplicate id the class
// listed first is kept.
class AdminCommandRegistry {
public:
    using ClassList = std::vector<AdminCommandClass>;

    // The classes every later lookup is built from; the app sets it at start.
    static void SetClassSource(std::function<ClassList()> source);

    // Null for an unknown id.
    static const AdminCommandClass* GetType(std::string_view id);
    // None for a class without an id.
    static std::optional<std::string> GetId(const IAdminCommand& command);
    // Empty for an unknown id.
    static std::string GetName(std::string_view id);
    static const ClassList& AllCommandTypes();
};

class AdminCommandUtil {
public:
    // Writes the list. False, with the bytes written so far left in the stream, at the first
    // command whose class has no id.
    static bool Serialize(const std::vector<AdminCommandPtr>& commands, DataStream& stream);
    // Reads a list. An unknown id, or a command whose fields do not read, ends the list: the
    // commands before it are returned and the rest of the stream is not read.
    static std::vector<AdminCommandPtr> Deserialize(DataStream& stream);
};
