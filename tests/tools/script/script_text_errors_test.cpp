/*
 * Feeds broken script lines to the encoder and broken blobs to the decoder, and checks that each
 * is refused with a message naming the place and the fault. Both tables work alike: a case holds
 * an input and a fragment that the error must contain, and a loop runs them all. The blobs are
 * mostly made by damaging or wrapping a few well-formed ones, so that a case differs from valid
 * input in one respect. A separate test fixes the limit on how deeply conditions may nest, from
 * both sides. Classes must be registered before any of this, which the fixture does.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/system/base64.h"
#include "script/label_cmd.h"
#include "script/or_condition.h"
#include "script/wait_for_condition_cmd.h"
#include "script_text.h"
#include "script_text_fixtures.h"
#include "script_text_parser.h"

namespace {

class ScriptTextErrorTest : public testing::Test {
protected:
    void SetUp() override { RegisterTextTestClasses(); }
};

struct LineCase {
    std::string line;
    std::string error;  // a part of the message
};

TEST_F(ScriptTextErrorTest, UnreadableLinesNameTheirFault) {
    // Columns count from 1. In LabelCmd title= the name takes columns 1 to 8 and the space 9, so
    // the unknown field is reported at 10; an unclosed string is reported at its opening quote,
    // here column 15. The number 2147483648 is one more than a 32-bit signed integer can hold, and
    // the byte ff can never occur in UTF-8. A change to the wording of a message has to be
    // repeated here.
    const std::vector<LineCase> cases = {
        {"NoSuchCmd name=\"x\"", "column 1: unknown class NoSuchCmd"},
        {"\"No/Such Menu\" name=\"x\"", "unknown class \"No/Such Menu\""},
        {"SharedName value=1", "class name SharedName is ambiguous"},
        {"WaitForConditionCmd conditions=[LabelCmd name=\"a\"]", "LabelCmd is a command, but a condition list"},
        {"LabelCmd title=\"x\"", "column 10: LabelCmd has no field title"},
        {"LabelCmd name=\"a\" name=\"b\"", "LabelCmd.name is given twice"},
        {"PlatformCondition comp=\"1\"", "PlatformCondition.comp: expected a whole number"},
        {"PlatformCondition comp=2147483648", "PlatformCondition.comp: expected a whole number"},
        {"PlatformCondition comp=1.5", "PlatformCondition.comp: expected a whole number"},
        {"PlatformCondition comp=+1", "PlatformCondition.comp: expected a whole number"},
        {"AllFieldsCondition flag=yes", "AllFieldsCondition.flag: expected true or false"},
        {"AllFieldsCondition amount=1.5.2", "AllFieldsCondition.amount: expected a number"},
        {"AllFieldsCondition tags=[\"a\" \"b\"]", "AllFieldsCondition.tags: expected \",\" or \"]\""},
        {"AllFieldsCondition tags=[1]", "AllFieldsCondition.tags[0]: expected a quoted string or null"},
        {"AllFieldsCondition asset=towers", "AllFieldsCondition.asset: expected a reference (@id)"},
        {"AllFieldsCondition assets=[@a, b]", "AllFieldsCondition.assets[1]: expected a reference"},
        {"AllFieldsCondition asset=@", "\"@\" must be followed by an id"},
        {"AllFieldsCondition any=[PlatformCondition]", "AllFieldsCondition.any[0]: expected \"[\""},
        {"LabelCmd name=start", "LabelCmd.name: expected a quoted string or null, found \"start\""},
        {"LabelCmd name=", "LabelCmd.name: expected a quoted string or null, found end of line"},
        {"LabelCmd name=\"abc", "column 15: the string is not closed"},
        {"LabelCmd name=\"a\\qb\"", "unknown escape \\q"},
        {"LabelCmd name=\"\\x4\"", "\\x must be followed by two hex digits"},
        {"LabelCmd name=\"\\xff\"", "LabelCmd.name: the string is not valid UTF-8"},
        {"WaitForConditionCmd conditions=[PlatformCondition platform=1 PlatformCondition]",
         "WaitForConditionCmd.conditions: expected \",\" or \"]\", found \"PlatformCondition\""},
        {"WaitForConditionCmd conditions=[PlatformCondition,]", "expected a class name, found \"]\""},
        {"WaitForConditionCmd conditions=PlatformCondition", "WaitForConditionCmd.conditions: expected \"[\""},
        {"WaitForConditionCmd conditions=[PlatformCondition", "expected \",\" or \"]\", found end of line"},
        {"LabelCmd name=\"a\" ]", "expected name=value or the end of the line, found \"]\""},
        {"LabelCmd name=\"a\" {", "column 19: unexpected character '{'"},
        {"= LabelCmd", "expected a class name, found \"=\""},
    };
    for (const LineCase& c : cases) {
        const auto stored = EncodeScriptText(c.line);
        // EXPECT lets the loop go on after a failure, so one run shows all the cases that went
        // wrong.
        EXPECT_FALSE(stored) << c.line;
        EXPECT_NE(stored.error.find(c.error), std::string::npos) << c.line << "\n  gave: " << stored.error;
    }
}

TEST_F(ScriptTextErrorTest, ConditionsNestSixteenLevelsDeepAndNoDeeper) {
    // Each level stores the one inside it as Base64, so depth multiplies a blob's size.
    const auto nested = [](int levels) {
        // The count covers the conditions along the path and leaves out the command. One level
        // gives conditions=[PlatformCondition]; two levels put one OrCondition around it; 16
        // levels need 15 of them.
        std::string line = "WaitForConditionCmd conditions=[";
        // Two brackets open per level because OrCondition holds a list of condition lists, and the
        // loop below closes the same two.
        for (int i = 1; i < levels; ++i) line += "OrCondition conditions=[[";
        line += "PlatformCondition";
        for (int i = 1; i < levels; ++i) line += "]]";
        return line + "]";
    };
    const auto deepest = EncodeScriptText(nested(16));
    ASSERT_TRUE(deepest) << deepest.error;
    // The decoder has to accept the depth that the encoder accepts, or a script could be stored
    // and then not be read back.
    const auto decoded = DecodeScriptText(deepest.value->data, deepest.value->dataObjects);
    EXPECT_TRUE(decoded) << decoded.error;

    const auto tooDeep = EncodeScriptText(nested(17));
    // One level more must already fail, which together with the check above pins the limit at
    // exactly 16.
    ASSERT_FALSE(tooDeep);
    EXPECT_NE(tooDeep.error.find("conditions nest too deeply"), std::string::npos) << tooDeep.error;
}

// A blob written field by field, as Base64.
std::string Blob(const std::function<void(DataStream&)>& write) {
    MemoryStream memory;
    // This stream collects no references. The cases give their side list separately, which lets
    // blob and list disagree on purpose.
    DataStream stream(memory);
    write(stream);
    return engine::Base64Encode(memory.Bytes());
}

// Text that does not decode becomes an empty vector. Callers cut pieces off the result with
// `first`, which is undefined beyond the end of a span, so this should get only text that Blob
// produced.
std::vector<std::uint8_t> Bytes(const std::string& base64) {
    return engine::Base64Decode(base64).value_or(std::vector<std::uint8_t>());
}

// The side list is part of the input, because some faults lie only in how it fits the blob; the
// name identifies the case in a failure message.
struct BlobCase {
    std::string name;
    std::string data;
    ScriptObjects objects;
    std::string error;  // a part of the message
};

TEST_F(ScriptTextErrorTest, UnreadableBlobsNameTheirFault) {
    // A well-formed label command: type tag, payload version, name. The cuts at 10 bytes, at 41
    // bytes and one byte before the end are taken from it, and move the fault from the tag to the
    // version to the name.
    const std::string label = Blob([](DataStream& s) {
        s.Write(std::string_view(LabelCmd::Definition().uuid));
        s.Write(std::int32_t{1});
        s.Write(std::string_view("start"));
    });
    const std::vector<std::uint8_t> labelBytes = Bytes(label);
    std::vector<std::uint8_t> longerLabel = labelBytes;
    // A single extra byte is enough for the decoder to report bytes after the payload.
    longerLabel.push_back(0);
    // Encoded together with its reference and later decoded with an empty side list, so that the
    // blob asks for one entry more than there is.
    const auto withAsset = EncodeScriptText("AllFieldsCondition asset=@towers/alpha");
    ASSERT_TRUE(withAsset);
    // A wait whose one condition entry holds `data`.
    const auto waitHolding = [](const NullableString& data, std::int32_t listVersion = 1) {
        return Blob([&](DataStream& s) {
            s.Write(std::string_view(WaitForConditionCmd::Definition().uuid));
            s.Write(std::int32_t{1});
            s.Write(std::string_view("w"));
            s.Write(listVersion);
            s.Write(std::int32_t{1});
            s.Write(std::int32_t{1});
            s.Write(data);
            // The number of references belonging to the entry; none follow.
            s.Write(std::int32_t{0});
        });
    };
    // Also the base of the damaged condition: there its last 8 characters give way to AAAAAA==,
    // which is valid Base64 for four zero bytes, so the entry still decodes and the fault lies in
    // the condition itself.
    const std::string platform = Blob([](DataStream& s) {
        s.Write(std::string_view("74EE7796-1507-41E4-9798-1BDC34117EDC"));
        s.Write(std::int32_t{1});
        s.Write(std::int32_t{0});
        s.Write(std::int32_t{1});
    });
    // Proves that the wrapper and the condition are readable as they stand. Otherwise the wrapped
    // cases below could fail for a reason of their own and still look right.
    ASSERT_TRUE(DecodeScriptText(waitHolding(platform), {}));

    // The first four cases fail before any field is read: no text at all, a length that is no
    // multiple of four, characters outside the alphabet, and a blank between two whole groups of
    // four.
    const std::vector<BlobCase> cases = {
        {"empty text", "", {}, "the blob is empty"},
        {"not Base64", "abc", {}, "not padded standard Base64"},
        {"outside the alphabet", "!!!!", {}, "not padded standard Base64"},
        {"with a blank inside", label.substr(0, 8) + " " + label.substr(8), {}, "not padded standard Base64"},
        {"cut inside the type tag", engine::Base64Encode(std::span(labelBytes).first(10)), {},
         "does not begin with a type tag"},
        {"cut inside the payload", engine::Base64Encode(std::span(labelBytes).first(labelBytes.size() - 1)), {},
         "LabelCmd.name: the blob ends early"},
        {"cut before the version", engine::Base64Encode(std::span(labelBytes).first(41)), {},
         "LabelCmd: the blob ends early"},
        {"unknown type tag",
         Blob([](DataStream& s) {
             s.Write(std::string_view("00000000-0000-4000-8000-000000000000"));
             s.Write(std::int32_t{1});
         }),
         {}, "unknown type tag 00000000-0000-4000-8000-000000000000"},
        {"bytes after the payload", engine::Base64Encode(longerLabel), {}, "LabelCmd: 1 bytes follow the payload"},
        {"a reference beyond the side list", withAsset.value->data, {},
         "AllFieldsCondition.asset: the blob reads reference 1 but its side list holds 0"},
        {"a side-list entry no field reads", label, {ObjectReference("spare")},
         "LabelCmd: the side list holds 1 references but the blob reads 0"},
        {"a payload version from the future",
         Blob([](DataStream& s) {
             s.Write(std::string_view(LabelCmd::Definition().uuid));
             s.Write(std::int32_t{7});
             // The rest of the payload is what version 1 would hold, so the version alone is the
             // reason for refusal.
             s.Write(std::string_view("start"));
         }),
         {}, "LabelCmd: unknown payload version 7 (the current one is 1)"},
        {"an older version with bytes its reader leaves",
         Blob([](DataStream& s) {
             s.Write(std::string_view(AllFieldsCondition::kUUID));
             s.Write(std::int32_t{1});
             s.Write(std::int32_t{3});
             // Version 1 reads one number and a reference, and the reference takes no bytes of the
             // blob, so this number stays behind as the 4 unread bytes.
             s.Write(std::int32_t{99});
         }),
         {}, "AllFieldsCondition left 4 bytes of its payload unread"},
        {"an entry that is not Base64", waitHolding("%%%%"), {},
         "WaitForConditionCmd.conditions[0]: the entry's condition text is not Base64"},
        {"an entry without a condition", waitHolding(std::nullopt), {},
         "WaitForConditionCmd.conditions[0]: the entry holds no condition"},
        {"a command in a condition list", waitHolding(label), {},
         "WaitForConditionCmd.conditions[0]: LabelCmd is a command, not a condition"},
        {"a damaged condition in a list", waitHolding(platform.substr(0, platform.size() - 8) + "AAAAAA=="), {},
         "WaitForConditionCmd.conditions[0]: PlatformCondition"},
        {"an unknown condition list version", waitHolding(platform, 2), {},
         "WaitForConditionCmd.conditions: unknown condition list version 2"},
        {"an impossible entry count",
         Blob([](DataStream& s) {
             s.Write(std::string_view(WaitForConditionCmd::Definition().uuid));
             s.Write(std::int32_t{1});
             s.Write(std::string_view("w"));
             s.Write(std::int32_t{1});
             // The blob ends right after this count, so the million entries it announces cannot be
             // there.
             s.Write(std::int32_t{1'000'000});
         }),
         {}, "WaitForConditionCmd.conditions: the blob ends early or holds an impossible length"},
    };
    for (const BlobCase& c : cases) {
        const auto text = DecodeScriptText(c.data, c.objects);
        // Prints the text that came out if a blob is accepted against expectation.
        EXPECT_FALSE(text) << c.name << " gave " << text.value.value_or("");
        EXPECT_NE(text.error.find(c.error), std::string::npos) << c.name << "\n  gave: " << text.error;
    }
}

}  // namespace
