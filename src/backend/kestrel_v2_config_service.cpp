#include "backend/kestrel_v2_config_service.h"

#include "backend/kestrel_v2_socket_service.h"
#include "backend/server_config_datagrams.h"
#include "engine/system/application.h"
#include "engine/system/base64.h"
#include "foundation/hashed_file_util.h"
#include "foundation/timer.h"

#include <utility>

KestrelV2ConfigService& KestrelV2ConfigService::Instance() {
    static KestrelV2ConfigService instance(KestrelV2SocketService::Instance());
    return instance;
}

KestrelV2ConfigService::KestrelV2ConfigService(AbstractSocketServiceV2& socket)
    : socket(socket), self(std::make_shared<KestrelV2ConfigService*>(this)) {}

KestrelV2ConfigService::~KestrelV2ConfigService() = default;

void KestrelV2ConfigService::Initialize() {
    if (initialized) return;
    initialized = true;
    loadCachedConfig();
    fetchServerConfig();
}

std::string KestrelV2ConfigService::GetRandomABGroup() const {
    if (currentConfig == nullptr) return "<none>";
    return currentConfig->activeABTests.GetRandomABGroup();
}

std::optional<ServerConfigData> KestrelV2ConfigService::Read(const engine::Bytes& payload, std::string& error) {
    MemoryStream memory{engine::Bytes(payload)};
    DataStream stream(memory);
    ServerConfigData config;
    const SerializationResult result = config.Deserialize(stream);
    if (!result) {
        error = result.Message();
        return std::nullopt;
    }
    return config;
}

void KestrelV2ConfigService::loadCachedConfig() {
    const std::optional<engine::Bytes> payload = HashedFileUtil::LoadSecure(cacheName);
    if (!payload) return;
    std::string error;
    std::optional<ServerConfigData> config = Read(*payload, error);
    if (!config) {
        log.Warn("Failed to load cached Server Config.");
        return;
    }
    currentConfig = std::make_unique<ServerConfigData>(std::move(*config));
    log.Info("Successfully loaded cached Server Config.");
}

void KestrelV2ConfigService::fetchServerConfig() {
    if (isFetchingServerConfig) return;
    auto request = std::make_unique<ServerConfigGetConfigDatagram>();
    request->version = engine::App().Facts().version;
    std::weak_ptr<KestrelV2ConfigService*> alive = self;
    socket.QueueDatagram(std::move(request), DatagramCallback::Lambda([alive](const SocketDatagram& reply) {
                             if (const auto service = alive.lock()) (*service)->onConfigReply(reply);
                         }));
}

void KestrelV2ConfigService::onConfigReply(const SocketDatagram& reply) {
    const auto* result = dynamic_cast<const ServerConfigGetConfigResultDatagram*>(&reply);
    if (result == nullptr) {
        log.Error("Received Server Error: " + std::to_string(reply.errorCode) + " " +
                  reply.errorText.value_or(std::string()));
        scheduleRetry();
        return;
    }
    const std::string id = result->config.id.value_or(std::string());
    const std::string version = result->config.version.value_or(std::string());
    log.Info("Get ServerConfig with Id: " + id + " (" + version + ")");
    std::string error;
    std::optional<ServerConfigData> config;
    const std::optional<engine::Bytes> payload = engine::Base64Decode(result->config.payload.value_or(std::string()));
    if (!payload) {
        error = "the payload is no Base64";
    } else {
        config = Read(*payload, error);
    }
    if (!config) {
        log.Error("Catched Exception while deserializing Payload of config " + id + " (" + version + ") :" + error);
        return;
    }
    log.Info("Successfully loaded ServerConfig: " + id + " (" + version + ")");
    currentConfig = std::make_unique<ServerConfigData>(std::move(*config));
    if (!HashedFileUtil::SaveSecure(cacheName, *payload)) log.Warn("Couldn't store the Server Config.");
}

void KestrelV2ConfigService::scheduleRetry() {
    fetchErrorCounter += 1;
    engine::TimeSpan delay = retryWait;
    if (fetchErrorCounter > quickRetries) {
        fetchErrorCounter = 0;
        delay = longRetryWait;
    }
    Timer* timer = Timer::Instance();
    if (timer == nullptr) return;
    std::weak_ptr<KestrelV2ConfigService*> alive = self;
    timer->ScheduleCallback(delay, engine::Action::Lambda([alive] {
                                if (const auto service = alive.lock()) (*service)->fetchServerConfig();
                            }));
}
