/*
 * Converts between a line of script text and its stored blob by chaining two steps around a
 * ScriptNode: parse then write to encode, read then print to decode. Base64 is applied here to the
 * outermost blob, and the first step that fails ends the conversion.
 */
#include "script_text.h"

#include "engine/system/base64.h"
#include "script_blob_reader.h"
#include "script_blob_writer.h"
#include "script_text_parser.h"
#include "script_text_printer.h"

TextResult<StoredScriptBlob> EncodeScriptText(std::string_view line) {
    auto node = ParseScriptText(line);
    if (!node) return TextResult<StoredScriptBlob>::Fail(node.error);
    auto blob = WriteScriptBlob(*node.value);
    if (!blob) return TextResult<StoredScriptBlob>::Fail(blob.error);
    return TextResult<StoredScriptBlob>::Ok(
        {node.value->kind, engine::Base64Encode(blob.value->bytes), std::move(blob.value->objects)});
}

TextResult<std::string> DecodeScriptText(std::string_view data, const ScriptObjects& dataObjects) {
    // Checked first so that an empty blob gets its own message instead of a Base64 or read error.
    if (data.empty()) return TextResult<std::string>::Fail("the blob is empty");
    const auto bytes = engine::Base64Decode(data);
    if (!bytes) return TextResult<std::string>::Fail("not padded standard Base64");
    auto node = ReadScriptBlob(*bytes, dataObjects);
    if (!node) return TextResult<std::string>::Fail(node.error);
    return TextResult<std::string>::Ok(PrintScriptText(*node.value));
}
