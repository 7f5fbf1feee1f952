#pragma once
// The readable text form of stored commands and conditions, for designers who write scripts and
// conditions without an editor and for tests that build stored scripts from text.
//
// One command or condition per line: its class, then its fields as name=value.
//
//   WaitForConditionCmd internalId="start-wait" conditions=[PlatformCondition comp=0 platform=2]
//   JumpCmd name="start" conditions=[OrCondition conditions=[[PlatformCondition platform=1], []]]
//   "Flow Control/Label" name="start"
//
// The class is its class name, or its editor name in quotes. Fields may come in any order; a
// field left out takes the value a newly created instance writes (so an editor id left out is a
// new GUID). The printer writes every field, in stored order, and names a class by its quoted
// editor name only when its class name is not a plain word or is shared by another class.
//
// Values, by the field's type:
//   int32                  -12, 0, 2147483647
//   bool                   true, false
//   double                 1.5, -0.25, 1e+100, inf, nan
//   string                 "text" with the escapes \" \\ \n \r \t and \xHH, forming UTF-8; or null
//   string list            ["a", null, ""]
//   object reference       @id (letters, digits and _ . : / + # -) or @"any id"; @"" is none
//   object reference list  [@a, @"b c"]
//   condition list         [PlatformCondition platform=1, OrCondition conditions=[]]
//   list of cond. lists    [[PlatformCondition platform=1], []]
// Lists separate their items with commas; blanks between tokens do not matter.
//
// A stored blob is the Base64 text of its bytes plus its side list of object references, in the
// order the blob reads them; nested conditions add theirs to the list of the blob around them.
// A blob stored in an older payload version of its class is read by the class's own code and
// printed in the current version.

#include <string>
#include <string_view>

#include "script/script_objects.h"
#include "script_node.h"
#include "script_text_result.h"

// One stored command or condition: the text and side list a GenericCommand or GenericCondition
// holds as `data` and `dataObjects`.
struct StoredScriptBlob {
    ScriptClassKind kind;
    std::string data;
    ScriptObjects dataObjects;
};

// The stored form of one line of text. An error names the column and the field.
TextResult<StoredScriptBlob> EncodeScriptText(std::string_view line);

// The line of text of a stored blob. An error when the text is not Base64 or the blob does not
// read exactly (see script_blob_reader.h).
TextResult<std::string> DecodeScriptText(std::string_view data, const ScriptObjects& dataObjects);
