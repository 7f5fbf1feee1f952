/*
 * Decodes a stored blob into a node by walking the field list of its class definition. The type
 * tag selects the class and the payload version selects the path: current payloads are read
 * directly, older ones pass through UpgradePayload and are then read by a second reader. Bytes and
 * references are consumed side by side, the references from a separate side list with its own
 * position. Nested conditions get a reader each, with their own slice of that list. The first
 * error ends the whole read and travels outward, gaining the location of each enclosing entry.
 */
#include "script_blob_reader.h"

#include <string>

#include "engine/system/base64.h"
#include "script_class_lookup.h"

namespace {

// The smallest embedded list entry: version, a null string's marker, the reference count.
constexpr std::size_t kMinimumEntryBytes = 4 + 1 + 4;
// The smallest embedded condition list: its version and count.
constexpr std::size_t kMinimumListBytes = 4 + 4;

// Reads one blob and is used once: Read starts at the first byte, and neither the stream nor the
// reference position is ever rewound. The methods return false after storing the reason in error_,
// and callers pass that false straight up.
class BlobReader {
public:
    // Both inputs are copied, so a caller may pass a temporary, as ReadOlderPayload does with the
    // result of WithTypeTag.
    BlobReader(std::span<const std::uint8_t> bytes, const ScriptObjects& objects)
        : memory_(std::vector<std::uint8_t>(bytes.begin(), bytes.end())), objects_(objects), stream_(memory_) {}

    TextResult<ScriptNode> Read() {
        ScriptNode node;
        if (!ReadNode(node)) return TextResult<ScriptNode>::Fail(error_);
        return TextResult<ScriptNode>::Ok(std::move(node));
    }

private:
    bool Fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    bool CutShort(const std::string& where) { return Fail(where + ": the blob ends early or holds an impossible length"); }

    bool ReadNode(ScriptNode& node) {
        const NullableString uuid = stream_.ReadString();
        if (stream_.Failed() || !uuid) return Fail("the blob does not begin with a type tag");
        auto type = FindScriptClassByUUID(*uuid);
        if (!type) return Fail(type.error);
        node.kind = type.value->kind;
        node.definition = *type.value->definition;

        // Taken before the version is read, because the class's own reader in ReadOlderPayload
        // expects the payload to begin with its version.
        const std::size_t payloadStart = memory_.Position();
        const std::int32_t version = stream_.ReadInt();
        if (stream_.Failed()) return CutShort(node.definition.className);
        // With a definition at version 3, a 3 is read field by field, 1 and 2 are upgraded first,
        // and 0, -1 or 4 is an error.
        if (version == node.definition.version) {
            if (!ReadFields(node)) return false;
        } else if (version > 0 && version < node.definition.version) {
            if (!ReadOlderPayload(*type.value, payloadStart, node)) return false;
        } else {
            return Fail(node.definition.className + ": unknown payload version " + std::to_string(version) +
                        " (the current one is " + std::to_string(node.definition.version) + ")");
        }
        if (memory_.Remaining() != 0) {
            return Fail(node.definition.className + ": " + std::to_string(memory_.Remaining()) +
                        " bytes follow the payload");
        }
        // Holds at every nesting level, since an inner reader's list contains just the references
        // its entry claimed. Three references handed over and two read is an error, even when all
        // bytes fit.
        if (objectsRead_ != objects_.size()) {
            return Fail(node.definition.className + ": the side list holds " + std::to_string(objects_.size()) +
                        " references but the blob reads " + std::to_string(objectsRead_));
        }
        return true;
    }

