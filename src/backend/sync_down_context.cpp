#include "backend/sync_down_context.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

#include "backend/auth_datagrams.h"
#include "backend/game_db_datagrams.h"
#include "backend/kestrel_v2_game_db_service.h"
#include "backend/kestrel_v2_socket_service.h"
#include "backend/sync_screens.h"
#include "engine/system/application.h"
#include "foundation/context_config_store.h"
#include "game/lifecycle/lifecycle.h"
#include "statedb/partitions/inventory.h"
#include "statedb/partitions/statistics.h"
#include "statedb/partitions/towers.h"
#include "statedb/transaction_db_manager.h"
#include "backend/user_datagrams.h"
#include "ui/framework/screen_controller.h"

namespace {

std::string ErrorText(const SocketDatagram& reply, const std::string& during) {
    return "Error " + std::to_string(reply.errorCode) + " while " + during + "!";
}

template <class T>
bool HasExactly(const SyncDownContext::PartitionMap& partitions) {
    const std::string id = T().PartitionId().value_or("");
    const auto found = partitions.find(id);
    return found != partitions.end() && found->second != nullptr && typeid(*found->second) == typeid(T);
}

template <class T>
T TakePartition(const SyncDownContext::PartitionMap& partitions) {
    return static_cast<const T&>(*partitions.at(T().PartitionId().value_or("")));
}

}  // namespace

std::optional<GameVersionNumber> HighestGameVersion(const SyncDownContext::PartitionMap& partitions, Logger& log) {
    std::optional<GameVersionNumber> highest;
    for (const auto& [id, partition] : partitions) {
        std::optional<GameVersionNumber> version = partition->GameVersion();
        if (!version) {
            log.Warn("Partition " + id + " has the game version \"" + partition->GameVersionText().value_or("") +
                        "\", which is no version; it counts as 0.0.");
            version = GameVersionNumber::Parse("0.0");
        }
        if (!highest || *highest < *version) highest = version;
    }
    return highest;
}

std::uint64_t HighestPartitionVersion(const SyncDownContext::PartitionMap& partitions) {
    std::uint64_t highest = 0;
    for (const auto& [id, partition] : partitions) highest = std::max(highest, partition->DBVersion());
    return highest;
}

void SyncDownContext::OnStart() {
    alive = std::make_shared<SyncDownContext*>(this);
    if (socket == nullptr) socket = &KestrelV2SocketService::Instance();
    if (uploads == nullptr) uploads = &KestrelV2GameDBService::Instance();
    setStatus("Initializing Sync...");
    config = ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>();
    ContextConfigStore::Instance().ClearConfig<SyncDownContextConfig>();
    if (config == nullptr || config->action == SyncAction::None) {
        showInfo("Unknown Error.");
        return;
    }
    uploads->StopSyncing();
    const auto download = [this](const std::string& userId, const std::string& password) {
        loginWithCredentials(userId, password, [this, userId, password](std::string token) {
            syncFiles(token, [this, userId, password](PartitionMap partitions) { writeDB(userId, password, partitions); });
        });
    };
    switch (config->action) {
        case SyncAction::Impersonate:
            impersonate(config->handle, download);
            break;
        case SyncAction::SyncCurrentUser: {
            const UserData& user = TransactionDBManager::Instance().User();
            download(user.UserID().value_or(""), user.Password().value_or(""));
            break;
        }
        case SyncAction::ExchangeUser:
            download(config->userId, config->password);
            break;
        case SyncAction::None:
            break;
    }
}

void SyncDownContext::OnDestroy() { alive.reset(); }

void SyncDownContext::setStatus(std::string text) {
    status = std::move(text);
    if (LocalizableText* label = statusText.Get()) label->SetText(status);
}

DatagramCallback SyncDownContext::Reply(std::function<void(const SocketDatagram&)> handler) {
    std::weak_ptr<SyncDownContext*> self = alive;
    return DatagramCallback::Lambda([self, handler = std::move(handler)](const SocketDatagram& reply) {
        if (self.lock()) handler(reply);
    });
}

