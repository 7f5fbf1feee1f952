/*
 * Builds a node from the tokens of one line by recursive descent. A class name first yields a node
 * filled with the class's default values, and each name=value that follows replaces one of them;
 * condition lists call back into the node parser with a greater depth. The parse methods share one
 * token position and one error text: they return false after recording a message, and callers must
 * stop at once. The position moves forward only, so nothing is parsed twice.
 */
#include "script_text_parser.h"

#include <charconv>
#include <set>
#include <string>
#include <vector>

#include "script_blob_reader.h"
#include "script_class_lookup.h"
#include "script_text_lexer.h"
#include "engine/system/utf8.h"

namespace {

// Every level of nested conditions is stored as Base64 inside the level around it, a third longer,
// so a blob grows exponentially with its depth: 16 levels stay within a hundred times the flat
// size, where a few dozen would reach gigabytes.
constexpr int kMaxNesting = 16;

// Gets the defaults by tagging the class's own default payload with its uuid and reading it back
// like a stored blob. If the reader finds that payload and definition disagree, the result is an
// error naming the class, not a half-filled node.
TextResult<ScriptNode> DefaultNode(const ScriptClassRef& type) {
    const ScriptPayload payload = DefaultPayload(type);
    auto node = ReadScriptBlob(WithTypeTag(type.definition->uuid, payload.bytes), payload.objects);
    if (!node) {
        return TextResult<ScriptNode>::Fail("a new " + type.definition->className +
                                            " writes a payload its definition does not describe: " + node.error);
    }
    return node;
}

class Parser {
public:
    explicit Parser(std::vector<ScriptToken> tokens) : tokens_(std::move(tokens)) {}

    TextResult<ScriptNode> Run() {
        ScriptNode node;
        if (!ParseNode(ScriptClassScope::AnyKind, 0, node)) return TextResult<ScriptNode>::Fail(error_);
        // ParseNode stops at the first token that doesn't start a field, so leftovers such as a
        // stray `]` are caught here.
        if (Peek().kind != ScriptTokenKind::End) {
            Fail(Peek(), "expected name=value or the end of the line, found " + DescribeToken(Peek()));
            return TextResult<ScriptNode>::Fail(error_);
        }
        return TextResult<ScriptNode>::Ok(std::move(node));
    }

private:
    const ScriptToken& Peek(std::size_t ahead = 0) const {
        // Clamping to the last token makes looking past the end return End again. It needs a
        // non-empty list, since size() - 1 would wrap around at zero; the lexer's closing End
        // token provides that.
        const std::size_t at = std::min(pos_ + ahead, tokens_.size() - 1);
        return tokens_[at];
    }
    const ScriptToken& Next() {
        const ScriptToken& token = Peek();
        // Stays on the final token, so repeated calls keep returning End. The returned reference
        // stays valid because tokens_ isn't changed while parsing.
        if (pos_ + 1 < tokens_.size()) ++pos_;
        return token;
    }

    bool Fail(const ScriptToken& at, const std::string& why) {
        error_ = "column " + std::to_string(at.column) + ": " + why;
        return false;
    }

    bool ParseNode(ScriptClassScope scope, int depth, ScriptNode& node) {
        const ScriptToken& name = Next();
        if (name.kind != ScriptTokenKind::Word && name.kind != ScriptTokenKind::String) {
            return Fail(name, "expected a class name, found " + DescribeToken(name));
        }
        auto type = FindScriptClassByName(name.text, name.kind == ScriptTokenKind::String, scope);
        if (!type) return Fail(name, type.error);
        auto defaults = DefaultNode(*type.value);
        if (!defaults) return Fail(name, defaults.error);
        node = std::move(*defaults.value);

        std::set<std::string, std::less<>> given;
        // Two tokens are checked because only a word followed by `=` starts a field. Anything
        // else, such as the comma after a nested condition, is left for the caller to judge.
        while (Peek().kind == ScriptTokenKind::Word && Peek(1).kind == ScriptTokenKind::Equals) {
            const ScriptToken& fieldName = Next();
            Next();
            const std::string where = node.definition.className + "." + fieldName.text;
            // The position found in the definition is also the position in node.fields, as both
            // keep the same order.
            std::size_t index = 0;
            while (index < node.definition.fields.size() && node.definition.fields[index].name != fieldName.text) ++index;
            if (index == node.definition.fields.size()) {
                return Fail(fieldName, node.definition.className + " has no field " + fieldName.text);
            }
            // Without this the later value would silently win.
            if (!given.insert(fieldName.text).second) return Fail(fieldName, where + " is given twice");
            if (!ParseValue(node.definition.fields[index].type, where, depth, node.fields[index])) return false;
        }
        return true;
    }

