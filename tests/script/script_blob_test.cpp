/*
 * Pins the stored byte layout of commands and conditions: what the serializers write is compared
 * with blobs put together by hand, and the same blobs are then decoded back into instances. A blob
 * is a uuid string that picks the class, a payload version, and the fields of that version.
 * Because writer and reader are both held to the same constants, a matching mistake in the two
 * still shows. Later tests cover ids filled in while writing, older and unknown payload versions,
 * and input that must end in a null instance and an error line.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/system/base64.h"
#include "script/command_util.h"
#include "script/condition_util.h"
#include "script/jump_cmd.h"
#include "script/label_cmd.h"
#include "script/or_condition.h"
#include "script/platform_condition.h"
#include "script/wait_for_condition_cmd.h"
#include "script_fixtures.h"
#include "support/recording_log.h"

namespace {

using ::testing::ElementsAre;
using Bytes = std::vector<std::uint8_t>;

// Every golden blob below is written out from the stored layout: a string is marker 01, its int32
// byte length and its bytes (a uuid is 36 = 0x24 bytes); an int32 is four little-endian bytes; an
// embedded condition list is version 01000000, its int32 count, then per entry version 01000000,
// the entry's Base64 text as a string and its int32 count of references.
const Bytes kPlatformUUID = Hex("01 24000000") + Ascii("74EE7796-1507-41E4-9798-1BDC34117EDC");
// A PlatformCondition with comp isFalse (1) and platform Android (2).
const Bytes kPlatformBlob = kPlatformUUID + Hex("01000000 01000000 02000000");
// kPlatformBlob's 53 bytes as Base64 (from `printf` of those bytes piped to `base64 -w0`), 72 =
// 0x48 characters.
constexpr std::string_view kPlatformText = "ASQAAAA3NEVFNzc5Ni0xNTA3LTQxRTQtOTc5OC0xQkRDMzQxMTdFREMBAAAAAQAAAAIAAAA=";
// One condition list entry holding kPlatformText with no references.
const Bytes kPlatformEntry = Hex("01000000 01 48000000") + Ascii(kPlatformText) + Hex("00000000");

// Builds the one-entry list that kPlatformEntry spells out in bytes. The values 1 and 2 have to
// stay in step with kPlatformBlob and kPlatformText.
ConditionList PlatformList() {
    PlatformCondition condition;
    condition.comp = 1;
    condition.platform = 2;
    return ListOf({StoredCondition(condition)});
}

std::string EncodeText(const Bytes& bytes) {
    return engine::Base64Encode(bytes);
}

TEST(ScriptBlob, LabelCmdIsWrittenAsPaddedBase64OfUuidAndPayload) {
    LabelCmd label;
    label.name = "Start";
    ScriptObjects objects;
    const Bytes golden = Hex("01 24000000") + Ascii("848F5CF4-C1BC-43DE-BC27-C349C831213C") + Hex("01000000") +
                         Hex("01 05000000") + Ascii("Start");
    // The blob is 55 bytes long: 41 for the uuid string, 4 for the version and 10 for the name.
    // That is one more than a multiple of 3, hence the two padding characters in the Base64 form.
    EXPECT_EQ(CommandUtil::SerializeCommand(label, objects), golden);
    // The golden bytes as Base64, from `printf` of those bytes piped to `base64 -w0`.
    EXPECT_EQ(CommandUtil::SerializeCommandBase64(label, objects),
              "ASQAAAA4NDhGNUNGNC1DMUJDLTQzREUtQkMyNy1DMzQ5QzgzMTIxM0MBAAAAAQUAAABTdGFydA==");
    // A label refers to no objects, so encoding it twice leaves the side list empty.
    EXPECT_TRUE(objects.empty());

    const auto decoded = CommandUtil::DeserializeCommand(golden, {});
    const auto* read = dynamic_cast<LabelCmd*>(decoded.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "Start");
}

TEST(ScriptBlob, JumpCmdWritesVersion3) {
    JumpCmd jump;
    // The id must be set here: an empty one is replaced by a newly generated guid during writing,
    // and no fixed bytes could match that.
    jump.internalId = "id-1";
    jump.name = "A";
    ScriptObjects objects;
    const Bytes golden = Hex("01 24000000") + Ascii("F57230E4-9959-4713-916D-01580697CFAA") + Hex("03000000") +
                         Hex("01 04000000") + Ascii("id-1") + Hex("01 01000000") + Ascii("A") +
                         Hex("01000000 00000000");  // the empty condition list
    EXPECT_EQ(CommandUtil::SerializeCommand(jump, objects), golden);

    const auto decoded = CommandUtil::DeserializeCommand(golden, {});
    const auto* read = dynamic_cast<JumpCmd*>(decoded.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->internalId, "id-1");
    EXPECT_EQ(read->name, "A");
    EXPECT_TRUE(read->conditions.conditions.empty());
}

TEST(ScriptBlob, WaitForConditionCmdEmbedsItsConditionsAsBase64Entries) {
    WaitForConditionCmd wait;
    wait.internalId = "id-2";
    wait.conditions = PlatformList();
    ScriptObjects objects;
    const Bytes golden = Hex("01 24000000") + Ascii("568AEE7F-2401-4090-BEB5-900BCC4A39AA") + Hex("01000000") +
                         Hex("01 04000000") + Ascii("id-2") + Hex("01000000 01000000") + kPlatformEntry;
    EXPECT_EQ(CommandUtil::SerializeCommand(wait, objects), golden);

    const auto decoded = CommandUtil::DeserializeCommand(golden, {});
    const auto* read = dynamic_cast<WaitForConditionCmd*>(decoded.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->internalId, "id-2");
    ASSERT_EQ(read->conditions.conditions.size(), 1u);
    // Reading the command keeps the nested condition as its Base64 text, so the entry can be
    // compared with the stored characters directly.
    EXPECT_EQ(read->conditions.conditions[0].data, std::string(kPlatformText));
}

TEST(ScriptBlob, OrConditionWritesItsCountThenEachList) {
    OrCondition either;
    either.internalId = "id-3";
    // The empty list comes first on purpose. It still takes 8 bytes, its version and a count of 0,
    // and the second list is found in the right place only if those bytes are written and read.
    either.conditions = {ConditionList(), PlatformList()};
    ScriptObjects objects;
    const Bytes golden = Hex("01 24000000") + Ascii("C4F58B84-D4A8-4A50-B6C0-613FFD6AA0C5") + Hex("01000000") +
                         Hex("01 04000000") + Ascii("id-3") + Hex("02000000") +  // two lists
                         Hex("01000000 00000000") +                              // the empty one
                         Hex("01000000 01000000") + kPlatformEntry;
    EXPECT_EQ(ConditionUtil::SerializeCondition(either, objects), golden);

    const auto decoded = ConditionUtil::DeserializeCondition(golden, {});
    const auto* read = dynamic_cast<OrCondition*>(decoded.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->conditions.size(), 2u);
    EXPECT_TRUE(read->conditions[0].conditions.empty());
    ASSERT_EQ(read->conditions[1].conditions.size(), 1u);
}

TEST(ScriptBlob, PlatformConditionWritesComparatorThenPlatform) {
    PlatformCondition condition;
    condition.comp = 1;
    condition.platform = 2;
    ScriptObjects objects;
    EXPECT_EQ(ConditionUtil::SerializeCondition(condition, objects), kPlatformBlob);
    EXPECT_EQ(ConditionUtil::SerializeConditionBase64(condition, objects), std::string(kPlatformText));

    const auto decoded = ConditionUtil::DeserializeConditionBase64(std::string(kPlatformText), {});
    const auto* read = dynamic_cast<PlatformCondition*>(decoded.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->comp, 1);
    EXPECT_EQ(read->platform, 2);
}

TEST(ScriptBlob, AnEmptyInternalIdGetsANewLowerCaseGuidWhenWritten) {
    // A null string and an empty one are different values, yet both count as having no id.
    for (const NullableString& before : {NullableString(), NullableString("")}) {
        JumpCmd jump;
        jump.internalId = before;
        ScriptObjects objects;
        const auto bytes = CommandUtil::SerializeCommand(jump, objects);
        ASSERT_TRUE(bytes);
        // Writing changes the command itself: the generated id is put into the instance as well as
        // the blob. If it went into the blob alone, the instance and its stored form would
        // disagree.
        ASSERT_TRUE(jump.internalId);
        EXPECT_THAT(*jump.internalId, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
        const auto decoded = CommandUtil::DeserializeCommand(*bytes, {});
        EXPECT_EQ(dynamic_cast<JumpCmd&>(*decoded).internalId, jump.internalId);
    }
}

// Versions 1 and 2 store no internalId, so decoding generates one, and writing then keeps it. A
// version 1 payload, a lone name, therefore grows into an id, the name and an empty condition
// list.
TEST(ScriptBlob, OlderJumpCmdPayloadsReadAndAreRewrittenAsVersion3) {
    const Bytes uuid = Hex("01 24000000") + Ascii("F57230E4-9959-4713-916D-01580697CFAA");
    const Bytes name = Hex("01 01000000") + Ascii("B");
    // version 2: name, condition list; version 1: name alone.
    const Bytes version2 = uuid + Hex("02000000") + name + Hex("01000000 01000000") + kPlatformEntry;
    const Bytes version1 = uuid + Hex("01000000") + name;
    for (const auto& [blob, conditionCount] : {std::pair{version2, 1u}, std::pair{version1, 0u}}) {
        const auto decoded = CommandUtil::DeserializeCommand(blob, {});
        auto* jump = dynamic_cast<JumpCmd*>(decoded.get());
        ASSERT_NE(jump, nullptr);
        EXPECT_EQ(jump->name, "B");
        EXPECT_EQ(jump->conditions.conditions.size(), conditionCount);
        ASSERT_TRUE(jump->internalId);
        EXPECT_EQ(jump->internalId->size(), 36u);

        ScriptObjects objects;
        const auto rewritten = CommandUtil::SerializeCommand(*jump, objects);
        ASSERT_TRUE(rewritten);
        // The id can't be known in advance, so the expected bytes take it from the decoded
        // instance. Its length prefix is 0x24, the 36 characters checked above.
        const Bytes expected = uuid + Hex("03000000 01 24000000") + Ascii(*jump->internalId) + name +
                               (conditionCount ? Hex("01000000 01000000") + kPlatformEntry : Hex("01000000 00000000"));
        EXPECT_EQ(*rewritten, expected);
    }
}

TEST(ScriptBlob, AnUnknownPayloadVersionKeepsTheDefaults) {
    RegisterTestScriptClasses();  // builds the registries before the log is recorded
    struct Case {
        std::string uuid;
        bool command;
        std::vector<std::string> log;  // the engine's commands say so, its conditions stay silent
    };
    const Case cases[] = {
        {"F57230E4-9959-4713-916D-01580697CFAA", true, {"[ERR] [Statemachine] JumpCmd: Unknown data blob version: 9"}},
        {"848F5CF4-C1BC-43DE-BC27-C349C831213C", true, {"[ERR] [Statemachine] LabelCmd: Unknown data blob version: 9"}},
        {"568AEE7F-2401-4090-BEB5-900BCC4A39AA", true,
         {"[ERR] [Statemachine] WaitForConditionCmd: Unknown data blob version: 9"}},
        {"C4F58B84-D4A8-4A50-B6C0-613FFD6AA0C5", false, {}},
        {"74EE7796-1507-41E4-9798-1BDC34117EDC", false, {}},
    };
    for (const Case& c : cases) {
        RecordingLog log;
        // Version 9, then bytes that a reader of a known version would take as fields.
        const Bytes blob = Hex("01 24000000") + Ascii(c.uuid) + Hex("09000000 01 01000000") + Ascii("X") + Hex("05000000");
        if (c.command) {
            const auto decoded = CommandUtil::DeserializeCommand(blob, {});
            // An unknown version is not a decoding failure: the uuid is enough to create the
            // instance, and the unread bytes after the version don't turn the result into null.
            ASSERT_NE(decoded, nullptr) << c.uuid;
            if (auto* jump = dynamic_cast<JumpCmd*>(decoded.get())) {
                EXPECT_EQ(jump->name, "");
                // Unlike versions 1 and 2, an unknown version generates no id while decoding.
                EXPECT_FALSE(jump->internalId);
            }
            if (auto* label = dynamic_cast<LabelCmd*>(decoded.get())) {
                EXPECT_EQ(label->name, "");
            }
        } else {
            const auto decoded = ConditionUtil::DeserializeCondition(blob, {});
            ASSERT_NE(decoded, nullptr) << c.uuid;
            if (auto* either = dynamic_cast<OrCondition*>(decoded.get())) {
                EXPECT_TRUE(either->conditions.empty());
                // With no lists at all there is no alternative that could hold, so the result is
                // false.
                EXPECT_FALSE(either->Evaluate());
            }
            // Had the bytes after the version been taken as fields, comp would be 257 (01 01 00
            // 00) and platform 350208 (00 58 05 00), so the zeros show that neither was read.
            if (auto* platform = dynamic_cast<PlatformCondition*>(decoded.get())) {
                EXPECT_EQ(platform->comp, 0);
                EXPECT_EQ(platform->platform, 0);
            }
        }
        EXPECT_EQ(log.Texts(), c.log) << c.uuid;
    }
}

TEST(ScriptBlob, StoredTextThatDoesNotDecodeGivesNoInstanceAndAnErrorLine) {
    RegisterTestScriptClasses();
    // Cuts the last int32 to 2 of its 4 bytes. Of the 53 bytes 51 remain, with the uuid, version
    // and comp whole and platform incomplete.
    const Bytes truncatedPlatform(kPlatformBlob.begin(), kPlatformBlob.end() - 2);
    struct Case {
        const char* what;
        NullableString text;
        std::string error;
    };
    // The cases fail at successive stages: missing text, Base64, type tag, class lookup, payload.
    // The unpadded text keeps 70 of 72 characters, which is not a multiple of 4. The short tag
    // holds 9 bytes: a marker and a length announcing 36 characters, followed by only 4 of them.
    const Case cases[] = {
        {"null", std::nullopt, "Undecodable Condition blob: the stored text is empty"},
        {"empty", "", "Undecodable Condition blob: the stored text is empty"},
        {"not Base64", "not base64!", "Undecodable Condition blob: the stored text is not Base64"},
        {"unpadded", std::string(kPlatformText.substr(0, 70)), "Undecodable Condition blob: the stored text is not Base64"},
        {"no type tag", "AAAA", "Undecodable Condition blob: no type tag"},
        {"tag cut short", "ASQAAAA3NEVF", "Undecodable Condition blob: no type tag"},
        {"unknown uuid", EncodeText(Hex("01 24000000") + Ascii("00000000-0000-0000-0000-000000000000") + Hex("01000000")),
         "Unknown Condition UUID: 00000000-0000-0000-0000-000000000000"},
        {"payload cut short", EncodeText(truncatedPlatform),
         "Undecodable Condition blob: the payload of PlatformCondition is cut short or malformed"},
    };
    for (const Case& c : cases) {
        RecordingLog log;
        EXPECT_EQ(ConditionUtil::DeserializeConditionBase64(c.text, {}), nullptr) << c.what;
        // The match is exact, so each failure must report once, at the stage that found it, with
        // no further message from a later stage.
        EXPECT_THAT(log.Texts(), ElementsAre("[ERR] [Statemachine] " + c.error)) << c.what;
    }
}

TEST(ScriptBlob, HostileCountsFailTheBlobWithoutReadingOrAllocatingForThem) {
    const Bytes orUUID = Hex("01 24000000") + Ascii("C4F58B84-D4A8-4A50-B6C0-613FFD6AA0C5");
    const Bytes id = Hex("01 01000000") + Ascii("i");
    // Each blob is well formed up to its last int32, the count under test, and nothing follows it.
    // FFFFFF7F is little-endian for 2147483647, the largest int32, and FFFFFFFF is -1. In the last
    // case the path is one list, one entry, a null text (marker 00) and then the reference count.
    const std::pair<const char*, Bytes> cases[] = {
        {"list count", orUUID + Hex("01000000") + id + Hex("FFFFFF7F")},
        {"negative list count", orUUID + Hex("01000000") + id + Hex("FFFFFFFF")},
        {"entry count", orUUID + Hex("01000000") + id + Hex("01000000 01000000 FFFFFF7F")},
        {"reference count", orUUID + Hex("01000000") + id + Hex("01000000 01000000 01000000 01000000 00 FFFFFF7F")},
    };
    for (const auto& [what, blob] : cases) {
        RecordingLog log;
        EXPECT_EQ(ConditionUtil::DeserializeCondition(blob, {}), nullptr) << what;
        // A substring is enough here. The registries aren't built before recording starts, so when
        // this test runs alone, registration lines may be logged next to the error.
        EXPECT_TRUE(log.Contains("Undecodable Condition blob: the payload of OrCondition")) << what;
    }
}

TEST(ScriptBlob, EncodingAnUnregisteredConditionGivesNoBlob) {
    RegisterTestScriptClasses();  // builds the registries before the log is recorded
    RecordingLog log;
    UnregisteredCondition condition;
    // Starts with an entry so that the check below proves the list is cleared even when encoding
    // fails. A caller reusing a list then never keeps references from an earlier blob.
    ScriptObjects objects{ObjectReference("stale")};
    EXPECT_FALSE(ConditionUtil::SerializeCondition(condition, objects));
    EXPECT_TRUE(objects.empty());
    EXPECT_THAT(log.Texts(), ElementsAre("[ERR] [Statemachine] Unknown Condition Type: UnregisteredCondition"));
}

}  // namespace