    // Lets the class load the old payload and write it anew, then reads that output as a fresh
    // blob. The node is replaced as a whole by the result, so nothing needs to be filled in before
    // the call beyond the definition.
    bool ReadOlderPayload(const ScriptClassRef& type, std::size_t payloadStart, ScriptNode& node) {
        const std::span<const std::uint8_t> payload = std::span(memory_.Bytes()).subspan(payloadStart);
        const std::span<const ScriptObject> unread = std::span(objects_).subspan(objectsRead_);
        auto upgraded = UpgradePayload(type, payload, unread);
        if (!upgraded) return Fail(upgraded.error);
        // The class's reader worked on a copy, so this stream and the reference position are moved
        // on by hand. Otherwise the closing checks in ReadNode would report leftover bytes and
        // unread references.
        memory_.SetPosition(memory_.Length());
        objectsRead_ += upgraded.value->objectsRead;
        // The current payload is read from bytes of its own; the reader's stream is done.
        const ScriptPayload& current = upgraded.value->payload;
        MemoryStream written(current.bytes);
        const std::int32_t writtenVersion = DataStream(written).ReadInt();
        // Also ends the recursion: the second reader sees the current version and so takes the
        // direct path instead of upgrading again.
        if (writtenVersion != node.definition.version) {
            return Fail(node.definition.className + " writes payload version " + std::to_string(writtenVersion) +
                        " but its definition describes version " + std::to_string(node.definition.version));
        }
        BlobReader reader(WithTypeTag(node.definition.uuid, current.bytes), current.objects);
        auto rewritten = reader.Read();
        if (!rewritten) {
            return Fail(node.definition.className + ": the payload its own code writes does not read back: " +
                        rewritten.error);
        }
        node = std::move(*rewritten.value);
        return true;
    }

    bool ReadFields(ScriptNode& node) {
        node.fields.clear();
        for (const ScriptField& field : node.definition.fields) {
            const std::string where = node.definition.className + "." + field.name;
            ScriptFieldValue value;
            if (!ReadField(field.type, where, value)) return false;
            node.fields.push_back(std::move(value));
        }
        return true;
    }

    // References take no bytes in the stream; reading one only advances objectsRead_. Stopping at
    // the end of the list also keeps objectsRead_ from exceeding its size, which the subtraction
    // in ReadConditionList relies on.
    bool ReadReference(const std::string& where, ObjectReference& reference) {
        if (objectsRead_ == objects_.size()) {
            return Fail(where + ": the blob reads reference " + std::to_string(objectsRead_ + 1) +
                        " but its side list holds " + std::to_string(objects_.size()));
        }
        reference = objects_[objectsRead_++];
        return true;
    }

    bool ReadField(ScriptFieldType type, const std::string& where, ScriptFieldValue& value) {
        switch (type) {
            case ScriptFieldType::Int32: value = stream_.ReadInt(); break;
            case ScriptFieldType::Bool: value = stream_.ReadBool(); break;
            case ScriptFieldType::Double: value = stream_.ReadDouble(); break;
            case ScriptFieldType::String: value = stream_.ReadString(); break;
            case ScriptFieldType::StringList: {
                std::vector<NullableString> strings(static_cast<std::size_t>(stream_.ReadCount(1)));
                for (NullableString& text : strings) text = stream_.ReadString();
                value = std::move(strings);
                break;
            }
            case ScriptFieldType::ObjectReference: {
                ObjectReference reference;
                if (!ReadReference(where, reference)) return false;
                value = std::move(reference);
                break;
            }
            case ScriptFieldType::ObjectReferenceList: {
                // A plain ReadInt, because the elements occupy no bytes and the remaining length
                // says nothing about the count. The vector grows one by one instead of being sized
                // from the count, so a count of a billion over a list of two fails at the third
                // reference.
                const std::int32_t count = stream_.ReadInt();
                if (stream_.Failed()) return CutShort(where);
                if (count < 0) return Fail(where + ": negative reference count " + std::to_string(count));
                std::vector<ObjectReference> references;
                for (std::int32_t i = 0; i < count; ++i) {
                    ObjectReference reference;
                    if (!ReadReference(where + "[" + std::to_string(i) + "]", reference)) return false;
                    references.push_back(std::move(reference));
                }
                value = std::move(references);
                break;
            }
            case ScriptFieldType::ConditionList: {
                ScriptNodeList list;
                if (!ReadConditionList(where, list)) return false;
                value = std::move(list);
                break;
            }
            case ScriptFieldType::ConditionListArray: {
                std::vector<ScriptNodeList> lists(static_cast<std::size_t>(stream_.ReadCount(kMinimumListBytes)));
                for (std::size_t i = 0; i < lists.size() && !stream_.Failed(); ++i) {
                    if (!ReadConditionList(where + "[" + std::to_string(i) + "]", lists[i])) return false;
                }
                value = std::move(lists);
                break;
            }
        }
        // The simple cases above do not check their reads; this one test catches a failure in any
        // of them before the value is kept.
        if (stream_.Failed()) return CutShort(where);
        return true;
    }

