/*
 * Runs the built tool as a real child process and checks its exit codes, its output and what it
 * leaves in the state folder. Commands that end by themselves go through RunTool, which waits for
 * them; `serve` goes through ServeProcess, which takes the address from the child's first line so
 * that clients and control commands can reach it. The first test keeps one server up for a whole
 * session and ends it before `show` reads the folder.
 */
#include "backend_tool.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "backend_test_support.h"
#include "record_chain.h"
#include "support/scratch_folder.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/transaction_catalogue.h"

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The command passes through a shell. Single quotes keep the double quotes of JSON arguments
// intact, so an argument must hold no single quote itself. Reading from /dev/null gives a command
// end-of-file instead of a wait, and exitCode stays -1 unless the shell exited normally.
ToolRun RunTool(const std::vector<std::string>& args) {
    ScratchFolder capture;
    std::string command = ST_BACKEND_TOOL_PATH;
    for (const auto& arg : args) command += " '" + arg + "'";
    command += " > '" + capture.File("out") + "' 2> '" + capture.File("err") + "' < /dev/null";
    const int status = std::system(command.c_str());
    ToolRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(capture.File("out"));
    run.out.assign(std::istreambuf_iterator<char>(out), {});
    std::ifstream err(capture.File("err"));
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// Covers the folder's direct entries, byte for byte. Two equal snapshots mean that no file there
// was added, removed or altered, while a mere change of timestamp goes unseen.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// `spacetowers-backend serve` as a child process; killed when the test leaves early.
class ServeProcess {
public:
    explicit ServeProcess(const std::filesystem::path& stateDir) {
        int output[2];
        if (::pipe(output) != 0) return;
        pid = ::fork();
        // The child's output goes into the pipe and its errors are discarded. execl returns only
        // on failure; _exit(127) then ends the child without running the test program's exit
        // handlers.
        if (pid == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDERR_FILENO);
            ::close(output[0]);
            const std::string dir = stateDir.string();
            ::execl(ST_BACKEND_TOOL_PATH, ST_BACKEND_TOOL_PATH, "serve", "--state-dir", dir.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(output[1]);
        // The address is the first line; nothing else is waited for. The pipe stays open while the
        // server runs: closed, the server's next line of output would end it by SIGPIPE.
        outputFd = output[0];
        // The 10 seconds apply to each byte, not to the line. On a timeout or end of output
        // firstLine keeps what has come so far, so a child that fails to start leaves it empty.
        pollfd ready{outputFd, POLLIN, 0};
        char c = 0;
        while (::poll(&ready, 1, 10'000) == 1 && ::read(outputFd, &c, 1) == 1 && c != '\n') firstLine += c;
    }

    ~ServeProcess() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (outputFd >= 0) ::close(outputFd);
    }

    const std::string& FirstLine() const { return firstLine; }
    std::uint16_t Port() const {
        const auto colon = firstLine.rfind(':');
        return colon == std::string::npos ? 0 : static_cast<std::uint16_t>(std::stoi(firstLine.substr(colon + 1)));
    }

    // The exit status after SIGTERM; -1 when the process did not end within 10 seconds.
    int Terminate() {
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 1000; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                // The child is reaped; clearing pid keeps the destructor from signalling a number
                // that may by now belong to another process.
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // pid keeps its value here, so the destructor still kills and reaps the child.
        return -1;
    }

private:
    pid_t pid = -1;
    int outputFd = -1;
    std::string firstLine;
};

TEST(SpacetowersBackend, ServePrintsItsAddressTakesControlCommandsAndStopsOnSigterm) {
    InstallTransactionCatalogue();
    ScratchFolder state;
    ServeProcess serve(state.Path());
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    ASSERT_EQ(serve.FirstLine().rfind("ws://127.0.0.1:", 0), 0u) << serve.FirstLine();

    LoopbackClient client(serve.Port());
    ASSERT_TRUE(client.Connected());
    const LoggedInPlayer player = RegisterAndLogIn(client);
    ASSERT_FALSE(player.token.empty());
    RecordChain chain;
    // Registration and login used datagram ids 1 and 2. The single record becomes transaction 1,
    // the number expected from `show` below.
    const std::string upload = RequestText(
        "gameDB", "applyTransactions", 3,
        {{"transactions", UploadPayload({chain.Add(std::make_unique<ClaimTowerTransaction>(std::string("t")))})}},
        player.token);
    EXPECT_EQ(client.Call(upload)["subType"], "lastTransactionId");

    // The first server still has the folder, so the second must give up by itself with an error;
    // RunTool sets no time limit on it.
    const ToolRun second = RunTool({"serve", "--state-dir", state.Path().string()});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.err.find("another server"), std::string::npos) << second.err;

    // The push arrives on the connection that is already open, so the message is read without a
    // request before it.
    const ToolRun pushed =
        RunTool({"control", serve.FirstLine(), R"({"push": {"datagramId": -1, "type": "userMessages", "subType": "newMessage"}})"});
    EXPECT_EQ(pushed.exitCode, 0) << pushed.err;
    EXPECT_EQ(Json::parse(client.Receive().text)["subType"], "newMessage");

    // An unknown action is refused with exit code 1, and the valid rule after it is still
    // accepted.
    EXPECT_EQ(RunTool({"control", serve.FirstLine(), R"({"rules": [{"pair": "ping", "action": "explode"}]})"}).exitCode, 1);
    EXPECT_EQ(RunTool({"control", serve.FirstLine(), R"({"rules": [{"pair": "ping", "action": "drop"}]})"}).exitCode, 0);
    client.Send(RequestText("ping", "", 4));
    // Silence is the expected result, so this wait always runs its full 300 ms; the short limit
    // keeps the test quick. A timed-out read leaves the client unusable, hence its place as the
    // client's last step.
    EXPECT_EQ(client.Receive(std::chrono::milliseconds(300)).outcome, LoopbackClient::Outcome::TimedOut);

    EXPECT_EQ(serve.Terminate(), 0);

    // Taken after the server has ended, so a difference found later could come only from `show`,
    // which must leave the folder as it was.
    const auto before = Snapshot(state.Path());
    const ToolRun shown = RunTool({"show", "--state-dir", state.Path().string()});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const Json users = Json::parse(shown.out)["users"];
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]["userId"], player.userId);
    EXPECT_EQ(users[0]["transactionId"], 1);
    EXPECT_EQ(users[0]["towers"]["towers"][0]["towerId"], "t");
    EXPECT_EQ(Snapshot(state.Path()), before);
    // Searches the user's whole dump, so the password is caught under any key.
    EXPECT_EQ(users[0].dump().find(player.password), std::string::npos);
}

// Exit code 2 stands for a command line or rule file that is refused, as against 1 for the
// failures in the test above. The rows include a port beyond 65535, an option without its value, a
// certificate without a key, a zero lifetime and an option that belongs to another command.
TEST(SpacetowersBackend, BadArgumentsExitWith2) {
    const std::vector<std::vector<std::string>> rows = {
        {},
        {"frobnicate"},
        {"serve", "--port", "70000"},
        {"serve", "--port"},
        {"serve", "--tls-cert", "cert.pem"},
        {"serve", "--token-lifetime", "0"},
        {"show", "--port", "1"},
    };
    for (const auto& row : rows) {
        const ToolRun run = RunTool(row);
        EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(row);
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
    ScratchFolder faults;
    // A rule with a pair but no action: the faults file is checked as part of the arguments, so
    // this gives 2, while a bad rule sent through `control` gives 1.
    std::ofstream(faults.File("faults.json")) << R"([{"pair": "ping"}])";
    EXPECT_EQ(RunTool({"serve", "--state-dir", faults.File("state"), "--faults", faults.File("faults.json")}).exitCode, 2);
}

}  // namespace