void SyncDownContext::impersonate(const std::string& handle, std::function<void(std::string, std::string)> callback) {
    setStatus("Impersonating " + handle + "...");
    std::string normalised;
    for (const char c : handle) {
        if (c != '-') normalised += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    normalised.erase(normalised.begin(), std::find_if(normalised.begin(), normalised.end(), notSpace));
    normalised.erase(std::find_if(normalised.rbegin(), normalised.rend(), notSpace).base(), normalised.end());
    if (normalised.empty()) {
        showInfo("Invalid User Handle!");
        return;
    }
    auto request = std::make_unique<UserImpersonateDatagram>();
    request->handle = normalised;
    socket->QueueDatagram(std::move(request), Reply([this, callback = std::move(callback)](const SocketDatagram& reply) {
        const auto* result = dynamic_cast<const UserImpersonateResultDatagram*>(&reply);
        if (result == nullptr) {
            showInfo(ErrorText(reply, "Impersonating"));
            return;
        }
        callback(result->userId.value_or(""), result->password.value_or(""));
    }));
}

void SyncDownContext::loginWithCredentials(const std::string& userId, const std::string& password,
                                           std::function<void(std::string)> callback) {
    setStatus("Logging in...");
    auto request = std::make_unique<AuthLoginPasswordDatagram>();
    request->userId = userId;
    request->password = password;
    socket->QueueDatagram(std::move(request), Reply([this, callback = std::move(callback)](const SocketDatagram& reply) {
        const auto* update = dynamic_cast<const AuthTokenUpdateDatagram*>(&reply);
        if (update == nullptr) {
            showInfo(ErrorText(reply, "logging in"));
            return;
        }
        callback(update->authToken.value_or(""));
    }));
}

void SyncDownContext::syncFiles(const std::string& token, std::function<void(PartitionMap)> callback) {
    auto partitions = std::make_shared<PartitionMap>();
    const auto add = [partitions](const std::shared_ptr<AbstractDBPartition>& partition) {
        // A partition that did not read stays out of the map, so the check before writing finds it
        // missing.
        if (partition) (*partitions)[partition->PartitionId().value_or("")] = partition;
    };
    setStatus("Syncing Inventory...");
    retrieveDB<Inventory>(token, [this, token, partitions, add, callback](std::shared_ptr<Inventory> inventory) {
        add(inventory);
        setStatus("Syncing Towers...");
        retrieveDB<Towers>(token, [this, token, partitions, add, callback](std::shared_ptr<Towers> towers) {
            add(towers);
            setStatus("Syncing Statistics...");
            retrieveDB<Statistics>(token, [partitions, add, callback](std::shared_ptr<Statistics> statistics) {
                add(statistics);
                callback(*partitions);
            });
        });
    });
}

template <class T>
void SyncDownContext::retrieveDB(const std::string& token, std::function<void(std::shared_ptr<T>)> callback) {
    const std::optional<std::string> id = T().PartitionId();
    if (!id) {
        showInfo("Unknown Partition Type: " + std::string(typeid(T).name()) + "!");
        return;
    }
    auto request = std::make_unique<GameDBGetUserPartitionDatagram>();
    request->partitionId = *id;
    // The target account's token, so the transport does not stamp the one this device uses.
    request->authToken = token;
    socket->QueueDatagram(std::move(request), Reply([this, id = *id, callback = std::move(callback)](const SocketDatagram& reply) {
        const auto* result = dynamic_cast<const GameDBUserPartitionDatagram*>(&reply);
        if (result == nullptr) {
            showInfo(ErrorText(reply, "retrieving Partition " + id));
            return;
        }
        // Another partition's text would read as an empty partition of this class.
        if (result->partitionId != id) {
            log.Warn("Asked for partition " + id + ", the reply holds " + result->partitionId.value_or("none") + ".");
            callback(nullptr);
            return;
        }
        std::string error;
        std::optional<T> partition = T::FromJson(result->partition.value_or(""), error);
        if (!partition) {
            log.Warn("Partition " + id + " does not read: " + error);
            callback(nullptr);
            return;
        }
        callback(std::make_shared<T>(std::move(*partition)));
    }));
}

void SyncDownContext::writeDB(const std::string& userId, const std::string& password, const PartitionMap& partitions) {
    setStatus("Storing changes...");
    if (!HasExactly<Inventory>(partitions) || !HasExactly<Statistics>(partitions) || !HasExactly<Towers>(partitions)) {
        showInfo("Error while validating downloaded data!");
        return;
    }
    const std::optional<GameVersionNumber> highest = HighestGameVersion(partitions, log);
    if (log.IsEnabled(LogSeverity::Debug)) {
        std::string highestText;
        for (const std::int32_t part : highest->parts) {
            if (part < 0) break;
            highestText += (highestText.empty() ? "" : ".") + std::to_string(part);
        }
        log.Debug("Highest version is: " + highestText);
    }
    const std::optional<GameVersionNumber> app = GameVersionNumber::Parse(engine::App().Facts().version);
    if (app && *app < *highest) {
        if (ScreenController* menu = ScreenController::MenuInstance()) menu->PushScreen(oldVersionScreen.Get());
        return;
    }

    TransactionDBManager& db = TransactionDBManager::Instance();
    db.ResetDBs();
    db.BeginServerRecovery();
    db.OverwriteInventory(TakePartition<Inventory>(partitions));
    db.OverwriteTowers(TakePartition<Towers>(partitions));
    db.OverwriteStatistics(TakePartition<Statistics>(partitions));
    db.OverwriteDBId(HighestPartitionVersion(partitions));
    db.OverwriteUserCredentials(userId, password);
    if (!db.EndServerRecovery()) {
        showInfo("Error while storing downloaded data!");
        return;
    }
    uploads->ClearValidationError();
    uploads->Reset();
    showInfo("Successfully restored Data!");
}

void SyncDownContext::showInfo(const std::string& text) {
    infoText = text;
    ScreenController* menu = ScreenController::MenuInstance();
    if (menu == nullptr || !infoScreen.Exists()) {
        log.Error("No information screen; rebooting.");
        startBootSequence();
        return;
    }
    auto info = std::make_shared<SyncDownInfoScreen::Config>();
    info->text = text;
    IScreen* screen = infoScreen.Get();
    std::weak_ptr<SyncDownContext*> self = alive;
    info->ClosedCallback = [self, screen] {
        const auto context = self.lock();
        if (!context) return;
        ScreenController* controller = ScreenController::MenuInstance();
        if (controller == nullptr) {
            (*context)->startBootSequence();
            return;
        }
        controller->PopScreen(screen, [self] {
            if (const auto living = self.lock()) (*living)->startBootSequence();
        });
    };
    menu->PushScreen(screen, info);
}

void SyncDownContext::startBootSequence() {
    setStatus("Rebooting Game...");
    uploads->ResumeSyncing();
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->SwitchToBoot();
}
