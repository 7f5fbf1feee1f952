// The headless input script: the journeys of tests/journeys played by the built game, each
// checked against what the state tool then shows; the exit statuses of scripts that are
// malformed or whose steps fail; and the clock spans and times a script may give.

#include "input_script.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Plays input scripts through the built game in a shell and judges each run from outside: by its
// exit status, its standard error, the pictures it wrote and the state the database tool prints.
// PlayScript assembles the command and Capture runs it; the script is either a journey from the
// shared folder or text that WriteScript has put in the scratch folder. The data folder is always
// D inside the scratch folder, so a run that must start fresh needs a new ScratchFolder. The last
// test starts no process and calls the span and time parsers directly.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The status stays -1 when the pipe could not be opened or the command did not exit normally, so
// it cannot be mistaken for an exit status.
struct Outcome {
    int status = -1;
    std::string out;
};

Outcome Capture(const std::string& command) {
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, read);
    // The output has been read to its end by now, so the command is not left blocked on a full
    // pipe. pclose returns a wait status, not the exit code, which is why it is unpacked: an exit
    // with 2 has to come out as 2.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// The game on a new data folder in the scratch folder, from there, so pictures land there; its
// standard error comes back as its output.
Outcome PlayScript(const ScratchFolder& scratch, const std::string& script, const std::string& extra = "") {
    // The order of the redirections matters: standard error is first pointed at the pipe, then
    // standard output alone is discarded. The other way round both would go to /dev/null and no
    // message could be checked.
    return Capture("cd " + Quoted(scratch.Path().string()) + " && " + Quoted(ST_GAME_EXECUTABLE) + " --headless --data-dir " +
                   Quoted(scratch.File("D")) + " --input " + Quoted(script) + " " + extra + " 2>&1 >/dev/null");
}

// The file name is part of the contract, as the expected messages begin with "journey.script:".
// The temporary stream closes at the end of its statement, so the text is on disk before the game
// opens it.
std::string WriteScript(const ScratchFolder& scratch, const std::string& text) {
    const std::string path = scratch.File("journey.script");
    std::ofstream(path) << text;
    return path;
}

TEST(Journeys, EachLeavesTheStateItsExpectationNames) {
    int played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ST_JOURNEYS_DIR)) {
        // The folder also holds the expectation and device files, which are passed over here.
        if (entry.path().extension() != ".script") continue;
        // For example, level_up.script is paired with level_up.expect.json.
        const std::filesystem::path expectation = std::filesystem::path(entry.path()).replace_extension(".expect.json");
        SCOPED_TRACE(entry.path().filename().string());
        ASSERT_TRUE(std::filesystem::exists(expectation)) << "every journey names what it leaves";
        ScratchFolder scratch;
        // A journey may set up the device's stand-ins: NAME.device.json goes into the device
        // folder beside the data folder.
        const std::filesystem::path device = std::filesystem::path(entry.path()).replace_extension(".device.json");
        if (std::filesystem::exists(device)) {
            // copy_file creates no folders, so the device folder has to exist first.
            std::filesystem::create_directories(scratch.File("D-device"));
            std::filesystem::copy_file(device, std::filesystem::path(scratch.File("D-device")) / "device.json");
        }
        const Outcome run = PlayScript(scratch, entry.path().string());
        ASSERT_EQ(run.status, 0) << run.out;

        const Outcome show = Capture(Quoted(ST_DB_TOOL) + " show " + Quoted(scratch.File("D")) + " 2>/dev/null");
        ASSERT_EQ(show.status, 0);
        const nlohmann::json state = nlohmann::json::parse(show.out);
        const nlohmann::json expected = nlohmann::json::parse(std::ifstream(expectation));
        // Each key of the expectation is a JSON pointer into the shown state. Only the listed
        // places are compared, so the state may hold more. The presence check comes first because
        // reading a missing place would throw instead of naming the pointer.
        for (const auto& [pointer, value] : expected.items()) {
            const nlohmann::json::json_pointer at(pointer);
            ASSERT_TRUE(state.contains(at)) << pointer;
            EXPECT_EQ(state.at(at), value) << pointer;
        }
        // Every picture the script asks for is written.
        std::ifstream script(entry.path());
        for (std::string line; std::getline(script, line);) {
            // The prefix is five characters long, so "shot board.png" leaves "board.png", looked
            // up in the folder the game ran in.
            if (line.rfind("shot ", 0) == 0) {
                EXPECT_TRUE(std::filesystem::exists(scratch.File(line.substr(5)))) << line;
            }
        }
        ++played;
    }
    // Without this, a folder with no journeys would pass with nothing checked.
    EXPECT_GT(played, 0);
}

