/*
 * Turns the command line into an AppOptions in one pass from left to right, then checks the flags
 * that depend on each other. A flag that takes a value consumes the next argument, whatever that
 * argument looks like. The first mistake ends the pass with a sentence in `error` and an empty
 * result, so a caller gets either a complete set of options or none. Values are checked for form
 * only: no file, folder or address is opened here.
 */
#include "app_options.h"

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <string_view>

// One string made of adjacent literals. The parser below does not read it, so a new flag has to be
// added in both places.
const char* const UsageText =
    "usage: spacetowers [--headless] [--data-dir DIR] [--frames N | --input FILE] [--screenshot FILE] [--backend URL]\n"
    "                   [--backend-ca FILE] [--previous-backend URL] [--device-dir DIR] [--launch-notification NAME]\n"
    "                   [--random-seed N] [--store-dir DIR] [--store-outcomes A,B,...] [--help]\n"
    "  --headless         draw offscreen instead of opening a window\n"
    "  --data-dir DIR     keep the game's files in DIR\n"
    "  --frames N         run N frames, then quit\n"
    "  --input FILE       play the input script FILE on a manual clock, then quit\n"
    "  --screenshot FILE  write a PNG of the last frame to FILE\n"
    "  --backend URL      sync with the backend at URL (ws://HOST:PORT or wss://...)\n"
    "  --backend-ca FILE  trust the certificate authorities in the PEM file FILE for wss://\n"
    "  --previous-backend URL\n"
    "                     move a player of the previous backend at URL (http://HOST:PORT or https://...)\n"
    "  --device-dir DIR   keep the device services' files in DIR (default: the data folder + \"-device\")\n"
    "  --launch-notification NAME\n"
    "                     start as if the player had tapped the notification NAME (\"D1\", ...)\n"
    "  --random-seed N    draw every random number of the run from the seed N, so a script replays exactly\n"
    "  --store-dir DIR    keep the store's purchases in DIR (default: $XDG_STATE_HOME/SpaceTowers/store)\n"
    "  --store-outcomes A,B,...\n"
    "                     answer the coming purchases in turn instead of the store's dialog: success, cancel,\n"
    "                     failure, pending, deferred, owned, offline, offline-after-charge, unavailable\n"
    "  --help             show this text\n"
    "exit status: 0 done, 1 failed, 2 bad flags or script, 3 no display for a window\n";

std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error) {
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Each branch that takes a value tests this before it reads argv[++i], which keeps the
        // index below argc. A value flag in last place, such as a lone `--frames`, matches no
        // branch and reaches the final else as an incomplete flag.
        const bool hasValue = i + 1 < argc;
        if (flag == "--help") {
            // The pass goes on after --help, so `--help --bogus` still ends in an error and not in
            // the help text.
            options.help = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (flag == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
            // An argument can be present and still empty, as in `--screenshot ""`. hasValue is
            // true for it, so emptiness needs its own test.
            if (options.screenshot->empty()) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
        } else if (flag == "--device-dir" && hasValue) {
            options.deviceDir = argv[++i];
            if (options.deviceDir->empty()) {
                error = "--device-dir needs a folder";
                return std::nullopt;
            }
        } else if (flag == "--store-dir" && hasValue) {
            options.storeDir = argv[++i];
            if (options.storeDir->empty()) {
                error = "--store-dir needs a folder";
                return std::nullopt;
            }
        } else if (flag == "--store-outcomes" && hasValue) {
            const std::string_view list = argv[++i];
            // A repeated flag replaces the earlier list instead of adding to it, just as the last
            // value wins for the single-valued flags.
            options.storeOutcomes.clear();
            // The bound is <= so that the empty name after a trailing comma is looked up too and
            // not silently dropped. For "success,cancel", 14 characters long, the names start at 0
            // and 8; then start becomes 15 and the loop ends.
            for (std::size_t start = 0; start <= list.size();) {
                // Without another comma, find returns npos. Clamping it to the list's length makes
                // the last name run to the end and lets comma + 1 pass the bound; npos + 1 would
                // wrap to 0 and start the list over.
                const std::size_t comma = std::min(list.find(',', start), list.size());
                const std::string_view name = list.substr(start, comma - start);
                const std::optional<platform::StoreOutcome> outcome = platform::ParseStoreOutcome(name);
                if (!outcome) {
                    error = "--store-outcomes: unknown outcome \"" + std::string(name) + "\"";
                    return std::nullopt;
                }
                options.storeOutcomes.push_back(*outcome);
                start = comma + 1;
            }
        } else if (flag == "--launch-notification" && hasValue) {
            options.launchNotification = argv[++i];
            if (options.launchNotification->empty()) {
                error = "--launch-notification needs a notification name";
                return std::nullopt;
            }
        } else if (flag == "--input" && hasValue) {
            options.input = argv[++i];
        } else if (flag == "--backend" && hasValue) {
            const std::string_view url = argv[++i];
            if (!url.starts_with("ws://") && !url.starts_with("wss://")) {
                error = "--backend needs a ws:// or wss:// address, not \"" + std::string(url) + "\"";
                return std::nullopt;
            }
            options.backend = std::string(url);
        } else if (flag == "--previous-backend" && hasValue) {
            const std::string_view url = argv[++i];
            if (!url.starts_with("http://") && !url.starts_with("https://")) {
                error = "--previous-backend needs an http:// or https:// address, not \"" + std::string(url) + "\"";
                return std::nullopt;
            }
            options.previousBackend = std::string(url);
        } else if (flag == "--backend-ca" && hasValue) {
            options.backendCa = argv[++i];
            if (options.backendCa->empty()) {
                error = "--backend-ca needs a file name";
                return std::nullopt;
            }
        } else if (flag == "--frames" && hasValue) {
            const char* text = argv[++i];
            char* end = nullptr;
            // strtoll sets errno on a range error but does not clear it on success, so an ERANGE
            // left by an earlier call would make a good number look out of range.
            errno = 0;
            const long long frames = std::strtoll(text, &end, 10);
            // The tests refuse, in order, text without digits, trailing characters as in "10x",
            // values beyond the range of long long, and negatives. `--frames -5` ends here as
            // well, because -5 is taken as the value and not as a flag. Zero is accepted.
            if (end == text || *end != '\0' || errno == ERANGE || frames < 0) {
                error = std::string("--frames needs a whole number of 0 or more, not \"") + text + "\"";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (flag == "--random-seed" && hasValue) {
            const char* text = argv[++i];
            char* end = nullptr;
            errno = 0;
            const unsigned long long seed = std::strtoull(text, &end, 10);
            // strtoull takes a minus sign and wraps; a seed is a plain whole number.
            if (end == text || *end != '\0' || errno == ERANGE || *text == '-' || *text == '+') {
                error = std::string("--random-seed needs a whole number of 0 or more, not \"") + text + "\"";
                return std::nullopt;
            }
            // The optional tells a given seed of 0 from no seed at all.
            options.randomSeed = seed;
        } else {
            error = "unknown or incomplete flag: " + std::string(flag);
            return std::nullopt;
        }
    }
    // Flags that depend on each other are checked after the loop, so their order on the command
    // line does not matter: --backend-ca may come before --backend.
    if (options.backendCa && !options.backend) {
        error = "--backend-ca is only used with --backend";
        return std::nullopt;
    }
    // Both options are tested for presence and not for value, so `--frames 0` clashes with --input
    // as well.
    if (options.input && options.frames) {
        error = "--input cannot be combined with --frames";
        return std::nullopt;
    }
    return options;
}
