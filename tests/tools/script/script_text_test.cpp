/*
 * Checks the text form of script objects: lines go through the encoder and the decoder, and the
 * results are compared as text, as stored blobs and as the objects the engine builds from them.
 * Most tests use Decoded, which encodes a line to a blob with a side list of references and prints
 * that pair back, so a line in the printer's own form must return unchanged and a shortened one
 * returns with its missing fields filled in. The fixture registers the script classes first, since
 * the lines name them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "script/command_util.h"
#include "script/jump_cmd.h"
#include "script/label_cmd.h"
#include "script_text.h"
#include "script_text_fixtures.h"
#include "script_text_parser.h"
#include "script_text_printer.h"

namespace {

class ScriptTextTest : public testing::Test {
protected:
    void SetUp() override { RegisterTextTestClasses(); }

    // A failure comes back as text with its stage in front, so a failing comparison shows the
    // error instead of reading an empty result.
    static std::string Decoded(const std::string& line) {
        const auto stored = EncodeScriptText(line);
        if (!stored) return "encode failed: " + stored.error;
        const auto text = DecodeScriptText(stored.value->data, stored.value->dataObjects);
        return text ? *text.value : "decode failed: " + text.error;
    }
};

TEST_F(ScriptTextTest, FieldsLeftOutTakeWhatANewInstanceWrites) {
    EXPECT_EQ(Decoded("LabelCmd"), "LabelCmd name=\"\"");
    // Just platform is given, yet comp is printed first: the output follows the stored field order
    // and fills in 0.
    EXPECT_EQ(Decoded("PlatformCondition platform=2"), "PlatformCondition comp=0 platform=2");
    // A new instance gives itself an editor id when it is written, so each line gets a fresh one.
    const std::string first = Decoded("JumpCmd name=\"loop\"");
    // 8 hex digits, a dash and 27 more digits or dashes make the 36 characters of a UUID in text.
    EXPECT_THAT(first, testing::MatchesRegex("JumpCmd internalId=\"[0-9a-f]{8}-[0-9a-f-]{27}\" name=\"loop\" conditions=\\[\\]"));
    EXPECT_NE(Decoded("JumpCmd name=\"loop\""), first);
}

TEST_F(ScriptTextTest, FieldOrderBlanksAndEditorNamesDoNotChangeTheBlob) {
    // The id is written out because a generated one would differ between the encodings and the
    // blobs could not match.
    const auto canonical = EncodeScriptText("JumpCmd internalId=\"j\" name=\"a\" conditions=[PlatformCondition comp=1 platform=2]");
    ASSERT_TRUE(canonical) << canonical.error;
    for (const char* line : {
             "JumpCmd conditions=[PlatformCondition platform=2 comp=1] name=\"a\" internalId=\"j\"",
             "\t\"Flow Control/Jump\"  internalId = \"j\" name=\"a\"conditions=[ \"Platform Condition\" comp=1 platform=2 ]  ",
         }) {
        const auto stored = EncodeScriptText(line);
        ASSERT_TRUE(stored) << line << ": " << stored.error;
        EXPECT_EQ(stored.value->data, canonical.value->data) << line;
    }
}

TEST_F(ScriptTextTest, TheBlobIsWhatTheEngineDecodes) {
    const auto stored = EncodeScriptText("JumpCmd internalId=\"j\" name=\"again\" conditions=[PlatformCondition comp=1]");
    ASSERT_TRUE(stored) << stored.error;
    EXPECT_EQ(stored.value->kind, ScriptClassKind::Command);
    const auto command = CommandUtil::DeserializeCommandBase64(stored.value->data, stored.value->dataObjects);
    const auto* jump = dynamic_cast<const JumpCmd*>(command.get());
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->internalId, "j");
    EXPECT_EQ(jump->name, "again");
    ASSERT_EQ(jump->conditions.conditions.size(), 1u);
    // The nested condition is held as a blob with references of its own, so it can be decoded
    // alone and gives the text of the same condition encoded by itself.
    EXPECT_EQ(Decoded("PlatformCondition comp=1"),
              DecodeScriptText(*jump->conditions.conditions[0].data, jump->conditions.conditions[0].dataObjects).value);
}

TEST_F(ScriptTextTest, AClassNameTwoClassesShareIsPrintedAsItsEditorNameWhereItWouldBeAmbiguous) {
    EXPECT_EQ(Decoded("\"Test/Shared Name Command\" value=3"), "\"Test/Shared Name Command\" value=3");
    EXPECT_EQ(Decoded("\"Test/Shared Name Condition\" value=3"), "\"Test/Shared Name Condition\" value=3");
    // Inside a condition list only conditions can stand, so the short name is enough there.
    EXPECT_EQ(Decoded("AllFieldsCondition all=[SharedName value=4]"),
              "AllFieldsCondition number=0 flag=false amount=0 label=null tags=[] asset=@\"\" assets=[] "
              "all=[SharedName value=4] any=[]");
}

TEST_F(ScriptTextTest, StringsAreQuotedWithEscapesAndReadBackExactly) {
    struct Case {
        NullableString value;
        std::string literal;
    };
    // The literals are in the printer's own form, since the line must come back unchanged. The
    // length 15 is needed for the string with the zero byte: built from the pointer alone it would
    // end after "nul". UTF-8 characters stay as they are, while control bytes without a short
    // escape become \xHH.
    const std::vector<Case> cases = {
        {"", "\"\""},
        {std::nullopt, "null"},
        {"say \"hi\" \\o/", R"("say \"hi\" \\o/")"},
        {"tab\tnewline\nreturn\r", R"("tab\tnewline\nreturn\r")"},
        {std::string("nul\0 bell\x07 del\x7f", 15), R"("nul\x00 bell\x07 del\x7f")"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        const std::string line = "LabelCmd name=" + c.literal;
        EXPECT_EQ(Decoded(line), line);
        const auto stored = EncodeScriptText(line);
        ASSERT_TRUE(stored);
        const auto command = CommandUtil::DeserializeCommandBase64(stored.value->data, {});
        const auto* label = dynamic_cast<const LabelCmd*>(command.get());
        ASSERT_NE(label, nullptr);
        // The value is nullable, so the empty string and null must stay apart here.
        EXPECT_EQ(label->name, c.value);
    }
    // Escapes are also read where the printer would not write them.
    EXPECT_EQ(Decoded("LabelCmd name=\"\\x41\\xc3\\xa9\""), "LabelCmd name=\"A\xC3\xA9\"");
}

TEST_F(ScriptTextTest, NumbersKeepTheirExactValue) {
    for (const char* number : {"2147483647", "-2147483648", "0"}) {
        const std::string line = std::string("PlatformCondition comp=") + number + " platform=0";
        EXPECT_EQ(Decoded(line), line);
    }
    for (const double value : {0.1, -0.0, 1e300, 5e-324, 123456789.125, double(INFINITY), -double(INFINITY)}) {
        auto node = ParseScriptText("AllFieldsCondition");
        ASSERT_TRUE(node);
        // Index 2 is amount, after number and flag. Setting the double in the node rather than in
        // the text makes the printer choose digits that read back to the same value.
        node.value->fields[2] = value;
        const std::string text = PrintScriptText(*node.value);
        const auto read = ParseScriptText(text);
        ASSERT_TRUE(read) << read.error;
        const double back = std::get<double>(read.value->fields[2]);
        // The bytes are compared because == takes -0.0 and 0.0 as equal.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
    }
    auto nan = ParseScriptText("AllFieldsCondition amount=nan");
    ASSERT_TRUE(nan) << nan.error;
    EXPECT_TRUE(std::isnan(std::get<double>(nan.value->fields[2])));
}

TEST_F(ScriptTextTest, ReferencesNeedQuotesOnlyForCharactersOutsideTheBareSet) {
    EXPECT_EQ(PrintScriptReference(ObjectReference("towers/alpha_1.v2:main#3+x-y")), "@towers/alpha_1.v2:main#3+x-y");
    EXPECT_EQ(PrintScriptReference(ObjectReference("premium/no ads")), "@\"premium/no ads\"");
    EXPECT_EQ(PrintScriptReference(ObjectReference("a,b]")), "@\"a,b]\"");
    EXPECT_EQ(PrintScriptReference(ObjectReference()), "@\"\"");
    const auto stored = EncodeScriptText("AllFieldsCondition asset=@\"premium/no ads\" assets=[@a, @\"\", @\"a,b]\"]");
    ASSERT_TRUE(stored) << stored.error;
    // The side list follows the field order, asset before the items of assets, and the empty
    // reference takes a place in it too.
    EXPECT_EQ(stored.value->dataObjects, (ScriptObjects{ObjectReference("premium/no ads"), ObjectReference("a"),
                                                        ObjectReference(), ObjectReference("a,b]")}));
}

}  // namespace
