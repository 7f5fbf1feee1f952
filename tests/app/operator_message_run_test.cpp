// Admin messages through the local backend: one posted by the backend's operator sender and one
// by a player, read by the built game.

#include "command_output.h"
#include "seeded_player.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Json = nlohmann::json;

// Adds the quotes but escapes nothing, so the text must hold no single quote of its own. That goes
// for the message texts posted below too.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The backend serving `stateDir` as a child process until destroyed; `Url` is empty when it did
// not start.
class Backend {
public:
    // The tool's first line on stdout is taken as the URL. The constructor blocks until that line
    // ends or the pipe closes, so a returned object with a URL has a backend that already
    // announced itself.
    Backend(const std::string& stateDir, const std::string& log) {
        int printed[2];
        if (pipe(printed) != 0) return;
        child = fork();
        if (child == 0) {
            dup2(printed[1], STDOUT_FILENO);
            close(printed[0]);
            close(printed[1]);
            std::freopen(log.c_str(), "w", stderr);
            execl(ST_BACKEND_TOOL, ST_BACKEND_TOOL, "serve", "--state-dir", stateDir.c_str(), static_cast<char*>(nullptr));
            // Reached only when exec fails. Leaving at once keeps the child from running on as a
            // second copy of the test, and closes the pipe, so the parent reads an empty URL.
            _exit(127);
        }
        // The parent's copy of the write end has to go first. While it is open, read would never
        // report the end of the pipe if the child died without printing.
        close(printed[1]);
        char c = 0;
        while (child > 0 && read(printed[0], &c, 1) == 1 && c != '\n') url += c;
        close(printed[0]);
    }
    // Waits for the exit after the signal. The test declares its scratch folder before the
    // backend, so the folder is destroyed only once the process using it is gone.
    ~Backend() {
        if (child <= 0) return;
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    // A copy would signal and reap the same process a second time.
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    const std::string& Url() const { return url; }

private:
    pid_t child = -1;
    std::string url;
};

// A failed command gives a null value and unreadable output a discarded one; neither is an object,
// so callers need only test is_object.
Json Printed(const std::string& command) {
    int status = -1;
    const std::string text = Capture("timeout 60 " + command + " 2>/dev/null", status);
    return status == 0 ? Json::parse(text, nullptr, false) : Json();
}

// Returns the status of the whole shell line. Every run appends to one game.log in the working
// folder, so the output of earlier runs stays readable.
int Play(const Backend& backend, const std::string& data, const std::string& script, const std::string& workingDir) {
    int status = -1;
    Capture("cd " + Quoted(workingDir) + " && timeout 240 " + Quoted(ST_GAME_EXECUTABLE) + " --headless --backend " +
                Quoted(backend.Url()) + " --data-dir " + Quoted(data) + " --input " + Quoted(script) + " >>" +
                Quoted(workingDir + "/game.log") + " 2>&1",
            status);
    return status;
}

// Wraps the message under "adminMessage" for the tool's control command. An empty result stands
// for a failed command as well as for an answer without an id.
std::string Post(const Backend& backend, const Json& message) {
    const Json answer = Printed(Quoted(ST_BACKEND_TOOL) + " control " + Quoted(backend.Url()) + " " +
                                Quoted(Json{{"adminMessage", message}}.dump()));
    return answer.is_object() ? answer.value("messageId", std::string()) : std::string();
}

int SpaceCash(const std::string& data) {
    const Json state = Printed(Quoted(ST_DB_TOOL) + " show " + Quoted(data));
    return state.is_object() ? state["inventory"]["currencies"]["spaceCash"].get<int>() : -1;
}

TEST(OperatorMessages, OnlyTheOperatorsMessageShowsAnIconAndItPaysOnce) {
    ScratchFolder scratch;
    const std::string state = scratch.File("backend");
    const std::string data = scratch.File("data");
    const Backend backend(state, scratch.File("serve.log"));
    ASSERT_FALSE(backend.Url().empty());
    ASSERT_TRUE(SeedPlayerPastTheTutorials(data));
    const std::string idle = scratch.File("idle.script");
    std::ofstream(idle) << "wait 300\n";
    // This idle run comes first because the messages need a receiver: the userId read next is in
    // the save only after the game has met the backend.
    ASSERT_EQ(Play(backend, data, idle, scratch.Path().string()), 0);
    const Json registered = Printed(Quoted(ST_DB_TOOL) + " show " + Quoted(data));
    ASSERT_TRUE(registered.is_object());
    const std::string userId = registered["userId"].get<std::string>();
    const int before = SpaceCash(data);

    const Json gift = {{"command", "giveCurrency"}, {"currency", "SpaceCash"}, {"amount", 25}};
    // Without a "sender" this is the operator's message. The braces around the gift make a list of
    // one command.
    const std::string fromOperator = Post(backend, {{"receiver", userId}, {"text", "A gift from the crew"}, {"commands", {gift}}});
    // Same receiver and same kind of command, but with a sender. The amount differs so that a
    // wrong payout shows in the balance: 525 more instead of 25 if both were paid.
    const std::string fromPlayer = Post(backend, {{"receiver", userId}, {"sender", userId}, {"text", "Free cash"},
                                                  {"commands", {{{"command", "giveCurrency"}, {"currency", "SpaceCash"}, {"amount", 500}}}}});
    ASSERT_FALSE(fromOperator.empty());
    ASSERT_FALSE(fromPlayer.empty());

    std::ifstream journey(std::filesystem::path(ST_JOURNEYS_DIR) / "operator_message.txt");
    std::stringstream text;
    text << journey.rdbuf();
    std::string script = text.str();
    // The id is known only after posting, so the journey carries a placeholder. Only its first
    // occurrence is filled, and replace throws if the journey has none.
    script.replace(script.find("##OPERATOR_MESSAGE##"), std::string("##OPERATOR_MESSAGE##").size(), fromOperator);
    const std::string opened = scratch.File("opened.script");
    std::ofstream(opened) << script;
    ASSERT_EQ(Play(backend, data, opened, scratch.Path().string()), 0);
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "operator_message_icon.png"));
    EXPECT_EQ(SpaceCash(data), before + 25);

    // The player's message has no icon to tap; the operator's is gone.
    for (const std::string& id : {fromPlayer, fromOperator}) {
        const std::string tap = scratch.File("tap.script");
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the game starts.
        std::ofstream(tap) << "wait 300\ntap message_" << id << "\n";
        // Exactly 1 is expected, not just any failure: a run cut off by timeout would give 124 and
        // must not pass for a missing icon.
        EXPECT_EQ(Play(backend, data, tap, scratch.Path().string()), 1) << id;
    }
    EXPECT_EQ(SpaceCash(data), before + 25);
}

}  // namespace
