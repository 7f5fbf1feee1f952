/*
 * Holds a command as stored and decodes it on request; nothing is cached, so each Clone gives
 * separate state.
 */
#include "script/generic_command.h"

#include "script/command_util.h"

std::unique_ptr<ICommand> GenericCommand::Clone() const {
    return CommandUtil::DeserializeCommandBase64(data, dataObjects);
}

void GenericCommand::Read(engine::AssetReader& reader) {
    std::string text;
    std::vector<std::string> objectIds;
    reader.Field("data", text);
    reader.Field("dataObjects", objectIds);
    // The fields were read into locals, so a failed read leaves the old blob and list in place.
    if (reader.Failed()) return;
    data = std::move(text);
    dataObjects.clear();
    for (std::string& id : objectIds) dataObjects.emplace_back(std::move(id));
}
