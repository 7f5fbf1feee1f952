#pragma once
// Reads one line of the text form into a node. The grammar is in script_text.h.

#include <string_view>

#include "script_node.h"
#include "script_text_result.h"

// Fields the line leaves out take the values a newly created instance of the class writes. An
// error names the column and the field.
TextResult<ScriptNode> ParseScriptText(std::string_view line);
