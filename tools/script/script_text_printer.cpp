/*
 * Turns a node into the one line of text that the parser reads back. PrintNode writes the class
 * and then its fields; PrintValue picks the form by the type a value holds, and condition lists
 * lead back to PrintNode for the nested conditions. Quoting and references keep to the lexer's
 * escapes and character sets, so a change on either side needs a matching change on the other.
 */
#include "script_text_printer.h"

#include <charconv>

#include "script_class_lookup.h"
#include "script_text_lexer.h"
#include "engine/system/utf8.h"

namespace {

std::string PrintDouble(double value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 0.1 prints as `0.1`. The longest such text is well under 64 characters.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

std::string PrintString(const NullableString& text) {
    return text ? QuoteScriptString(*text) : "null";
}

template <class T, class Print>
std::string PrintList(const std::vector<T>& items, Print print) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ", ";
        text += print(items[i]);
    }
    return text + "]";
}

// Declared ahead because nodes and condition lists print each other.
std::string PrintNode(const ScriptNode& node, ScriptClassScope scope);

std::string PrintConditionList(const ScriptNodeList& list) {
    return PrintList(list, [](const ScriptNode& condition) {
        return PrintNode(condition, ScriptClassScope::ConditionsOnly);
    });
}

std::string PrintValue(const ScriptFieldValue& value) {
    switch (FieldTypeOf(value)) {
        case ScriptFieldType::Int32: return std::to_string(std::get<std::int32_t>(value));
        case ScriptFieldType::Bool: return std::get<bool>(value) ? "true" : "false";
        case ScriptFieldType::Double: return PrintDouble(std::get<double>(value));
        case ScriptFieldType::String: return PrintString(std::get<NullableString>(value));
        case ScriptFieldType::StringList: return PrintList(std::get<std::vector<NullableString>>(value), PrintString);
        case ScriptFieldType::ObjectReference: return PrintScriptReference(std::get<ObjectReference>(value));
        case ScriptFieldType::ObjectReferenceList:
            return PrintList(std::get<std::vector<ObjectReference>>(value), PrintScriptReference);
        case ScriptFieldType::ConditionList: return PrintConditionList(std::get<ScriptNodeList>(value));
        case ScriptFieldType::ConditionListArray:
            return PrintList(std::get<std::vector<ScriptNodeList>>(value), PrintConditionList);
    }
    return "null";
}

std::string PrintNode(const ScriptNode& node, ScriptClassScope scope) {
    // Print through the registry's definition so the name resolves as the parser will resolve it.
    const auto type = FindScriptClassByUUID(node.definition.uuid);
    // A class the registry lookup can't resolve still prints, using the definition stored in the
    // node.
    const ScriptClassRef ref = type ? *type.value : ScriptClassRef{node.kind, &node.definition};
    // The scope must match the one the parser uses at this place, or a name unique among
    // conditions could be ambiguous on reading.
    const ScriptClassDesignator designator = DesignatorOf(ref, scope);
    std::string text = designator.quoted ? QuoteScriptString(designator.name) : designator.name;
    for (std::size_t i = 0; i < node.fields.size() && i < node.definition.fields.size(); ++i) {
        text += " " + node.definition.fields[i].name + "=" + PrintValue(node.fields[i]);
    }
    return text;
}

}  // namespace

std::string QuoteScriptString(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            // A sequence with a length is copied as it is. With length 0 the byte falls through to
            // the switch and becomes an escape, so a lone 0xff prints as `\xff`.
            const std::size_t length = engine::Utf8SequenceLength(text, i);
            if (length > 0) {
                quoted.append(text, i, length);
                i += length;
                continue;
            }
        }
        switch (text[i]) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
            default:
                if (byte < 0x20 || byte >= 0x7f) {
                    quoted += "\\x";
                    quoted += kDigits[byte >> 4];
                    quoted += kDigits[byte & 15];
                } else {
                    quoted += text[i];
                }
        }
        ++i;
    }
    return quoted + "\"";
}

std::string PrintScriptReference(const ObjectReference& reference) {
    const std::string& id = reference.Id();
    // An empty id must be quoted, since the lexer refuses a bare @; so must one with a space or
    // any other character outside the bare set.
    bool bare = !id.empty();
    for (char c : id) bare = bare && IsScriptBareReferenceChar(c);
    return "@" + (bare ? id : QuoteScriptString(id));
}

std::string PrintScriptText(const ScriptNode& node) {
    return PrintNode(node, ScriptClassScope::AnyKind);
}
