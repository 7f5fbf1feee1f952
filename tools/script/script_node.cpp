/*
 * Compares nodes by value and turns field types into the words used in error messages.
 */
#include "script_node.h"

// Of the definition only the uuid is compared, so differing names don't matter. Nested conditions
// compare recursively through `fields`, and a node holding a NaN double is unequal even to itself.
bool operator==(const ScriptNode& a, const ScriptNode& b) {
    return a.kind == b.kind && a.definition.uuid == b.definition.uuid && a.fields == b.fields;
}

std::string FieldTypeName(ScriptFieldType type) {
    switch (type) {
        case ScriptFieldType::Int32: return "int32";
        case ScriptFieldType::Bool: return "bool";
        case ScriptFieldType::Double: return "double";
        case ScriptFieldType::String: return "string";
        case ScriptFieldType::StringList: return "string list";
        case ScriptFieldType::ObjectReference: return "object reference";
        case ScriptFieldType::ObjectReferenceList: return "object reference list";
        case ScriptFieldType::ConditionList: return "condition list";
        case ScriptFieldType::ConditionListArray: return "list of condition lists";
    }
    return "unknown";
}
