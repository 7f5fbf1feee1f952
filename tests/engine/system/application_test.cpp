/*
 * Checks where the application keeps its data, which URLs it opens, and that seeded random draws
 * repeat. EnvScope changes environment variables for the length of a block. SetApp and SetFiles
 * replace objects shared by the whole process, so the test that uses them passes nullptr to both
 * at its end.
 */
#include "engine/system/application.h"

#include "engine/files/file_system.h"
#include "engine/system/random.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

// Sets or clears an environment variable for one test.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, since the pointer from getenv may not
        // survive the change.
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvScope() {
        // An empty previous_ means the variable was not set at all, which differs from being set
        // to an empty string.
        if (previous_) setenv(name_, previous_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the scope, as a string literal does.
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(ApplicationTest, TheDefaultDataFolderFollowsTheXdgRules) {
    {
        EnvScope data("XDG_DATA_HOME", "/data/home");
        EnvScope home("HOME", "/home/player");
        EXPECT_EQ(DefaultDataFolder(), std::filesystem::path("/data/home/SpaceTowers"));
    }
    {
        EnvScope data("XDG_DATA_HOME", "relative/is/ignored");
        EnvScope home("HOME", "/home/player");
        EXPECT_EQ(DefaultDataFolder(), std::filesystem::path("/home/player/.local/share/SpaceTowers"));
    }
    {
        // Null removes the variable, so the real environment of the test run cannot supply a
        // folder.
        EnvScope data("XDG_DATA_HOME", nullptr);
        EnvScope home("HOME", nullptr);
        EXPECT_EQ(DefaultDataFolder(), std::nullopt);
    }
}

TEST(ApplicationTest, TheDesktopAppCreatesItsDataFolderAndRefusesOptionLikeUrls) {
    ScratchFolder scratch;
    DesktopApplication app(scratch.Path() / "deep" / "SpaceTowers");
    EXPECT_TRUE(app.Ready());
    EXPECT_TRUE(std::filesystem::is_directory(scratch.Path() / "deep" / "SpaceTowers"));
    EXPECT_EQ(app.Facts().productName, "SpaceTowers");
    EXPECT_EQ(app.Facts().platform, "Linux");
    EXPECT_FALSE(app.Facts().version.empty());

    EXPECT_FALSE(app.OpenUrl(""));
    EXPECT_FALSE(app.OpenUrl("--help"));
}

TEST(ApplicationTest, TheDefaultFilesLiveInTheInstalledAppsDataFolder) {
    ScratchFolder scratch;
    auto app = std::make_shared<RecordingApplication>(scratch.Path());
    SetApp(app);
    // Drops any file system set earlier, so Files() uses the default one in this app's folder.
    SetFiles(nullptr);

    EXPECT_TRUE(Files().WriteOver("lang.dat", AsBytes("\x01")));
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "lang.dat"));

    EXPECT_TRUE(App().OpenUrl("mailto:support@example.com?subject=Space%20Towers"));
    EXPECT_EQ(app->OpenedUrls(), (std::vector<std::string>{"mailto:support@example.com?subject=Space%20Towers"}));
    EXPECT_FALSE(App().QuitRequested());
    App().RequestQuit();
    EXPECT_TRUE(App().QuitRequested());

    SetFiles(nullptr);
    SetApp(nullptr);
}

TEST(RandomTest, TheSameSeedGivesTheSameDrawsWithinTheirRanges) {
    SeededRandom first(42);
    SeededRandom second(42);
    bool sawLowest = false;
    bool sawHighest = false;
    for (int i = 0; i < 1000; ++i) {
        const int a = first.NextInt(3, 7);
        // Both generators must make the same calls in the same order; one extra draw would shift
        // all later values.
        ASSERT_EQ(a, second.NextInt(3, 7));
        ASSERT_GE(a, 3);
        ASSERT_LT(a, 7);
        sawLowest |= a == 3;
        // The upper bound is exclusive: 3 to 7 yields 3, 4, 5 or 6.
        sawHighest |= a == 6;
        const float f = first.NextFloat();
        ASSERT_EQ(f, second.NextFloat());
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_TRUE(sawLowest && sawHighest);
    // An empty range returns its lower bound.
    EXPECT_EQ(first.NextInt(5, 5), 5);
    EXPECT_NE(SeededRandom(1).NextFloat(), SeededRandom(2).NextFloat());
}

}  // namespace
}  // namespace engine
