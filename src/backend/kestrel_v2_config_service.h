#pragma once
// The game's remote configuration: fetched from the backend once per run, kept in the twin hashed
// files "ServerConfig" as the bytes the server sent, and the source of a new player's A/B group.
// The cached configuration is in use from Initialize on; a fetch that succeeds replaces it, one
// that fails is repeated after a second, five times, then after five minutes, for the whole run.
// Main thread only.

#include "backend/abstract_socket_service_v2.h"
#include "backend/server_config_data.h"
#include "engine/system/bytes.h"
#include "foundation/logger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class KestrelV2ConfigService {
public:
    static constexpr std::string_view cacheName = "ServerConfig";
    static constexpr engine::TimeSpan retryWait = engine::TimeSpan::FromSeconds(1);
    static constexpr engine::TimeSpan longRetryWait = engine::TimeSpan::FromSeconds(5 * 60);
    static constexpr std::int32_t quickRetries = 5;

    // Answers the player's A/B group, or none.
    using ABGroupGetterDelegate = std::function<std::optional<std::string>()>;

    // The process-wide service over the process-wide socket, made on first use.
    static KestrelV2ConfigService& Instance();

    // A service of its own over `socket` (tests and tools).
    explicit KestrelV2ConfigService(AbstractSocketServiceV2& socket);
    ~KestrelV2ConfigService();
    KestrelV2ConfigService(const KestrelV2ConfigService&) = delete;
    KestrelV2ConfigService& operator=(const KestrelV2ConfigService&) = delete;

    // On the first call only: loads the cache, then asks the server for the configuration of this
    // app version. Later calls do nothing.
    void Initialize();
    bool HasConfigLoaded() const { return currentConfig != nullptr; }
    // Null while none is loaded.
    const ServerConfigData* CurrentConfig() const { return currentConfig.get(); }

    // "<none>" while no configuration is loaded, else a draw from its ticket table.
    std::string GetRandomABGroup() const;
    void SetABGroupGetter(ABGroupGetterDelegate getter) { abGroupGetter = std::move(getter); }

    // The value `id` holds for the player's group (from the getter), else the value every group
    // has, else `defaultValue`. A value of another kind than T's counts as absent.
    template <class T>
    T GetConfigValue(std::string_view id, T defaultValue) const;

    std::int32_t FetchErrorCounter() const { return fetchErrorCounter; }

private:
    void loadCachedConfig();
    void fetchServerConfig();
    void onConfigReply(const SocketDatagram& reply);
    void scheduleRetry();
    static std::optional<ServerConfigData> Read(const engine::Bytes& payload, std::string& error);

    AbstractSocketServiceV2& socket;
    Logger log{"KestrelV2ConfigService"};
    bool initialized = false;
    std::unique_ptr<ServerConfigData> currentConfig;
    ABGroupGetterDelegate abGroupGetter;
    // Nothing sets it; kept so the fetch reads as its rules state it.
    bool isFetchingServerConfig = false;
    std::int32_t fetchErrorCounter = 0;
    // Reply handlers and scheduled retries hold this weakly and do nothing once the service is gone.
    std::shared_ptr<KestrelV2ConfigService*> self;
};

template <class T>
T KestrelV2ConfigService::GetConfigValue(std::string_view id, T defaultValue) const {
    if (currentConfig == nullptr) return defaultValue;
    constexpr TypedValue::Types kind = TypedValue::KindOf<T>();
    const auto usable = [&](const TypedConfigValue* value) { return value != nullptr && value->Value.Type == kind; };
    if (abGroupGetter) {
        if (const std::optional<std::string> group = abGroupGetter()) {
            if (const TypedConfigValueOverrides* set = currentConfig->OverridesFor(*group)) {
                if (const TypedConfigValue* value = set->Find(id); usable(value)) return value->Value.GetValue<T>(defaultValue);
            }
        }
    }
    if (const TypedConfigValue* value = currentConfig->configValues.Find(id); usable(value)) {
        return value->Value.GetValue<T>(defaultValue);
    }
    return defaultValue;
}
