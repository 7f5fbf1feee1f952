#pragma once
// Reads a stored command or condition blob into a node, generically from its class's definition.
//
// A blob in its class's current payload version is read field by field; one in an older version
// is first brought to the current version by the class's own reader and writer. Nested
// conditions are read the same way, from the Base64 text inside their list entries. Anything the
// engine would read past, guess at or pad with nulls is an error here, naming the field: a blob
// cut short, bytes after the payload, an unknown type tag or version, a reference beyond the
// side list, and side-list entries no field reads.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "script/script_objects.h"
#include "script_node.h"
#include "script_text_result.h"

// `bytes` are one blob (type tag and payload), `objects` its side list.
TextResult<ScriptNode> ReadScriptBlob(std::span<const std::uint8_t> bytes, const ScriptObjects& objects);

// The blob of a class's payload: the type tag, then the payload's bytes.
std::vector<std::uint8_t> WithTypeTag(std::string_view uuid, std::span<const std::uint8_t> payload);
