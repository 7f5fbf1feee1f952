/*
 * Turns the command line into one command, runs it and returns its exit status; results go to
 * `out` and complaints to `err`. serve and show share one flag parser, while the other commands
 * are matched by their exact argument count. Serve and ShowBackendState first install a
 * StateFolderEnvironment, because the code behind the player images reaches its files through
 * process-wide objects. That environment has to exist before anything loads an image and must
 * outlive whatever uses one.
 */
#include "backend_tool.h"
#include "seed_command.h"

#include <charconv>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "account_store.h"
#include "backend_server.h"
#include "backend_service.h"
#include "control_client.h"
#include "inbox_store.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/system/application.h"
#include "partitions_json.h"
#include "previous_player.h"
#include "platform/credential_store.h"
#include "state_files.h"
#include "statedb/transaction_manager.h"
#include "user_image.h"
#include "user_reports.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;
constexpr int ExitUsage = 2;

constexpr const char* Usage =
    "usage: spacetowers-backend serve [--state-dir DIR] [--port N] [--tls-cert F --tls-key F] [--faults FILE] "
    "[--token-lifetime S] [--store-dir DIR]\n"
    "       spacetowers-backend show [--state-dir DIR]\n"
    "       spacetowers-backend seed --state-dir DIR FILE\n"
    "       spacetowers-backend control URL JSON\n"
    "       spacetowers-backend make-previous-player --state-dir DIR DATA";

// show is parsed into this struct too, but can set only `stateDir`.
struct ServeOptions {
    std::filesystem::path stateDir = "backend-state";
    std::uint16_t port = 0;
    std::optional<std::filesystem::path> tlsCert;
    std::optional<std::filesystem::path> tlsKey;
    std::optional<std::filesystem::path> faults;
    std::int64_t tokenLifetime = 3600;
    std::optional<std::filesystem::path> storeDir;
};

// Accepts the text only if the whole of it is a number within the limits, and leaves `value` alone
// otherwise. For a port, "80x" fails because from_chars stops before the end, "70000" because it
// does not fit 16 bits, and "+80" because from_chars takes no plus sign.
template <class Number>
bool ParseNumber(const std::string& text, Number& value, Number minimum, Number maximum) {
    Number parsed{};
    const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (code != std::errc() || end != text.data() + text.size() || parsed < minimum || parsed > maximum) return false;
    value = parsed;
    return true;
}

// Nullopt, with `error` saying why, for a flag that is unknown, repeated without a value or out
// of range.
std::optional<ServeOptions> ParseOptions(const std::vector<std::string>& args, bool serve, std::string& error) {
    ServeOptions options;
    // args[0] is the command, and flags and values follow in pairs. A flag given twice keeps its
    // last value; one meant for serve alone is unknown under show.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[i + 1];
        if (flag == "--state-dir") {
            options.stateDir = value;
        } else if (serve && flag == "--port") {
            if (!ParseNumber<std::uint16_t>(value, options.port, 0, 65535)) {
                error = "--port takes a number from 0 to 65535";
                return std::nullopt;
            }
        } else if (serve && flag == "--tls-cert") {
            options.tlsCert = value;
        } else if (serve && flag == "--tls-key") {
            options.tlsKey = value;
        } else if (serve && flag == "--faults") {
            options.faults = value;
        } else if (serve && flag == "--store-dir") {
            options.storeDir = value;
        } else if (serve && flag == "--token-lifetime") {
            // The upper limit is ten years of 365 days, 315360000 seconds.
            if (!ParseNumber<std::int64_t>(value, options.tokenLifetime, 1, 10LL * 365 * 24 * 3600)) {
                error = "--token-lifetime takes a number of seconds from 1 on";
                return std::nullopt;
            }
        } else {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
    }
    if (options.tlsCert.has_value() != options.tlsKey.has_value()) {
        error = "--tls-cert and --tls-key go together";
        return std::nullopt;
    }
    return options;
}

int Serve(const ServeOptions& options, std::ostream& out, std::ostream& err) {
    FaultRules faults;
    if (options.faults) {
        const auto text = state_files::ReadAll(*options.faults);
        // Text that is not JSON gives a discarded value instead of an exception, and the verdict
        // is left to faults.Add. This runs before the state folder is made, so a refused rule file
        // leaves no folder behind.
        const Json rules = text ? Json::parse(*text, nullptr, false) : Json();
        std::string error;
        if (!text || !faults.Add(rules, error)) {
            err << "spacetowers-backend: " << options.faults->string() << ": "
                << (text ? error : std::string("cannot be read")) << "\n";
            // A bad rule file counts as a bad argument, status 2; trouble with the folder or the
            // port gives 1.
            return ExitUsage;
        }
    }
    std::error_code code;
    // A failure here is not reported on the spot: Open then finds a folder it cannot use and says
    // so.
    std::filesystem::create_directories(options.stateDir, code);
    // Declared before the service and the server, so it is destroyed after them. The service needs
    // the file layer rooted at this folder for as long as it lives.
    StateFolderEnvironment environment(options.stateDir);
    std::string error;
    BackendService::Options serviceOptions;
    serviceOptions.tokenLifetimeSeconds = options.tokenLifetime;
    serviceOptions.storeDir = options.storeDir;
    auto service = BackendService::Open(options.stateDir, serviceOptions, error);
    if (!service) {
        err << "spacetowers-backend: " << error << "\n";
        return ExitFailed;
    }
    std::optional<TlsFiles> tls;
    // ParseOptions lets the certificate and the key through only as a pair, so `tlsKey` is set
    // whenever `tlsCert` is.
    if (options.tlsCert) tls = TlsFiles{*options.tlsCert, *options.tlsKey};
    BackendServer server(*service, std::move(faults), tls, options.port);
    if (!server.Listening()) {
        err << "spacetowers-backend: " << server.Error() << "\n";
        return ExitFailed;
    }
    // std::endl flushes each address, so a program reading this through a pipe has both before Run
    // blocks.
    out << server.Url() << std::endl;
    out << server.PreviousUrl() << std::endl;
    server.Run(/*stopOnSignal=*/true);
    return ExitDone;
}

}  // namespace

