#pragma once
// A stored command or condition as plain data: its class and one value per field of the class's
// current payload. Blob reading and text parsing produce nodes; blob writing and text printing
// consume them, so the two forms meet only here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "foundation/data_stream.h"
#include "script/script_class.h"

enum class ScriptClassKind { Command, Condition };

struct ScriptNode;
// An embedded condition list: its conditions in order.
using ScriptNodeList = std::vector<ScriptNode>;

// The alternatives follow the order of ScriptFieldType, so a value's index names its field type.
using ScriptFieldValue = std::variant<std::int32_t, bool, double, NullableString, std::vector<NullableString>,
                                      ObjectReference, std::vector<ObjectReference>, ScriptNodeList,
                                      std::vector<ScriptNodeList>>;

struct ScriptNode {
    ScriptClassKind kind = ScriptClassKind::Command;
    ScriptClassDefinition definition;
    // One value per `definition.fields` entry, in the same order.
    std::vector<ScriptFieldValue> fields;

    friend bool operator==(const ScriptNode& a, const ScriptNode& b);
};

// The field type a value holds.
inline ScriptFieldType FieldTypeOf(const ScriptFieldValue& value) {
    return static_cast<ScriptFieldType>(value.index());
}

// The text of a field type for messages: "int32", "condition list", ...
std::string FieldTypeName(ScriptFieldType type);

namespace script_node_detail {
template <ScriptFieldType type, class T>
constexpr bool Holds = std::is_same_v<std::variant_alternative_t<static_cast<std::size_t>(type), ScriptFieldValue>, T>;
}
static_assert(script_node_detail::Holds<ScriptFieldType::Int32, std::int32_t> &&
                  script_node_detail::Holds<ScriptFieldType::Bool, bool> &&
                  script_node_detail::Holds<ScriptFieldType::Double, double> &&
                  script_node_detail::Holds<ScriptFieldType::String, NullableString> &&
                  script_node_detail::Holds<ScriptFieldType::StringList, std::vector<NullableString>> &&
                  script_node_detail::Holds<ScriptFieldType::ObjectReference, ObjectReference> &&
                  script_node_detail::Holds<ScriptFieldType::ObjectReferenceList, std::vector<ObjectReference>> &&
                  script_node_detail::Holds<ScriptFieldType::ConditionList, ScriptNodeList> &&
                  script_node_detail::Holds<ScriptFieldType::ConditionListArray, std::vector<ScriptNodeList>>,
              "ScriptFieldValue's alternatives must follow ScriptFieldType's order");