    // `value` is assigned only after the whole value has been parsed. The assignment also picks
    // the variant alternative, so each case must assign exactly the type that its field type
    // stands for.
    bool ParseValue(ScriptFieldType type, const std::string& where, int depth, ScriptFieldValue& value) {
        const ScriptToken& token = Peek();
        const auto expected = [&](const std::string& what) {
            return Fail(token, where + ": expected " + what + ", found " + DescribeToken(token));
        };
        switch (type) {
            case ScriptFieldType::Int32: {
                std::int32_t number = 0;
                if (token.kind != ScriptTokenKind::Word || !ParseWhole(token.text, number)) {
                    return expected("a whole number from -2147483648 to 2147483647");
                }
                value = number;
                Next();
                return true;
            }
            case ScriptFieldType::Bool:
                if (token.kind != ScriptTokenKind::Word || (token.text != "true" && token.text != "false")) {
                    return expected("true or false");
                }
                value = token.text == "true";
                Next();
                return true;
            case ScriptFieldType::Double: {
                double number = 0;
                if (token.kind != ScriptTokenKind::Word || !ParseWhole(token.text, number)) return expected("a number");
                value = number;
                Next();
                return true;
            }
            case ScriptFieldType::String: {
                NullableString text;
                if (!ParseString(where, text)) return false;
                value = std::move(text);
                return true;
            }
            case ScriptFieldType::StringList: {
                std::vector<NullableString> strings;
                const bool parsed = ParseList(where, [&](const std::string& item) {
                    NullableString text;
                    if (!ParseString(item, text)) return false;
                    strings.push_back(std::move(text));
                    return true;
                });
                if (!parsed) return false;
                value = std::move(strings);
                return true;
            }
            case ScriptFieldType::ObjectReference: {
                ObjectReference reference;
                if (!ParseReference(where, reference)) return false;
                value = std::move(reference);
                return true;
            }
            case ScriptFieldType::ObjectReferenceList: {
                std::vector<ObjectReference> references;
                const bool parsed = ParseList(where, [&](const std::string& item) {
                    ObjectReference reference;
                    if (!ParseReference(item, reference)) return false;
                    references.push_back(std::move(reference));
                    return true;
                });
                if (!parsed) return false;
                value = std::move(references);
                return true;
            }
            case ScriptFieldType::ConditionList: {
                ScriptNodeList list;
                if (!ParseConditionList(where, depth, list)) return false;
                value = std::move(list);
                return true;
            }
            case ScriptFieldType::ConditionListArray: {
                std::vector<ScriptNodeList> lists;
                const bool parsed = ParseList(where, [&](const std::string& item) {
                    ScriptNodeList list;
                    // Passes depth unchanged: the outer brackets only group lists, and
                    // ParseConditionList counts the level for the conditions inside.
                    if (!ParseConditionList(item, depth, list)) return false;
                    lists.push_back(std::move(list));
                    return true;
                });
                if (!parsed) return false;
                value = std::move(lists);
                return true;
            }
        }
        return Fail(token, where + ": a field of unknown type");
    }

    template <class T>
    static bool ParseWhole(const std::string& text, T& number) {
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, number);
        // Both tests matter. For an int32, `12.5` stops at the dot and so isn't read to its end,
        // while 2147483648 is read in full but reports out of range. A leading plus is refused
        // too, because from_chars doesn't accept one.
        return error == std::errc() && stop == end;
    }

    bool ParseString(const std::string& where, NullableString& text) {
        const ScriptToken& token = Peek();
        if (token.kind == ScriptTokenKind::String) {
            // The check runs on the text after escapes are resolved, so `\xc3\xa9` passes as a
            // two-byte character while `\xc3` alone is refused.
            if (!engine::IsValidUtf8(token.text)) return Fail(token, where + ": the string is not valid UTF-8");
            text = token.text;
        } else if (token.kind == ScriptTokenKind::Word && token.text == "null") {
            // Only the unquoted word gives a null string; `"null"` in quotes is a four-letter
            // text.
            text.reset();
        } else {
            return Fail(token, where + ": expected a quoted string or null, found " + DescribeToken(token));
        }
        Next();
        return true;
    }

    bool ParseReference(const std::string& where, ObjectReference& reference) {
        const ScriptToken& token = Peek();
        if (token.kind != ScriptTokenKind::Reference) {
            return Fail(token, where + ": expected a reference (@id), found " + DescribeToken(token));
        }
        reference = ObjectReference(token.text);
        Next();
        return true;
    }

    // "[" item ("," item)* "]" or "[]"; `item` is called with the item's place for messages.
    template <class Item>
    bool ParseList(const std::string& where, Item item) {
        const ScriptToken& open = Next();
        if (open.kind != ScriptTokenKind::Open) return Fail(open, where + ": expected \"[\", found " + DescribeToken(open));
        // The empty list is handled before the loop, because the loop requires an item first. For
        // the same reason a comma right before `]` fails: the item parser gets the bracket.
        if (Peek().kind == ScriptTokenKind::Close) {
            Next();
            return true;
        }
        for (std::size_t index = 0;; ++index) {
            // Items count from 0, so the second one in a list is reported as `[1]` after the
            // field's name.
            if (!item(where + "[" + std::to_string(index) + "]")) return false;
            const ScriptToken& after = Next();
            if (after.kind == ScriptTokenKind::Close) return true;
            if (after.kind != ScriptTokenKind::Comma) {
                return Fail(after, where + ": expected \",\" or \"]\", found " + DescribeToken(after));
            }
        }
    }

    bool ParseConditionList(const std::string& where, int depth, ScriptNodeList& list) {
        // The line's own node has depth 0 and its conditions depth 1, so conditions may stand at
        // depth 16, but a condition there can't open a list, not even an empty one. The check runs
        // before recursing, which also bounds the call stack.
        if (depth + 1 > kMaxNesting) return Fail(Peek(), where + ": conditions nest too deeply");
        return ParseList(where, [&](const std::string&) {
            ScriptNode condition;
            if (!ParseNode(ScriptClassScope::ConditionsOnly, depth + 1, condition)) return false;
            list.push_back(std::move(condition));
            return true;
        });
    }

    std::vector<ScriptToken> tokens_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

TextResult<ScriptNode> ParseScriptText(std::string_view line) {
    auto tokens = LexScriptText(line);
    if (!tokens) return TextResult<ScriptNode>::Fail(tokens.error);
    return Parser(std::move(*tokens.value)).Run();
}
