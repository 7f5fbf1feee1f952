#include "backend/game_service_adapters.h"

#include "backend/kestrel_v2_config_manager.h"
#include "backend/kestrel_v2_config_service.h"
#include "backend/kestrel_v2_game_db_service.h"
#include "backend/kestrel_v2_socket_service.h"
#include "backend/kestrel_v2_user_messages_service.h"
#include "backend/kestrel_v2_user_service.h"
#include "engine/core/subscription.h"
#include "foundation/logger.h"

#include <memory>
#include <utility>

namespace {

class BackendAddress final : public IBackendAddress {
public:
    explicit BackendAddress(std::string address) : address(std::move(address)) {}

    std::string KestrelSocketURL() override {
        KestrelV2ConfigManager& config = KestrelV2ConfigManager::Instance();
        if (!applied) {
            config.SetWebSocketURL(address);
            applied = true;
        }
        return config.KestrelSocketURL();
    }

private:
    std::string address;
    bool applied = false;
};

class UserService final : public IBackendUserService {
public:
    void Reset() override { Real().Reset(); }
    void SetCredentials(const std::string& userId, const std::string& password) override {
        Real().SetCredentials(userId, password);
    }
    void Login() override { Real().Login(); }
    void Register(const std::optional<std::string>& platformAccountId) override { Real().Register(platformAccountId); }
    bool HasHandle() const override { return KestrelV2UserService::Instance().HasHandle(); }
    std::string UserHandle() const override { return KestrelV2UserService::Instance().UserHandle(); }

    // The service, with its new credentials passed on to the game's listeners.
    KestrelV2UserService& Real() {
        KestrelV2UserService& service = KestrelV2UserService::Instance();
        if (!newCredentials.IsActive()) {
            newCredentials = service.NewCredentialsReceived.Subscribe(engine::Delegate<void(std::string, std::string)>::Lambda(
                [this](std::string userId, std::string password) {
                    NewCredentialsReceived.Invoke(std::move(userId), std::move(password));
                }));
        }
        return service;
    }

private:
    engine::Subscription newCredentials;
};

class SocketService final : public IBackendSocketService {
public:
    explicit SocketService(std::shared_ptr<UserService> user) : user(std::move(user)) {}

    void SetSocketURL(const std::string& url) override { KestrelV2SocketService::Instance().SetSocketURL(url); }

    // Only this client's own user service holds tokens the server issued.
    void SetAuthTokenProvider(IBackendUserService* given) override {
        if (given != nullptr && given != user.get()) {
            log.Error("The auth token provider must be the backend's own user service.");
            given = nullptr;
        }
        KestrelV2SocketService::Instance().SetAuthTokenProvider(given != nullptr ? &user->Real() : nullptr);
    }

private:
    std::shared_ptr<UserService> user;
    Logger log{"KestrelV2SocketService"};
};

class RemoteConfigService final : public IRemoteConfigService {
public:
    void Initialize() override { KestrelV2ConfigService::Instance().Initialize(); }
    std::string GetRandomABGroup() override { return KestrelV2ConfigService::Instance().GetRandomABGroup(); }
    void SetABGroupGetter(ABGroupGetter getter) override {
        KestrelV2ConfigService::Instance().SetABGroupGetter(std::move(getter));
    }
};

class JournalSyncService final : public IJournalSyncService {
public:
    void Initialize(ITransactionDBManager& manager) override { Real().Initialize(manager); }
    ValidationErrorType CurrentValidationError() const override {
        return KestrelV2GameDBService::Instance().ValidationError();
    }

private:
    // The service, with its refusals passed on to the game's listeners.
    KestrelV2GameDBService& Real() {
        KestrelV2GameDBService& service = KestrelV2GameDBService::Instance();
        if (!validationError.IsActive()) {
            validationError = service.ValidationErrorOccured.Subscribe(
                engine::Action::Lambda([this] { ValidationErrorOccured.Invoke(); }));
        }
        return service;
    }

    engine::Subscription validationError;
};

class InboxService final : public IInboxService {
public:
    void Reset() override { KestrelV2UserMessagesService::Instance().Reset(); }
    void Initialize() override { KestrelV2UserMessagesService::Instance().Initialize(); }
};

}  // namespace

void InstallBackendClient(std::string backendAddress, const std::optional<std::string>& caFile) {
    if (caFile) KestrelV2SocketService::TrustCertificateAuthoritiesIn(*caFile);
    auto user = std::make_shared<UserService>();
    IBackendAddress::SetInstance(std::make_shared<BackendAddress>(std::move(backendAddress)));
    IBackendSocketService::SetInstance(std::make_shared<SocketService>(user));
    IBackendUserService::SetInstance(user);
    IRemoteConfigService::SetInstance(std::make_shared<RemoteConfigService>());
    IJournalSyncService::SetInstance(std::make_shared<JournalSyncService>());
    IInboxService::SetInstance(std::make_shared<InboxService>());
}
