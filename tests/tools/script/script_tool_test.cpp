/*
 * Checks the script command line tool from its arguments and standard input to its output, error
 * text and exit status. Most tests go through RunInProcess, which calls the tool's entry function
 * with string streams, while the last one starts the built executable through the shell with
 * redirected files. Both ways fill a ToolRun, so the expectations read alike. In the round trips
 * the output of encode becomes the arguments of decode.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "script_text_fixtures.h"
#include "script_tool.h"
#include "support/scratch_folder.h"

namespace {

struct ToolRun {
    // Stays -1 until a run sets it; RunExecutable also gives -1 for a process that did not exit
    // normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

ToolRun RunInProcess(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.exitCode = RunScriptTool(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A newline at the end of the text adds no empty entry, and a last line without one still
    // counts.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The arguments of `decode` for the blobs `encode` printed: each blob, then its references.
std::vector<std::string> DecodeArguments(const std::string& encoded) {
    // The words are split at white space, so the references must hold no blanks: "BLOB
    // @towers/alpha @b" becomes three arguments after decode.
    std::vector<std::string> args = {"decode"};
    std::istringstream words(encoded);
    for (std::string word; words >> word;) args.push_back(word);
    return args;
}

class ScriptToolTest : public testing::Test {
protected:
    void SetUp() override { RegisterTextTestClasses(); }
};

TEST_F(ScriptToolTest, EncodePrintsOneBlobPerLineAndDecodePrintsTheLinesBack) {
    // The lines name their fields in full and in stored order, so decode can return them character
    // for character.
    const std::vector<std::string> lines = {
        "LabelCmd name=\"start\"",
        "WaitForConditionCmd internalId=\"w\" conditions=[AllFieldsCondition number=1 flag=false amount=0 label=null "
        "tags=[] asset=@towers/alpha assets=[@b] all=[] any=[]]",
        "JumpCmd internalId=\"j\" name=\"start\" conditions=[]",
    };
    // The input mixes in a comment, a CRLF ending, an empty line, a line of blanks and a last line
    // without a newline. None of these may add a blob or get into a value, so three blobs are
    // expected.
    const std::string input = "# the opening of a tutorial\n" + lines[0] + "\r\n\n   \n" + lines[1] + "\n" + lines[2];
    const ToolRun encoded = RunInProcess({"encode"}, input);
    ASSERT_EQ(encoded.exitCode, ExitScriptRead) << encoded.err;
    EXPECT_EQ(encoded.err, "");
    const std::vector<std::string> blobs = Lines(encoded.out);
    ASSERT_EQ(blobs.size(), 3u);
    // The references of a condition nested in the command end up behind the command's blob, asset
    // first and then assets.
    EXPECT_THAT(blobs[1], testing::EndsWith(" @towers/alpha @b"));

    const ToolRun decoded = RunInProcess(DecodeArguments(encoded.out));
    ASSERT_EQ(decoded.exitCode, ExitScriptRead) << decoded.err;
    EXPECT_EQ(Lines(decoded.out), lines);
}

TEST_F(ScriptToolTest, AnUnreadableLineOrBlobIsNamedAndNothingIsPrinted) {
    const ToolRun encoded =
        RunInProcess({"encode"}, "LabelCmd name=\"a\"\n\nNoSuchCmd\nLabelCmd name=\"b\"\nLabelCmd name=\n");
    EXPECT_EQ(encoded.exitCode, ExitScriptUnreadable);
    EXPECT_EQ(encoded.out, "");
    EXPECT_EQ(Lines(encoded.err), (std::vector<std::string>{
                                      "spacetowers-script: line 3: column 1: unknown class NoSuchCmd",
                                      "spacetowers-script: line 5: column 15: LabelCmd.name: expected a quoted "
                                      "string or null, found end of line"}));

    const ToolRun good = RunInProcess({"encode"}, "LabelCmd name=\"a\"\n");
    ASSERT_EQ(good.exitCode, ExitScriptRead);
    const std::string blob = Lines(good.out).at(0);
    // A reference belongs to the blob before it, so "@spare" gives the third blob one reference
    // too many, while the same blob in first place has none and passes.
    const ToolRun decoded = RunInProcess({"decode", blob, "AAAA", blob, "@spare"});
    EXPECT_EQ(decoded.exitCode, ExitScriptUnreadable);
    EXPECT_EQ(decoded.out, "");
    // A long blob is quoted by its first 24 characters and "...", a short one such as "AAAA" in
    // full.
    EXPECT_EQ(Lines(decoded.err), (std::vector<std::string>{
                                      "spacetowers-script: blob 2 \"AAAA\": the blob does not begin with a type tag",
                                      "spacetowers-script: blob 3 \"" + blob.substr(0, 24) +
                                          "...\": LabelCmd: the side list holds 1 references but the blob reads 0"}));
}

TEST_F(ScriptToolTest, BadArgumentsExitWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The expected texts are parts of the messages. Argument numbers count the command as 1, so in
    // decode, AAAA, @ the faulty reference is argument 3.
    const std::vector<Case> cases = {
        {{}, "usage: spacetowers-script"},
        {{"compile"}, "unknown command \"compile\""},
        {{"encode", "extra"}, "encode reads standard input and takes no arguments"},
        {{"decode"}, "decode needs at least one blob"},
        {{"decode", "@towers"}, "reference @towers comes before any blob"},
        {{"decode", "AAAA", "@"}, "argument 3 \"@\": a reference is @id or @\"quoted id\""},
        {{"decode", "AAAA", "@a b"}, "argument 3 \"@a b\": a reference is"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunInProcess(c.args);
        EXPECT_EQ(run.exitCode, ExitScriptUnreadable) << testing::PrintToString(c.args);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, testing::HasSubstr(c.error)) << testing::PrintToString(c.args);
    }
}

TEST_F(ScriptToolTest, HelpDescribesTheTextForm) {
    const ToolRun run = RunInProcess({"--help"});
    EXPECT_EQ(run.exitCode, ExitScriptRead);
    for (const char* part : {"encode", "decode BLOB [@REF...]", "condition list", "@\"any id\"", "\\xHH", "Exit status"}) {
        EXPECT_THAT(run.out, testing::HasSubstr(part));
    }
}

// Runs the built executable, as a designer would, with `input` on standard input.
ToolRun RunExecutable(const std::vector<std::string>& args, const std::string& input) {
    ScratchFolder capture;
    // The temporary stream is closed at the end of this statement, so the input is fully written
    // before the shell opens the file.
    std::ofstream(capture.File("in")) << input;
    std::string command = ST_SCRIPT_TOOL_PATH;
    // Single quotes keep blanks and double quotes in an argument from the shell; the argument
    // itself must hold no single quote.
    for (const auto& arg : args) command += " '" + arg + "'";
    command += " < '" + capture.File("in") + "' > '" + capture.File("out") + "' 2> '" + capture.File("err") + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    // std::system returns a wait status, from which the exit code has to be taken.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(capture.File("out"));
    run.out.assign(std::istreambuf_iterator<char>(out), {});
    std::ifstream err(capture.File("err"));
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// The executable is a process of its own and does not see classes registered here, so the line
// uses engine classes and the test needs no fixture. The exit codes are written as numbers, which
// is what a calling shell sees.
TEST(ScriptToolExecutableTest, EncodesAndDecodesTheEngineClassesFromTheCommandLine) {
    const std::string line =
        "WaitForConditionCmd internalId=\"start\" conditions=[OrCondition internalId=\"o\" "
        "conditions=[[PlatformCondition comp=0 platform=2], []]]";
    const ToolRun encoded = RunExecutable({"encode"}, line + "\n");
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    EXPECT_EQ(encoded.err, "");
    const std::vector<std::string> blobs = Lines(encoded.out);
    ASSERT_EQ(blobs.size(), 1u);

    const ToolRun decoded = RunExecutable({"decode", blobs[0]}, "");
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(decoded.out, line + "\n");
    EXPECT_EQ(decoded.err, "");

    // A base64 group has four characters, so the cut takes off one group and the payload ends
    // early.
    const ToolRun broken = RunExecutable({"decode", blobs[0].substr(0, blobs[0].size() - 4)}, "");
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_EQ(broken.out, "");
    EXPECT_THAT(broken.err, testing::StartsWith("spacetowers-script: blob 1 \""));
}

}  // namespace
