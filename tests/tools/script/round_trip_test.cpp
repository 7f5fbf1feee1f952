/*
 * Checks that the text form of a script and its stored form, a Base64 blob plus a side list of
 * object references, turn into each other without loss. One test takes generated nodes to text, to
 * a blob and back, then has the class's own Deserialize and Serialize handle the same bytes. A
 * second starts from objects that the engine code serialized and compares both directions with a
 * fixed text. The last writes payloads of older versions by hand and expects them to print with
 * the current fields. The fixture has to register the classes first, because sampling, parsing and
 * decoding all look them up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/system/base64.h"
#include "script/command_registry.h"
#include "script/command_util.h"
#include "script/condition_registry.h"
#include "script/condition_util.h"
#include "script/jump_cmd.h"
#include "script/platform_condition.h"
#include "script_class_lookup.h"
#include "script_text.h"
#include "script_text_fixtures.h"
#include "script_text_parser.h"
#include "script_text_printer.h"

namespace {

// Builds a node of every registered class with a value in every field that no new instance
// holds; condition lists hold one such sample of every condition class, two levels deep.
class SampleBuilder {
public:
    ScriptNode Sample(const ScriptClassRef& type, int depth) {
        ScriptNode node{type.kind, *type.definition, {}};
        // Values are appended in the order of the definition, so index i of a node belongs to
        // index i of its definition's fields. The round-trip test relies on this when it compares
        // two nodes and names the field that differs.
        for (const ScriptField& field : type.definition->fields) node.fields.push_back(Value(field.type, depth));
        return node;
    }

private:
    ScriptFieldValue Value(ScriptFieldType type, int depth) {
        // One counter runs through all samples of a builder, nested ones included, so generated
        // numbers and strings differ from each other and a swap of two fields shows.
        const int n = ++counter_;
        switch (type) {
            // Odd counts give negative numbers and even ones positive: n = 3 yields -103 and n = 4
            // yields 104. The result is never 0, and both signs get exercised.
            case ScriptFieldType::Int32: return std::int32_t{n % 2 ? -(100 + n) : 100 + n};
            case ScriptFieldType::Bool: return true;
            // Gives values such as 1.1 for n = 1, which binary floating point cannot hold exactly,
            // so the printed digits must be enough to parse back to the very same double.
            case ScriptFieldType::Double: return 0.1 * n + 1;
            case ScriptFieldType::String:
                // Mixes characters that need escaping (quote, backslash, tab, newline, the control
                // byte 1) with two- and three-byte UTF-8. The space after each hex escape matters:
                // C++ would otherwise take following hex digits into the escape.
                return NullableString("say \"hi\" \\ tab\t nl\n \xC3\xA9 \x01 \xE2\x82\xAC " + std::to_string(n));
            case ScriptFieldType::StringList:
                // A null string and an empty one sit side by side, because they are different
                // values and both must survive.
                return std::vector<NullableString>{"first", std::nullopt, "", "n" + std::to_string(n)};
            case ScriptFieldType::ObjectReference: return ObjectReference("asset/" + std::to_string(n));
            case ScriptFieldType::ObjectReferenceList:
                // An id with a space, an empty reference and a plain id have to keep their places;
                // the empty one still takes an entry of its own.
                return std::vector<ObjectReference>{ObjectReference("with space " + std::to_string(n)),
                                                    ObjectReference(), ObjectReference("plain")};
            case ScriptFieldType::ConditionList: return Conditions(depth);
            case ScriptFieldType::ConditionListArray:
                if (depth >= kDepth) return std::vector<ScriptNodeList>{};
                // The second, empty list checks that a list without conditions is kept and not
                // dropped from the array.
                return std::vector<ScriptNodeList>{Conditions(depth), {}};
        }
        // Reached only by a value outside the enumerators above; it gives that path a return
        // value.
        return std::int32_t{0};
    }

    ScriptNodeList Conditions(int depth) {
        ScriptNodeList list;
        // Ends the recursion, which would otherwise never stop, since a condition with list fields
        // is itself among the classes sampled. From a sample at depth 0 the lists hold samples of
        // depth 1, those hold samples of depth 2, and the lists in these stay empty.
        if (depth >= kDepth) return list;
        for (const auto& entry : ConditionRegistry::Classes()) {
            list.push_back(Sample({ScriptClassKind::Condition, &entry.definition}, depth + 1));
        }
        return list;
    }

    static constexpr int kDepth = 2;
    int counter_ = 0;
};

// Declared ahead because the two overloads call each other: a list counts its nodes, and a node
// counts the lists in its fields.
std::size_t CountReferences(const ScriptNode& node);

std::size_t CountReferences(const ScriptNodeList& list) {
    std::size_t count = 0;
    for (const ScriptNode& node : list) count += CountReferences(node);
    return count;
}

// Gives the number of side-list entries a node's blob should need. Empty references count too, so
// the sample list of three ids adds 3, and references of nested conditions are added because the
// outer blob's side list carries them as well.
std::size_t CountReferences(const ScriptNode& node) {
    std::size_t count = 0;
    for (const ScriptFieldValue& value : node.fields) {
        if (std::holds_alternative<ObjectReference>(value)) ++count;
        if (auto* list = std::get_if<std::vector<ObjectReference>>(&value)) count += list->size();
        if (auto* list = std::get_if<ScriptNodeList>(&value)) count += CountReferences(*list);
        if (auto* lists = std::get_if<std::vector<ScriptNodeList>>(&value)) {
            for (const ScriptNodeList& each : *lists) count += CountReferences(each);
        }
    }
    return count;
}

// What a class's own Serialize produced: the type tag followed by the payload, and the references
// collected while writing.
struct Rewritten {
    std::vector<std::uint8_t> bytes;
    ScriptObjects objects;
};

// The class's own code reads the whole blob, exactly: every byte and every side-list entry, and
// writes it again.
template <class Base, class Registry>
std::optional<Rewritten> RewriteWithOwnCode(const std::vector<std::uint8_t>& bytes, ScriptObjects objects) {
    const ObjectReference endMarker("end of the side list");
    // The marker goes into this function's own copy of the list. If Deserialize takes too few
    // references, the read after it returns one of the remaining ones; if it takes too many, the
    // marker is already gone. Either way the comparison below fails.
    objects.push_back(endMarker);
    MemoryStream memory(bytes);
    DatastreamWithObjects reader(memory, objects);
    // The type tag stands before the payload and is not part of what Deserialize reads, so it is
    // consumed here to find the class, and written back by hand before Serialize below.
    const NullableString uuid = reader.ReadString();
    const auto* type = Registry::GetType(uuid.value_or(""));
    // An empty result leaves the failure to the caller, because googletest's ASSERT macros can
    // only be used in functions that return void.
    if (!type) return std::nullopt;
    std::unique_ptr<Base> instance = type->create();
    instance->Deserialize(reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(memory.Remaining(), 0u) << "bytes left unread by " << type->definition.className;
    EXPECT_EQ(reader.ReadObject(), endMarker) << "side list not read exactly by " << type->definition.className;

    Rewritten rewritten;
    MemoryStream output;
    DatastreamWithObjects writer(output, rewritten.objects);
    writer.Write(std::string_view(*uuid));
    instance->Serialize(writer);
    rewritten.bytes = output.TakeBytes();
    return rewritten;
}

// The refs hold addresses of definitions in the registry entries, so those entries must stay in
// place while the result is used.
std::vector<ScriptClassRef> EveryRegisteredClass() {
    std::vector<ScriptClassRef> classes;
    for (const auto& entry : CommandRegistry::Classes()) classes.push_back({ScriptClassKind::Command, &entry.definition});
    for (const auto& entry : ConditionRegistry::Classes()) classes.push_back({ScriptClassKind::Condition, &entry.definition});
    return classes;
}

class ScriptRoundTripTest : public testing::Test {
protected:
    void SetUp() override { RegisterTextTestClasses(); }
};

TEST_F(ScriptRoundTripTest, EveryRegisteredClassSurvivesTextAndBlobWithEveryFieldSet) {
    const std::vector<ScriptClassRef> classes = EveryRegisteredClass();
    // Without this check an empty registry would let the loop below run zero times and the test
    // pass.
    ASSERT_GE(classes.size(), 8u);
    SampleBuilder builder;
    for (const ScriptClassRef& type : classes) {
        SCOPED_TRACE(type.definition->className);
        const ScriptNode sample = builder.Sample(type, 0);
        const std::string text = PrintScriptText(sample);

        // Every field differs from what a new instance holds, so a field lost on the way shows.
        const ScriptClassDesignator name = DesignatorOf(type, ScriptClassScope::AnyKind);
        // A text of just the class name parses to a node holding the defaults. The name is quoted
        // where the designator asks for it: a bare SharedName would be ambiguous, since a command
        // and a condition both bear it.
        const auto defaults = ParseScriptText(name.quoted ? QuoteScriptString(name.name) : name.name);
        ASSERT_TRUE(defaults) << defaults.error;
        // A class with a bool field that starts out true would fail here, because the builder
        // gives true to every bool.
        for (std::size_t i = 0; i < sample.fields.size(); ++i) {
            EXPECT_NE(sample.fields[i], defaults.value->fields[i]) << type.definition->fields[i].name;
        }

        const auto parsed = ParseScriptText(text);
        ASSERT_TRUE(parsed) << parsed.error;
        EXPECT_EQ(*parsed.value, sample);

        const auto stored = EncodeScriptText(text);
        ASSERT_TRUE(stored) << stored.error;
        EXPECT_EQ(stored.value->kind, type.kind);
        // Compares the side list with an independent count from the node, so a reference lost or
        // stored twice during encoding is noticed.
        EXPECT_EQ(stored.value->dataObjects.size(), CountReferences(sample));
        const auto decoded = DecodeScriptText(stored.value->data, stored.value->dataObjects);
        ASSERT_TRUE(decoded) << decoded.error;
        // The text is compared character by character, so decoding must print the same field
        // order, quoting and number format as printing the node directly.
        EXPECT_EQ(*decoded.value, text);

        const auto bytes = engine::Base64Decode(stored.value->data);
        ASSERT_TRUE(bytes);
        // The kind picks both the interface and the registry, as commands and conditions have
        // separate ones.
        const auto rewritten =
            type.kind == ScriptClassKind::Command
                ? RewriteWithOwnCode<ICommand, CommandRegistry>(*bytes, stored.value->dataObjects)
                : RewriteWithOwnCode<ICondition, ConditionRegistry>(*bytes, stored.value->dataObjects);
        ASSERT_TRUE(rewritten);
        // Equal bytes mean that the definition's version, field order and types agree with what
        // the class's Serialize writes. A field added to only one of them breaks this.
        EXPECT_EQ(rewritten->bytes, *bytes);
        EXPECT_EQ(rewritten->objects, stored.value->dataObjects);
    }
}

TEST_F(ScriptRoundTripTest, BlobWrittenByTheEngineReadsAsItsTextAndTheTextWritesTheSameBlob) {
    PlatformCondition platform;
    platform.comp = 1;
    platform.platform = 2;
    AllFieldsCondition withAsset;
    withAsset.number = 5;
    withAsset.asset = ObjectReference("towers/alpha");
    JumpCmd jump;
    jump.internalId = "jump-1";
    jump.name = "again";
    // The element type is spelled out because pointers to two different classes would not deduce
    // to one list type.
    for (ICondition* condition : std::initializer_list<ICondition*>{&platform, &withAsset}) {
        // A fresh list for each condition, so that an entry of the jump carries only the
        // references of its own condition.
        ScriptObjects objects;
        const auto data = ConditionUtil::SerializeConditionBase64(*condition, objects);
        ASSERT_TRUE(data);
        jump.conditions.conditions.emplace_back(*data, objects);
    }
    ScriptObjects objects;
    const auto data = CommandUtil::SerializeCommandBase64(jump, objects);
    ASSERT_TRUE(data);
    // Serializing the jump gathers the references of its nested conditions: the platform condition
    // adds none and the other adds one.
    ASSERT_EQ(objects, ScriptObjects{ObjectReference("towers/alpha")});

    const std::string text =
        "JumpCmd internalId=\"jump-1\" name=\"again\" conditions=[PlatformCondition comp=1 platform=2, "
        "AllFieldsCondition number=5 flag=false amount=0 label=null tags=[] asset=@towers/alpha assets=[] "
        "all=[] any=[]]";
    const auto decoded = DecodeScriptText(*data, objects);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded.value, text);

    const auto stored = EncodeScriptText(text);
    ASSERT_TRUE(stored) << stored.error;
    EXPECT_EQ(stored.value->data, *data);
    EXPECT_EQ(stored.value->dataObjects, objects);
}

// The bytes of a blob, written field by field.
std::string Blob(const std::function<void(DatastreamWithObjects&)>& write, ScriptObjects& objects) {
    MemoryStream memory;
    // References written through the stream are collected in the caller's list, so a blob is
    // complete only together with `objects`.
    DatastreamWithObjects stream(memory, objects);
    write(stream);
    return engine::Base64Encode(memory.Bytes());
}

TEST_F(ScriptRoundTripTest, OlderPayloadVersionsPrintInTheCurrentVersion) {
    ScriptObjects none;
    // Version 1 of this payload, as written here, has a name but neither an id nor conditions.
    const std::string jumpVersion1 = Blob([](DatastreamWithObjects& s) {
        s.Write(std::string_view(JumpCmd::Definition().uuid));
        s.Write(std::int32_t{1});
        s.Write(std::string_view("back"));
    }, none);
    const auto jump = DecodeScriptText(jumpVersion1, none);
    ASSERT_TRUE(jump) << jump.error;
    // The old payload holds no id, so the test can only check the shape of the one printed: 36
    // characters of lowercase hex digits and dashes.
    EXPECT_THAT(*jump.value, testing::MatchesRegex("JumpCmd internalId=\"[0-9a-f-]{36}\" name=\"back\" conditions=\\[\\]"));

    // An older condition with a reference, nested in a current one that reads a reference of its
    // own: each must take exactly its own side-list entry.
    ScriptObjects innerObjects;
    // Follows what the version 1 branch of AllFieldsCondition::Deserialize reads: one number, then
    // one reference.
    const std::string innerVersion1 = Blob([](DatastreamWithObjects& s) {
        s.Write(std::string_view(AllFieldsCondition::kUUID));
        s.Write(std::int32_t{1});
        s.Write(std::int32_t{9});
        s.Write(ObjectReference("old/asset"));
    }, innerObjects);
    ScriptObjects objects;
    const std::string outer = Blob([&](DatastreamWithObjects& s) {
        s.Write(std::string_view(AllFieldsCondition::kUUID));
        s.Write(std::int32_t{2});
        // From here the writes must keep the order of AllFieldsCondition::Serialize: number, flag,
        // amount, a null label, zero tags, the asset, zero assets, then the two condition fields.
        s.Write(std::int32_t{1});
        s.Write(false);
        s.Write(0.0);
        s.Write(NullableString());
        s.Write(std::int32_t{0});
        s.Write(ObjectReference("before"));
        s.Write(std::int32_t{0});
        s.Write(std::int32_t{1});  // all: version 1, one entry
        s.Write(std::int32_t{1});
        s.Write(std::int32_t{1});
        s.Write(std::string_view(innerVersion1));
        // The entry's references follow its Base64 text, preceded by their count, and so land in
        // the outer side list after "before".
        s.Write(static_cast<std::int32_t>(innerObjects.size()));
        for (const auto& reference : innerObjects) s.Write(reference);
        s.Write(std::int32_t{0});  // any: no lists
    }, objects);
    // One reference is the outer condition's own and one belongs to the nested condition. If
    // either took the wrong number, the assets in the text below would be shifted or missing.
    ASSERT_EQ(objects.size(), 2u);
    const auto decoded = DecodeScriptText(outer, objects);
    ASSERT_TRUE(decoded) << decoded.error;
    EXPECT_EQ(*decoded.value,
              "AllFieldsCondition number=1 flag=false amount=0 label=null tags=[] asset=@before assets=[] "
              "all=[AllFieldsCondition number=9 flag=false amount=0 label=null tags=[] asset=@old/asset assets=[] "
              "all=[] any=[]] any=[]");
}

}  // namespace
