// Every way a run ends first pauses the game, as a phone does before it ends an app: the session
// end is in the journal however the run was stopped.

#include "stored_consent.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// The record classes of the journal, in order, as the state tool lists them.
std::vector<std::string> JournalClasses(const std::string& journal) {
    const std::string command = std::string("'") + ST_DB_TOOL + "' journal '" + journal + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> classes;
    if (!pipe) return classes;
    char line[8192];
    while (std::fgets(line, sizeof line, pipe.get())) {
        const std::string text(line);
        const std::string key = "\"class\": \"";
        const std::size_t at = text.find(key);
        if (at == std::string::npos) continue;
        const std::size_t start = at + key.size();
        classes.push_back(text.substr(start, text.find('"', start) - start));
    }
    return classes;
}

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    for (const std::string& entry : list) {
        if (entry == item) return true;
    }
    return false;
}

// Starts the game headless over `dataDir` without a frame limit; its output goes nowhere.
pid_t StartGame(const std::string& dataDir) {
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(ST_GAME_EXECUTABLE, ST_GAME_EXECUTABLE, "--headless", "--data-dir", dataDir.c_str(), nullptr);
        _exit(127);
    }
    return child;
}

TEST(PauseOnQuit, ReachingTheFrameCountEndsTheSessionFirst) {
    ScratchFolder scratch;
    const std::string data = scratch.File("data");
    StoreAcceptedConsent(data);
    const std::string command = std::string("'") + ST_GAME_EXECUTABLE + "' --headless --frames 150 --data-dir '" + data +
                                "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::vector<std::string> classes = JournalClasses(data + "/v2_transactions.dat");
    ASSERT_GE(classes.size(), 4u);
    EXPECT_EQ(classes[0], "InitGameTransaction_v3");
    EXPECT_EQ(classes[1], "ZorvekIdTransaction");
    EXPECT_EQ(classes[2], "SessionStartTransaction_v2");
    EXPECT_TRUE(Contains(classes, "SessionEndTransaction_v2"));
}

TEST(PauseOnQuit, StopSignalsEndTheSessionFirstAndExitCleanly) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        ScratchFolder scratch;
        const std::string data = scratch.File("data");
        StoreAcceptedConsent(data);
        const std::string journal = data + "/v2_transactions.dat";
        const pid_t game = StartGame(data);
        ASSERT_GT(game, 0);
        // Real time: wait (at most 20 s) until the session has started.
        bool started = false;
        for (int tries = 0; tries < 200 && !started; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            started = Contains(JournalClasses(journal), "SessionStartTransaction_v2");
        }
        kill(game, signal);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(started);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(Contains(JournalClasses(journal), "SessionEndTransaction_v2"));
    }
}

}  // namespace
