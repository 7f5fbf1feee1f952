// Runs the built game the way a player or a script would and checks what it leaves behind: its
// exit status, its message, and the picture of its last frame.

#include "support/scratch_folder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

struct RunResult {
    int status = -1;
    std::string errorOutput;
};

// Runs the game with `arguments` under `environment` (shell assignments put in front), with its
// data folder in `scratch`.
RunResult RunGame(const ScratchFolder& scratch, const std::string& arguments, const std::string& environment = "") {
    const std::string errFile = scratch.File("stderr.txt");
    const std::string command = "env " + environment + " '" + ST_GAME_EXECUTABLE + "' --data-dir '" +
                                scratch.File("data") + "' " + arguments + " >/dev/null 2>'" + errFile + "'";
    RunResult result;
    const int raw = std::system(command.c_str());
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    result.errorOutput = text.str();
    return result;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The picture in 32-bit RGBA, or null when the file is not a readable image.
SurfacePtr LoadRgba(const std::string& path) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::uint32_t PixelAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

TEST(HeadlessRun, WritesAPictureOfTheFirstScreenAtPhoneSize) {
    ScratchFolder scratch;
    const std::string picture = scratch.File("shot.png");
    const RunResult run = RunGame(scratch, "--headless --frames 5 --screenshot '" + picture + "'");
    ASSERT_EQ(run.status, 0) << run.errorOutput;

    const SurfacePtr image = LoadRgba(picture);
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 540);
    EXPECT_EQ(image->h, 960);

    // The start screen is more than its background: count pixels of another colour than the
    // one at the top-left corner, and look for the title's light text in the upper third.
    const std::uint32_t corner = PixelAt(*image, 0, 0);
    int differing = 0;
    int bright = 0;
    for (int y = 0; y < image->h; ++y) {
        for (int x = 0; x < image->w; ++x) {
            const std::uint32_t pixel = PixelAt(*image, x, y);
            if (pixel != corner) ++differing;
            const auto* channels = reinterpret_cast<const std::uint8_t*>(&pixel);
            if (y < image->h / 3 && channels[0] > 200 && channels[1] > 200 && channels[2] > 200) ++bright;
        }
    }
    EXPECT_GT(differing, image->w * image->h / 10);
    EXPECT_GT(bright, 500) << "no title text in the upper third";
}

TEST(HeadlessRun, ExitStatusSaysWhatWentWrong) {
    struct Case {
        const char* what;
        std::string arguments;
        std::string environment;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"a window without a display", "--frames 1", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", 3,
         "no display"},
        {"a window on a display driver that finds none", "--frames 1",
         "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", 3, "no display"},
        {"an unknown flag", "--fly", "", 2, "unknown or incomplete flag: --fly"},
        {"a count of frames that is no number", "--frames ten", "", 2, "--frames needs a whole number"},
        {"a random seed that is no number", "--headless --random-seed x7", "", 2, "--random-seed needs a whole number"},
        {"a negative random seed", "--headless --random-seed -7", "", 2, "--random-seed needs a whole number"},
        {"a screenshot without a file", "--headless --screenshot", "", 2, "unknown or incomplete flag"},
        {"a backend that is no WebSocket address", "--headless --frames 1 --backend http://127.0.0.1:9", "", 2,
         "--backend needs a ws:// or wss:// address"},
        {"a screenshot into a missing folder", "--headless --frames 1 --screenshot /nonexistent/dir/x.png", "",
         1, "no screenshot"},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        const RunResult run = RunGame(scratch, c.arguments, c.environment);
        EXPECT_EQ(run.status, c.status) << c.what << "\n" << run.errorOutput;
        EXPECT_NE(run.errorOutput.find(c.message), std::string::npos) << c.what << "\n" << run.errorOutput;
    }
}

}  // namespace