    // The embedded form: int32 version 1, int32 count, then per entry int32 version 1, the Base64
    // text of the inner blob and the count of its references on the enclosing side list.
    bool ReadConditionList(const std::string& where, ScriptNodeList& list) {
        const std::int32_t version = stream_.ReadInt();
        if (stream_.Failed()) return CutShort(where);
        if (version != 1) return Fail(where + ": unknown condition list version " + std::to_string(version));
        const std::int32_t count = stream_.ReadCount(kMinimumEntryBytes);
        if (stream_.Failed()) return CutShort(where);
        for (std::int32_t i = 0; i < count; ++i) {
            const std::string entry = where + "[" + std::to_string(i) + "]";
            const std::int32_t entryVersion = stream_.ReadInt();
            const NullableString data = stream_.ReadString();
            const std::int32_t objectCount = stream_.ReadInt();
            if (stream_.Failed()) return CutShort(entry);
            if (entryVersion != 1) return Fail(entry + ": unknown condition entry version " + std::to_string(entryVersion));
            // With five references and one already read, four are left: a claim of 4 passes and 5
            // is refused. The negative test must come first, as the cast would turn -1 into a huge
            // number.
            if (objectCount < 0 || static_cast<std::size_t>(objectCount) > objects_.size() - objectsRead_) {
                return Fail(entry + ": the entry claims " + std::to_string(objectCount) + " references but the side list has " +
                            std::to_string(objects_.size() - objectsRead_) + " left");
            }
            ScriptObjects inner;
            for (std::int32_t k = 0; k < objectCount; ++k) {
                ObjectReference reference;
                // The result needs no check, because the count was just compared with what is
                // left.
                ReadReference(entry, reference);
                inner.push_back(std::move(reference));
            }
            if (!data || data->empty()) return Fail(entry + ": the entry holds no condition");
            const auto bytes = engine::Base64Decode(*data);
            if (!bytes) return Fail(entry + ": the entry's condition text is not Base64");
            // No depth limit is needed: each level is Base64 inside the level around it, a third
            // longer, so a blob of n bytes nests fewer than log(n) / log(4/3) levels deep.
            BlobReader reader(*bytes, inner);
            auto condition = reader.Read();
            if (!condition) return Fail(entry + ": " + condition.error);
            // Type tags cover commands as well, so the kind is known only once the inner blob has
            // been read.
            if (condition.value->kind != ScriptClassKind::Condition) {
                return Fail(entry + ": " + condition.value->definition.className + " is a command, not a condition");
            }
            list.push_back(std::move(*condition.value));
        }
        return true;
    }

    // stream_ is built on memory_, and members are initialised in declaration order, so memory_
    // has to stay above it.
    MemoryStream memory_;
    ScriptObjects objects_;
    DataStream stream_;
    std::size_t objectsRead_ = 0;
    std::string error_;
};

}  // namespace

std::vector<std::uint8_t> WithTypeTag(std::string_view uuid, std::span<const std::uint8_t> payload) {
    MemoryStream blob;
    // Written as a stream string, the form in which ReadNode reads the tag back; the payload
    // follows as raw bytes because it already starts with its version.
    DataStream(blob).Write(uuid);
    blob.Write(payload.data(), payload.size());
    return blob.TakeBytes();
}

TextResult<ScriptNode> ReadScriptBlob(std::span<const std::uint8_t> bytes, const ScriptObjects& objects) {
    return BlobReader(bytes, objects).Read();
}
