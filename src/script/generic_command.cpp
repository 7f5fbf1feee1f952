#include "script/generic_command.h"

#include "script/command_util.h"

std::unique_ptr<ICommand> GenericCommand::Clone() const {
    return CommandUtil::DeserializeCommandBase64(data, dataObjects);
}
