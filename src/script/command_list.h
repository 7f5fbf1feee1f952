#pragma once
// A stored script: its commands in order.

#include <memory>
#include <vector>

#include "foundation/sanity_check_logger.h"
#include "script/generic_command.h"

class CommandList {
public:
    std::vector<GenericCommand> commands;

    // Freshly decoded commands, one per stored entry and in order, so every run starts from new
    // command state; an entry that does not decode stays in its place as null.
    std::vector<std::unique_ptr<ICommand>> GetCommandList() const;

    // The editor check of labels and jumps: a label name used twice and a jump to a name no label
    // carries are reported to `log` with `obj`; true when nothing was reported. A jump may point
    // at a label anywhere in the list.
    bool SanityCheck(const void* obj, ISanityCheckLogger& log) const;

    // Reads {"commands": [stored commands]} from an asset.
    void Read(engine::AssetReader& reader) { reader.Field("commands", commands); }
};
