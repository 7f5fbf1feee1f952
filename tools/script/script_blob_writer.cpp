/*
 * Turns a node tree into bytes plus a side list of references, in the layout that ReadScriptBlob
 * takes apart. Each node is checked against its definition while it is written. A nested condition
 * becomes a complete blob through a recursive WriteScriptBlob call, and its references are then
 * passed on to the enclosing list. On an error the partly written output is dropped and only the
 * message is returned.
 */
#include "script_blob_writer.h"

#include <string>

#include "engine/system/base64.h"

namespace {

// Writes one node into a stream and side list owned by the caller, which must outlive the writer.
// After a false from WriteNode, Error holds the reason and the output is incomplete.
class BlobWriter {
public:
    BlobWriter(MemoryStream& memory, ScriptObjects& objects) : stream_(memory, objects) {}

    bool WriteNode(const ScriptNode& node) {
        const ScriptClassDefinition& definition = node.definition;
        // Checked before anything is written, since the loop below uses one index for both lists.
        if (node.fields.size() != definition.fields.size()) {
            return Fail(definition.className + ": " + std::to_string(node.fields.size()) + " values for " +
                        std::to_string(definition.fields.size()) + " fields");
        }
        stream_.Write(std::string_view(definition.uuid));
        stream_.Write(definition.version);
        for (std::size_t i = 0; i < node.fields.size(); ++i) {
            const ScriptField& field = definition.fields[i];
            // WriteField goes by the value's own type, so a double in an Int32 field would be
            // written without complaint as a double, and every later field would be read from the
            // wrong place.
            if (FieldTypeOf(node.fields[i]) != field.type) {
                return Fail(definition.className + "." + field.name + ": holds a value of another type than " +
                            FieldTypeName(field.type));
            }
            if (!WriteField(node.fields[i])) return false;
        }
        return true;
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    // Counts are stored as int32, the width in which the reader takes them.
    void WriteCount(std::size_t count) { stream_.Write(static_cast<std::int32_t>(count)); }

    bool WriteField(const ScriptFieldValue& value) {
        switch (FieldTypeOf(value)) {
            case ScriptFieldType::Int32: stream_.Write(std::get<std::int32_t>(value)); return true;
            case ScriptFieldType::Bool: stream_.Write(std::get<bool>(value)); return true;
            case ScriptFieldType::Double: stream_.Write(std::get<double>(value)); return true;
            case ScriptFieldType::String: stream_.Write(std::get<NullableString>(value)); return true;
            case ScriptFieldType::StringList: {
                const auto& strings = std::get<std::vector<NullableString>>(value);
                WriteCount(strings.size());
                for (const NullableString& text : strings) stream_.Write(text);
                return true;
            }
            case ScriptFieldType::ObjectReference: stream_.Write(std::get<ObjectReference>(value)); return true;
            case ScriptFieldType::ObjectReferenceList: {
                const auto& references = std::get<std::vector<ObjectReference>>(value);
                WriteCount(references.size());
                for (const ObjectReference& reference : references) stream_.Write(reference);
                return true;
            }
            case ScriptFieldType::ConditionList: return WriteConditionList(std::get<ScriptNodeList>(value));
            case ScriptFieldType::ConditionListArray: {
                const auto& lists = std::get<std::vector<ScriptNodeList>>(value);
                WriteCount(lists.size());
                for (const ScriptNodeList& list : lists) {
                    if (!WriteConditionList(list)) return false;
                }
                return true;
            }
        }
        return Fail("a field of unknown type");
    }

    bool WriteConditionList(const ScriptNodeList& list) {
        stream_.Write(std::int32_t{1});
        WriteCount(list.size());
        for (const ScriptNode& condition : list) {
            if (condition.kind != ScriptClassKind::Condition) {
                return Fail(condition.definition.className + " is a command, but a condition list holds only conditions");
            }
            // The inner blob collects references in a list of its own, which gives the entry's
            // count. If two conditions hold 2 and 1 references, the entries say 2 and 1 and the
            // enclosing list receives three in that order, so the reader can cut it up again.
            auto inner = WriteScriptBlob(condition);
            if (!inner) return Fail(inner.error);
            stream_.Write(std::int32_t{1});
            stream_.Write(std::string_view(engine::Base64Encode(inner.value->bytes)));
            WriteCount(inner.value->objects.size());
            for (const ObjectReference& reference : inner.value->objects) stream_.Write(reference);
        }
        return true;
    }

    DatastreamWithObjects stream_;
    std::string error_;
};

}  // namespace

TextResult<ScriptBlob> WriteScriptBlob(const ScriptNode& node) {
    MemoryStream memory;
    ScriptBlob blob;
    BlobWriter writer(memory, blob.objects);
    if (!writer.WriteNode(node)) return TextResult<ScriptBlob>::Fail(writer.Error());
    // Taken only after WriteNode has succeeded; blob.objects was filled directly through the
    // writer's reference.
    blob.bytes = memory.TakeBytes();
    return TextResult<ScriptBlob>::Ok(std::move(blob));
}
