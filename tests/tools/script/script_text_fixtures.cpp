/*
 * Supplies the classes that the script text tests need beyond the known ones, and registers them
 * all. AllFieldsCondition has a field of each type the sample builder can fill and two payload
 * versions, while a command and a condition share one class name to make lookups by name
 * ambiguous. For each class the definition, Serialize and Deserialize describe the same payload
 * and must change together.
 */
#include "script_text_fixtures.h"

#include <gtest/gtest.h>

#include "known_script_classes.h"
#include "script/command_registry.h"
#include "script/condition_registry.h"
#include "script_text_printer.h"

void RegisterTextTestClasses() {
    // A static local runs its initializer once per process, so later calls from other tests only
    // look at the stored result. The && chain stops at the first registration that fails.
    static const bool registered = [] {
        RegisterKnownScriptClasses();
        return ConditionRegistry::Register<AllFieldsCondition>() && CommandRegistry::Register<SharedNameCmd>() &&
               ConditionRegistry::Register<SharedNameCondition>();
    }();
    // A fatal failure raised during SetUp keeps googletest from running the test body.
    ASSERT_TRUE(registered);
}

ScriptClassDefinition AllFieldsCondition::Definition() {
    // The version given here and the field order must match what Serialize writes, since blobs
    // encoded from the definition are compared with it byte for byte.
    return {std::string(kUUID),
            "Test/All Fields",
            "AllFieldsCondition",
            2,
            {{"number", ScriptFieldType::Int32},
             {"flag", ScriptFieldType::Bool},
             {"amount", ScriptFieldType::Double},
             {"label", ScriptFieldType::String},
             {"tags", ScriptFieldType::StringList},
             {"asset", ScriptFieldType::ObjectReference},
             {"assets", ScriptFieldType::ObjectReferenceList},
             {"all", ScriptFieldType::ConditionList},
             {"any", ScriptFieldType::ConditionListArray}}};
}

// Writes the payload only; the type tag in front of it is the caller's task. Lists are stored as a
// count followed by their elements.
void AllFieldsCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{2});
    stream.Write(number);
    stream.Write(flag);
    stream.Write(amount);
    stream.Write(label);
    stream.Write(static_cast<std::int32_t>(tags.size()));
    for (const NullableString& tag : tags) stream.Write(tag);
    stream.Write(asset);
    stream.Write(static_cast<std::int32_t>(assets.size()));
    for (const ObjectReference& each : assets) stream.Write(each);
    all.Serialize(stream);
    stream.Write(static_cast<std::int32_t>(any.size()));
    for (ConditionList& list : any) list.Serialize(stream);
}

void AllFieldsCondition::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    // Version 1 held just a number and a reference; the other fields keep the values of a new
    // instance.
    if (version == 1) {
        number = stream.ReadInt();
        asset = stream.ReadObject();
        return;
    }
    // An unknown version consumes nothing further, which a caller can tell from the bytes left
    // over.
    if (version != 2) return;
    number = stream.ReadInt();
    flag = stream.ReadBool();
    amount = stream.ReadDouble();
    label = stream.ReadString();
    // The size is set first and the elements are then filled in place, mirroring the
    // count-then-elements layout.
    tags.resize(static_cast<std::size_t>(stream.ReadCount(1)));
    for (NullableString& tag : tags) tag = stream.ReadString();
    asset = stream.ReadObject();
    assets.resize(static_cast<std::size_t>(stream.ReadObjectCount()));
    for (ObjectReference& each : assets) each = stream.ReadObject();
    all.Deserialize(stream);
    any.resize(static_cast<std::size_t>(stream.ReadCount(4)));
    for (ConditionList& list : any) list.Deserialize(stream);
}

ScriptClassDefinition SharedNameCmd::Definition() {
    // The class name equals that of SharedNameCondition while the menu names differ, so only the
    // quoted menu name tells the two apart.
    return {std::string(kUUID), "Test/Shared Name Command", "SharedName", 1, {{"value", ScriptFieldType::Int32}}};
}

void SharedNameCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(value);
}

void SharedNameCmd::Deserialize(DatastreamWithObjects& stream) {
    // With any other version `value` stays as it was and the rest of the payload is left unread.
    if (stream.ReadInt() == 1) value = stream.ReadInt();
}

ScriptClassDefinition SharedNameCondition::Definition() {
    return {std::string(kUUID), "Test/Shared Name Condition", "SharedName", 1, {{"value", ScriptFieldType::Int32}}};
}

void SharedNameCondition::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(value);
}

void SharedNameCondition::Deserialize(DatastreamWithObjects& stream) {
    if (stream.ReadInt() == 1) value = stream.ReadInt();
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptNode. Failed comparisons then show a node as script text instead of raw bytes.
void PrintTo(const ScriptNode& node, std::ostream* os) {
    *os << PrintScriptText(node);
}
