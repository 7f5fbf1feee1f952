#pragma once
// Bytes written out by hand for golden blobs, and the round trip of a condition through its
// stored form.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "script/condition_list.h"
#include "script/icondition.h"
#include "script/script_objects.h"

using Bytes = std::vector<std::uint8_t>;

// Pairs of hex digits, blanks skipped: Hex("01 24000000").
Bytes Hex(std::string_view digits);
Bytes Ascii(std::string_view text);
// A present string: marker 01, int32 byte length, the bytes.
Bytes String(std::string_view text);
Bytes operator+(Bytes a, const Bytes& b);

// A decoded instance of the blob, or null.
std::unique_ptr<ICondition> Decode(const Bytes& blob, const ScriptObjects& objects = {});
// The stored form of an instance as one condition list entry; the game conditions are registered.
GenericCondition Stored(ICondition& condition);
ConditionList ListOf(std::vector<GenericCondition> conditions);
