// Starts the engine with the game's scenes on a window (or offscreen with --headless), runs the
// first scene and exits cleanly when asked to quit, when the window is closed, when the given
// number of frames has run, or on SIGINT/SIGTERM; each of these first pauses the app. Minimising
// the window pauses it too, and restoring resumes it.
#include "app_options.h"
#include "game_display.h"
#include "game_services.h"
#include "input_script.h"
#include "input_script_runner.h"
#include "scenes.h"
#include "shop_setup.h"
#include "upload_on_exit.h"

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_output.h"
#include "engine/core/engine.h"
#include "engine/core/frame_loop.h"
#include "engine/core/frame_stepper.h"
#include "engine/system/application.h"
#include "engine/system/random.h"
#include "engine/ui/ui_event_system.h"
#include "platform/device_folder.h"
#include "services/store/local_store_dialog.h"
#include "platform/url_opener.h"
#include "backend/kestrel_v2_socket_service.h"
#include "transactions/build_hash.h"
#include "ui/tower/tower_templates.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <memory>
#include <optional>
#include <string>

namespace {

volatile std::sig_atomic_t stopSignalled = 0;

// How long a run with a backend may stay after its last frame for the journal's acknowledgement.
constexpr double UploadOnExitSeconds = 10;

void OnStopSignal(int) { stopSignalled = 1; }

// The game's two sound groups and the mixer parameters the settings switch between 0 dB (on) and
// -144 dB (off). Without a sound device the output falls back to silence; the game starts anyway.
void StartGameAudio() {
    engine::StartAudio();
    engine::Mixer().AddGroup("Music", "Music_Volume");
    engine::Mixer().AddGroup("SFX", "SFX_Volume");
}

// The ships' flight times for the income rules, for as long as the engine's templates live.
class InstalledFlightTimes {
public:
    explicit InstalledFlightTimes(engine::TemplateRegistry& templates) : times(templates) { IShipFlightTimes::SetInstance(&times); }
    ~InstalledFlightTimes() {
        if (IShipFlightTimes::Instance() == &times) IShipFlightTimes::SetInstance(nullptr);
    }
    InstalledFlightTimes(const InstalledFlightTimes&) = delete;
    InstalledFlightTimes& operator=(const InstalledFlightTimes&) = delete;

private:
    ShipTemplateFlightTimes times;
};

// The real time, where a script's manual clock starts.
engine::DateTime RealUtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return engine::DateTime::Utc(engine::UnixEpochTicks + std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 10);
}

int Run(const AppOptions& options, const std::optional<std::vector<ScriptCommand>>& script) {
    InstallGameServices();
    InstallDeviceServices(options.launchNotification);
    if (options.backend) InstallBackendServices(*options.backend, options.backendCa);
    if (options.previousBackend) InstallPreviousBackend(*options.previousBackend, options.backendCa);
    StartGameAudio();
    engine::Engine engine;
    engine::UiEventSystem uiEvents(engine);
    InstallDeviceStandIns(engine.GetWorld());
    InstallStore(options.storeDir ? std::filesystem::path(*options.storeDir) : DefaultStoreFolder(), options.storeOutcomes);
    LocalStoreDialog::Attach(engine.GetWorld(), *InstalledStore());
    RegisterGameScenes(engine.Scenes());
    RegisterTowerTemplates(engine.Templates());
    const InstalledFlightTimes flightTimes(engine.Templates());
    InstallCheatTools(engine.GetWorld());
    // A script's frames move a manual clock; it is in place before the first scene reads the time.
    std::unique_ptr<engine::FrameStepper> stepper;
    if (script) stepper = std::make_unique<engine::FrameStepper>(engine, 1.0 / 60.0, RealUtcNow());
    // Its frames pass far faster than real time, so without a hold a loaded machine would see a
    // request time out on the manual clock while its reply is still on its way, and resend it.
    if (script && options.backend) {
        stepper->SetBeforeFrame([] { KestrelV2SocketService::Instance().WaitForDueNetwork(); });
    }

    std::string error;
    std::unique_ptr<GameDisplay> display = options.headless ? GameDisplay::OpenHeadless(engine, error)
                                                            : GameDisplay::OpenWindow(engine, error);
    if (!display) {
        if (options.headless) {
            std::fprintf(stderr, "spacetowers: cannot draw offscreen: %s\n", error.c_str());
            return ExitFailed;
        }
        std::fprintf(stderr,
                     "spacetowers: no display to open a window on (%s)\n"
                     "run with --headless to draw offscreen instead\n",
                     error.c_str());
        return ExitNoDisplay;
    }

    // Links go to the desktop only where a player sits at a window.
    platform::SetUrlOpener(options.headless ? platform::MakeRecordingUrlOpener() : platform::MakeDesktopUrlOpener());

    if (options.randomSeed) engine::SetRandom(std::make_shared<engine::SeededRandom>(*options.randomSeed));
    if (!engine.Scenes().LoadScene(FirstSceneName)) {
        std::fprintf(stderr, "spacetowers: cannot load the scene \"%s\"\n", FirstSceneName);
        engine.Shutdown();
        return ExitFailed;
    }
    const engine::FrameLoop::PlatformPump pump = [&display](engine::Engine&) {
        return stopSignalled == 0 && display->Pump();
    };
    int status = ExitOk;
    if (script) {
        status = RunInputScript(engine, *display, *stepper, *script, *options.input);
    } else {
        engine::FrameLoop loop(engine, pump);
        loop.Run(options.frames);
    }
    // A phone always pauses an app before it ends it, and the game records its session end and
    // the tower's leave on that pause; so every way out of the loop goes through it.
    engine.SetAppPaused(true);
    // A script's end uploads what it can as closing the window does.
    if (options.backend) {
        if (script) {
            FinishScriptUploadBeforeExit(engine, *stepper, pump, UploadOnExitSeconds);
        } else {
            FinishUploadBeforeExit(engine, pump, UploadOnExitSeconds);
        }
    }

    if (options.screenshot && !display->SaveScreenshot(*options.screenshot, error)) {
        std::fprintf(stderr, "spacetowers: no screenshot: %s\n", error.c_str());
        status = ExitFailed;
    }
    engine.Shutdown();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    InstallBuildHash("spacetowers");
    std::string error;
    const std::optional<AppOptions> options = ParseAppOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "spacetowers: %s\n%s", error.c_str(), UsageText);
        return ExitBadFlags;
    }
    if (options->help) {
        std::fputs(UsageText, stdout);
        return ExitOk;
    }
    if (options->dataDir) {
        auto app = std::make_shared<engine::DesktopApplication>(*options->dataDir);
        if (!app->Ready()) {
            std::fprintf(stderr, "spacetowers: cannot use the data folder %s\n", options->dataDir->c_str());
            return ExitFailed;
        }
        engine::SetApp(std::move(app));
    }
    platform::SetDevice(std::make_shared<platform::DeviceFolder>(
        options->deviceDir ? std::filesystem::path(*options->deviceDir)
                           : platform::DefaultDeviceFolder(engine::App().DataFolder())));

    // A malformed script is refused before anything runs.
    std::optional<std::vector<ScriptCommand>> script;
    if (options->input) {
        std::ifstream file(*options->input, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "spacetowers: %s:0: cannot read the input script\n", options->input->c_str());
            return ExitBadFlags;
        }
        std::ostringstream text;
        text << file.rdbuf();
        script = ParseInputScript(text.str(), *options->input, error);
        if (!script) {
            std::fprintf(stderr, "spacetowers: %s\n", error.c_str());
            return ExitBadFlags;
        }
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    return Run(*options, script);
}
