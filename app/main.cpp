// Starts the engine, runs the first scene and exits cleanly when asked to quit, when the given
// number of frames has run, or on SIGINT/SIGTERM.
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/system/application.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr const char* Usage =
    "usage: spacetowers [--headless] [--data-dir DIR] [--frames N] [--help]\n"
    "  --headless      run without a window\n"
    "  --data-dir DIR  keep the game's files in DIR\n"
    "  --frames N      run N frames, then quit\n"
    "  --help          show this text\n";

constexpr const char* FirstScene = "start";

volatile std::sig_atomic_t stopSignalled = 0;

void OnStopSignal(int) { stopSignalled = 1; }

struct Options {
    bool headless = false;
    std::optional<std::string> dataDir;
    std::optional<long long> frames;
    bool help = false;
};

// Null with a message on standard error when the flags are not understood.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--help") {
            options.help = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (flag == "--frames" && hasValue) {
            char* end = nullptr;
            const long long frames = std::strtoll(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || frames < 0) {
                std::fprintf(stderr, "--frames needs a whole number of 0 or more, not \"%s\"\n", argv[i]);
                return std::nullopt;
            }
            options.frames = frames;
        } else {
            std::fprintf(stderr, "unknown or incomplete flag: %s\n%s", flag.c_str(), Usage);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) return 2;
    if (options->help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (options->dataDir) {
        auto app = std::make_shared<engine::DesktopApplication>(*options->dataDir);
        if (!app->Ready()) {
            std::fprintf(stderr, "cannot use the data folder %s\n", options->dataDir->c_str());
            return 1;
        }
        engine::SetApp(std::move(app));
    }
    // There is no window yet, so --headless and a windowed run behave alike for now.
    (void)options->headless;

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    int exitCode = 0;
    {
        engine::Engine engine;
        engine.Scenes().Register(FirstScene, [](engine::World&) {});
        if (!engine.Scenes().LoadScene(FirstScene)) exitCode = 1;
        if (exitCode == 0) {
            engine::FrameLoop loop(engine, [](engine::Engine&) { return stopSignalled == 0; });
            loop.Run(options->frames);
        }
        engine.Shutdown();
    }
    return exitCode;
}
