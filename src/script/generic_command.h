#pragma once
// One stored command of a script asset: its Base64 blob and side list.

#include <memory>

#include "engine/assets/asset_reader.h"

#include "script/icommand.h"
#include "script/script_objects.h"

class GenericCommand {
public:
    NullableString data;
    ScriptObjects dataObjects;

    // A new instance decoded from the stored form, or null (with an error line) when it does not
    // decode.
    std::unique_ptr<ICommand> Clone() const;

    // Reads {"data": BASE64, "dataObjects": [ids]} from an asset.
    void Read(engine::AssetReader& reader);
};
