#pragma once
// Writes a node as one line of the text form. The grammar is in script_text.h; every field is
// printed, in definition order, so the line reads back to the same node.

#include <string>

#include "script_node.h"

std::string PrintScriptText(const ScriptNode& node);

// A string's literal: quoted, with escapes for quotes, backslashes, control characters and bytes
// that are not UTF-8.
std::string QuoteScriptString(const std::string& text);
// A reference's literal: @id when the id needs no quotes, @"id" otherwise; @"" for the null one.
std::string PrintScriptReference(const ObjectReference& reference);