// Replaces the application, file layer and credential store of the whole process. Two environments
// must not overlap: the end of one would clear what the other still uses.
StateFolderEnvironment::StateFolderEnvironment(const std::filesystem::path& folder) {
    engine::SetApp(std::make_shared<engine::RecordingApplication>(folder));
    engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder));
    platform::SetCredentials(std::make_shared<platform::MemoryCredentialStore>());
    TransactionManager::ResetInstances();
}

StateFolderEnvironment::~StateFolderEnvironment() {
    // The instances are reset while the files and the application are still in place; the globals
    // are then cleared in the reverse of the order in which they were set.
    TransactionManager::ResetInstances();
    platform::SetCredentials(nullptr);
    engine::SetFiles(nullptr);
    engine::SetApp(nullptr);
}

// Builds the complete list before printing, so one unreadable image or report gives status 1 and
// no partial output. A missing folder is an error rather than an empty state.
int ShowBackendState(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    if (!std::filesystem::is_directory(folder)) {
        err << "spacetowers-backend: " << folder.string() << " is not a readable folder\n";
        return ExitFailed;
    }
    StateFolderEnvironment environment(folder);
    AccountStore accounts(folder);
    std::string error;
    if (!accounts.Load(error)) {
        err << "spacetowers-backend: " << error << "\n";
        return ExitFailed;
    }
    InboxStore inbox(folder);
    if (!inbox.Load(error)) {
        err << "spacetowers-backend: " << error << "\n";
        return ExitFailed;
    }
    Json users = Json::array();
    for (const UserAccount& account : accounts.Accounts()) {
        UserImage image(folder, account.userId);
        if (!image.Load()) {
            err << "spacetowers-backend: the image of " << account.userId << " cannot be read\n";
            return ExitFailed;
        }
        Json user = {{"userId", account.userId}, {"handle", account.handle}, {"transactionId", image.Version()}};
        AddPartitionsJson(image.Database(), user);
        Json messages = Json::array();
        // Absent fields are shown as empty strings, so a message without data and one with empty
        // data both have "dataBytes" 0.
        for (const UserMessageData& message : inbox.Messages(account.userId)) {
            // The payload can hold receipts or an exchange password: only its length is shown.
            messages.push_back({{"sender", message.sender.value_or("")}, {"messageId", message.messageId.value_or("")},
                                {"timestamp", message.timestamp}, {"state", message.state.value_or("")},
                                {"type", message.type.value_or("")}, {"dataBytes", message.data.value_or("").size()}});
        }
        user["messages"] = std::move(messages);
        // Needs the loaded image, since the ZVID handed over comes from its statistics.
        auto reports = UserReports::Read(folder, account.userId, image.Database().Statistics().meta.ZVID());
        if (!reports) {
            err << "spacetowers-backend: the reports of " << account.userId << " cannot be read\n";
            return ExitFailed;
        }
        user["telemetry"] = std::move((*reports)["telemetry"]);
        user["logs"] = std::move((*reports)["logs"]);
        users.push_back(std::move(user));
    }
    // With no accounts this prints an object whose "users" is an empty list.
    out << Json{{"users", users}}.dump(2) << "\n";
    return ExitDone;
}

// A fixed-form command with the wrong number of arguments matches no branch: seed without
// --state-dir, say, falls through to the usage text and status 2. `error` is then still empty, so
// the usage stands alone; a bad flag of serve or show gets its own line above it.
int RunBackendTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 4 && args[0] == "make-previous-player" && args[1] == "--state-dir") {
        Logger::maxLogSeverity = LogSeverity::Warning;
        return MakePreviousPlayer(args[2], args[3], out, err);
    }
    if (args.size() == 3 && args[0] == "control") {
        std::string error;
        const auto reply = PostControl(args[1], args[2], error);
        if (!reply) {
            err << "spacetowers-backend: " << error << "\n";
            return ExitFailed;
        }
        out << reply->body << "\n";
        // The server's answer is printed either way, and a status other than 200 still makes the
        // command fail.
        return reply->status == 200 ? ExitDone : ExitFailed;
    }
    if (args.size() == 4 && args[0] == "seed" && args[1] == "--state-dir") {
        Logger::maxLogSeverity = LogSeverity::Warning;
        return SeedBackendState(args[2], args[3], out, err);
    }
    const bool serve = !args.empty() && args[0] == "serve";
    const bool show = !args.empty() && args[0] == "show";
    std::string error;
    const auto options = (serve || show) ? ParseOptions(args, serve, error) : std::nullopt;
    if (!options) {
        if (!error.empty()) err << "spacetowers-backend: " << error << "\n";
        err << Usage << "\n";
        return ExitUsage;
    }
    if (show) {
        // The game code's progress lines are not the output.
        Logger::maxLogSeverity = LogSeverity::Warning;
        return ShowBackendState(options->stateDir, out, err);
    }
    Logger::maxLogSeverity = LogSeverity::Info;
    return Serve(*options, out, err);
}
