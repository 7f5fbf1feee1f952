#pragma once
// Writes a node as the stored blob of its class: the type tag, the current payload version and
// the fields in definition order, with nested conditions as Base64 text inside their list entries
// and every reference appended to the side list, as the engine's own writers do.

#include <cstdint>
#include <vector>

#include "script/script_objects.h"
#include "script_node.h"
#include "script_text_result.h"

struct ScriptBlob {
    std::vector<std::uint8_t> bytes;
    ScriptObjects objects;
};

// An error when a field's value is of another type than its definition says, or values are
// missing.
TextResult<ScriptBlob> WriteScriptBlob(const ScriptNode& node);
