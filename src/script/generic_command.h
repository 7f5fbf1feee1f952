#pragma once
// One stored command of a script asset: its Base64 blob and side list.

#include <memory>

#include "script/icommand.h"
#include "script/script_objects.h"

class GenericCommand {
public:
    NullableString data;
    ScriptObjects dataObjects;

    // A new instance decoded from the stored form, or null (with an error line) when it does not
    // decode.
    std::unique_ptr<ICommand> Clone() const;
};