TEST(InputScript, MalformedScriptsAndFailedStepsExitWithTheirStatusNamingTheLine) {
    struct Case {
        const char* script;
        int status;
        const char* named;  // in standard error
    };
    const Case cases[] = {
        {"wait 2\njump 3\n", 2, "journey.script:2: unknown command: jump"},
        {"wait -1\n", 2, "journey.script:1: wait needs"},
        {"pause\nwait 1\n", 2, "journey.script:2: wait while paused"},
        {"resume\n", 2, "journey.script:1: resume without a pause"},
        {"# a comment\nclock +3x\n", 2, "journey.script:2: not a span"},
        {"clock 2027-02-30T08:00:00Z\n", 2, "journey.script:1: not a UTC time"},
        {"shot picture.jpg\n", 2, "journey.script:1: shot needs"},
        {"drag 1 2 3\n", 2, "journey.script:1: drag needs"},
        // Checked before the run: nothing of a malformed script is played.
        {"shot early.png\nbogus\n", 2, "journey.script:2:"},
        {"wait 5\ntap no_such_button\n", 1, "journey.script:2: no visible object \"no_such_button\""},
        {"wait 5\ntap 600 100\n", 1, "journey.script:2: the point"},
        {"wait 5\nshot missing_folder/x.png\n", 1, "journey.script:2: picture not written"},
        {"highlighted\n", 2, "journey.script:1: highlighted needs"},
        {"highlighted upgrade_1 -3\n", 2, "journey.script:1: highlighted needs"},
        // Nothing is highlighted behind the consent question.
        {"wait 5\nhighlighted ship_1_0 30\n", 1, "journey.script:2: \"ship_1_0\" is not highlighted and visible after 30 frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScratchFolder scratch;
        const Outcome run = PlayScript(scratch, WriteScript(scratch, c.script));
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.named), std::string::npos) << run.out;
        EXPECT_FALSE(std::filesystem::exists(scratch.File("early.png")));
    }
}

TEST(InputScript, PausedClockJumpsAndPicturesRunAndCannotBeMixedWithAFrameCount) {
    ScratchFolder scratch;
    const std::string script =
        WriteScript(scratch, "wait 30\npause\nclock +8h\nshot paused.png\nclock 2027-01-04T08:00:00Z\nresume\nwait 30\nback\nwait 5\n");
    const Outcome run = PlayScript(scratch, script);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_TRUE(std::filesystem::exists(scratch.File("paused.png")));

    // The script has just run with status 0, so the refusal here can only come from the added
    // frame count.
    const Outcome mixed = PlayScript(scratch, script, "--frames 10");
    EXPECT_EQ(mixed.status, 2);
    EXPECT_NE(mixed.out.find("--input cannot be combined with --frames"), std::string::npos) << mixed.out;
}

TEST(InputScript, ClockSpansAndTimes) {
    struct Span {
        const char* text;
        std::optional<double> seconds;
    };
    // Units run from large to small, each at most once and each with a number: "1d2h30m" is 86400
    // + 7200 + 1800 = 95400 s. Empty text, "2h1d" (wrong order), "3" (no unit), "1h1h" (repeated)
    // and "h" (no number) give no span.
    const Span spans[] = {{"90s", 90}, {"8h", 8 * 3600}, {"1d2h30m", 86400 + 2 * 3600 + 30 * 60}, {"0s", 0},
                          {"", std::nullopt}, {"2h1d", std::nullopt}, {"3", std::nullopt}, {"1h1h", std::nullopt},
                          {"h", std::nullopt}};
    for (const Span& s : spans) {
        const std::optional<engine::TimeSpan> span = ParseSpan(s.text);
        ASSERT_EQ(span.has_value(), s.seconds.has_value()) << s.text;
        // The assertion above has matched the two optionals, so a span here means the expected
        // seconds are set as well.
        if (span) {
            EXPECT_EQ(span->ticks, engine::TimeSpan::FromSeconds(*s.seconds).ticks) << s.text;
        }
    }
    const std::optional<engine::DateTime> at = ParseUtc("2027-01-04T08:00:00Z");
    ASSERT_TRUE(at.has_value());
    // 2027-01-04T08:00:00Z is 1,799,049,600 s after the Unix epoch.
    EXPECT_EQ(at->ticks, engine::UnixEpochTicks + 1'799'049'600LL * engine::TicksPerSecond);
    // In turn: a space in place of the T, a month 13, 29 February in a common year, and no closing
    // Z. The leap year 2028 below shows that 29 February itself is not what is refused.
    for (const char* bad : {"2027-01-04 08:00:00Z", "2027-13-01T00:00:00Z", "2026-02-29T00:00:00Z", "2027-01-04T08:00:00"}) {
        EXPECT_FALSE(ParseUtc(bad).has_value()) << bad;
    }
    EXPECT_TRUE(ParseUtc("2028-02-29T23:59:59Z").has_value());
}

}  // namespace
