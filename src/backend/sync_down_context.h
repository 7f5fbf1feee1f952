#pragma once
// The scene "syncDown": replaces the whole local database by the server's copy of one account and
// reboots. It logs in as that account, downloads its three partitions one after another, checks
// them, hands them with the account's credentials to the database's server recovery (which
// replaces the old game as one committed step) and reports the outcome on the information
// screen, whose closing always reboots. Until the reboot the journal upload is stopped.
//
// The password passes only from the config, the database or the server's reply into the login
// request and the database; it is never shown or logged. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "backend/abstract_socket_service_v2.h"
#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "foundation/logger.h"
#include "game/sync_down_config.h"
#include "statedb/abstract_db_partition.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/localizable_text.h"

class KestrelV2GameDBService;

class SyncDownContext : public engine::Component {
public:
    using SyncDownContextConfig = ::SyncDownContextConfig;
    using SyncAction = SyncDownContextConfig::SyncAction;
    using PartitionMap = std::map<std::string, std::shared_ptr<AbstractDBPartition>>;

    // Set by the scene's builder.
    engine::ComponentHandle<LocalizableText> statusText;
    engine::ComponentHandle<IScreen> infoScreen;
    engine::ComponentHandle<IScreen> oldVersionScreen;
    // The transport and the upload; the process-wide ones unless a test sets its own.
    AbstractSocketServiceV2* socket = nullptr;
    KestrelV2GameDBService* uploads = nullptr;

    // The step shown now.
    const std::string& Status() const { return status; }
    // The outcome last put on the information screen; empty until then.
    const std::string& InfoText() const { return infoText; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void setStatus(std::string text);
    void impersonate(const std::string& handle, std::function<void(std::string, std::string)> callback);
    void loginWithCredentials(const std::string& userId, const std::string& password,
                              std::function<void(std::string)> callback);
    void syncFiles(const std::string& token, std::function<void(PartitionMap)> callback);
    // Calls back with the partition, or with null when the reply carried none that reads as T.
    template <class T>
    void retrieveDB(const std::string& token, std::function<void(std::shared_ptr<T>)> callback);
    void writeDB(const std::string& userId, const std::string& password, const PartitionMap& partitions);
    void showInfo(const std::string& text);
    void startBootSequence();
    // A reply callback that runs only while this component exists.
    DatagramCallback Reply(std::function<void(const SocketDatagram&)> handler);

    Logger log{"SyncDownContext"};
    std::string status;
    std::string infoText;
    std::shared_ptr<SyncDownContextConfig> config;
    std::shared_ptr<SyncDownContext*> alive;
};

// The highest game version over the partitions; a version text that does not read counts as "0.0"
// and is named in a warning. None for an empty map.
std::optional<GameVersionNumber> HighestGameVersion(const SyncDownContext::PartitionMap& partitions, Logger& log);
// The greatest database version over the partitions, as unsigned 64-bit numbers.
std::uint64_t HighestPartitionVersion(const SyncDownContext::PartitionMap& partitions);
