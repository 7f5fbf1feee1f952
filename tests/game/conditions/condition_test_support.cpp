/*
 * Builds stored condition blobs from readable pieces and takes conditions to and from their stored
 * form. Hex, String and + assemble the bytes, Decode turns them into an instance and Stored goes
 * the other way; both register the game conditions first, so callers need no setup.
 */
#include "game/conditions/condition_test_support.h"

#include <cctype>
#include <string>

#include "game/conditions/game_conditions.h"
#include "script/condition_util.h"

Bytes Hex(std::string_view digits) {
    Bytes bytes;
    std::string pair;
    for (char c : digits) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        pair += c;
        // A lone last digit does not fill a pair and is dropped.
        if (pair.size() == 2) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
            pair.clear();
        }
    }
    return bytes;
}

Bytes Ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes String(std::string_view text) {
    const auto length = static_cast<std::uint32_t>(text.size());
    // The length goes lowest byte first: "1.2.0" becomes 01 05 00 00 00 and then its five
    // characters.
    Bytes bytes{1, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
    return bytes + Ascii(text);
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::unique_ptr<ICondition> Decode(const Bytes& blob, const ScriptObjects& objects) {
    RegisterGameConditions();
    return ConditionUtil::DeserializeCondition(blob, objects);
}

GenericCondition Stored(ICondition& condition) {
    RegisterGameConditions();
    GenericCondition stored;
    stored.data = ConditionUtil::SerializeConditionBase64(condition, stored.dataObjects);
    return stored;
}

ConditionList ListOf(std::vector<GenericCondition> conditions) {
    ConditionList list;
    list.conditions = std::move(conditions);
    return list;
}
