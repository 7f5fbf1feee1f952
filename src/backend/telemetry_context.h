#pragma once
// How the game is used and performs, measured and sent to the backend as one-way "telemetry"
// batches: named events, ad impressions, notifications opened and ratings go at once, each in a
// batch of its own; button and error counts are gathered and sent every 3 s and 5 to 30 s; frame
// rate, session, screen and scene durations every 30 s and when the app goes to the background.
// A batch waits in memory until the player's backend id exists, and is lost with the process.
// A persistent scene component; main thread only.

#include "backend/abstract_socket_service_v2.h"
#include "backend/telemetry_messages.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "engine/system/date_time.h"
#include "foundation/logger.h"
#include "game/backend_services.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

// Frames counted per second of frame time, over the last ten seconds.
class FPSCounter {
public:
    static constexpr std::size_t maxSamples = 10;

    void Update(float deltaSeconds);
    bool HasSample() const { return !frameSamples.empty(); }
    // The mean of the samples; 0 before the first one.
    float AverageFPS() const;

private:
    std::int32_t frameCounter = 0;
    float elapsedTime = 0;
    std::deque<std::int32_t> frameSamples;
};

// How long each loaded scene has been loaded, reported when it is unloaded.
class SceneTracker {
public:
    struct SceneDurationData {
        std::string name;
        std::string instanceId;
        float duration = 0;
    };

    // Tracks `scene` unless a scene of that name is tracked already.
    void SceneLoaded(const std::string& scene);
    // Ends the scene's tracking and raises SceneClosed; unknown names are ignored.
    void SceneUnloaded(const std::string& scene);
    void Update(float deltaSeconds);
    const std::map<std::string, SceneDurationData>& Scenes() const { return sceneData; }

    // name, instance id, seconds loaded.
    engine::Event<const std::string&, const std::string&, float> SceneClosed;

private:
    std::map<std::string, SceneDurationData> sceneData;
};

class TelemetryContext : public engine::Component {
public:
    using TrackingIdGetter = IGameTelemetry::TrackingIdGetter;
    using UserPropertiesSync = std::function<void(const std::map<std::string, std::string>&)>;

    static constexpr float buttonFlushSeconds = 3;
    static constexpr float errorFlushMinSeconds = 5;
    static constexpr float errorFlushMaxSeconds = 30;
    static constexpr std::int32_t errorFlushCount = 16;
    static constexpr float updateSeconds = 30;

    // The component, made on first use on a surviving object "TelemetryContext". Null only
    // without an engine.
    static TelemetryContext* Instance();

    // Where batches go and how the advertising id reaches the player's properties. Until then
    // every batch waits as if the player had no id yet.
    void Connect(AbstractSocketServiceV2& socket, UserPropertiesSync syncUserProperties);
    bool IsConnected() const { return socket != nullptr; }

    void EnableFPSTelemetry(bool enabled) { sendFPSData = enabled; }
    void EnableScreenTelemetry(bool enabled) { sendScreenData = enabled; }
    void EnableSessionTelemetry(bool enabled) { sendSessionData = enabled; }
    void EnableSceneTelemetry(bool enabled) { sendSceneData = enabled; }
    void EnableAdStatistics(bool enabled) { sendAdStatistics = enabled; }
    void SetTrackingIdGetter(TrackingIdGetter getter) { trackingIdGetter = std::move(getter); }
    void Initialize();

    void TrackAdImpression(const std::string& placement, TelemetryAdType adType, TelemetryAdImpressionResult result,
                           float latency);
    void TrackNotification(const std::string& id);
    void TrackRating(std::int32_t stars);
    void TrackHeatmapEvent(const std::string& eventType, const std::string& context, float x, float y);
    void TrackEvent(const std::string& name, float value = 1.0f);
    void TrackButton(const std::string& name, std::int32_t count = 1);

    void TrackDelayedButton(const std::string& name, std::int32_t count = 1);
    void TrackErrorMetric(const std::string& name, std::int32_t count = 1);
    void TrackAdAvailability(const std::string& placement, bool available);

    const std::string& SessionId() const { return sessionId; }
    float SessionDuration() const { return sessionDuration; }
    std::size_t WaitingBatches() const { return messageQueue.size(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(double deltaSeconds) override;
    void OnAppPause(bool paused) override;
    void OnDestroy() override;

private:
    struct AvailabilityCounts {
        std::int32_t available = 0;
        std::int32_t notAvailable = 0;
    };

    TelemetryBatch newBatch() const;
    void onSessionStart();
    void sendTelemetryUpdate(TelemetryBatch& batch);
    void moveDelayedButtons(TelemetryBatch& batch);
    void moveErrorMetrics(TelemetryBatch& batch);
    void addAdLatencies(TelemetryBatch& batch);
    void addAdFillRates(TelemetryBatch& batch);
    void sendMessage(TelemetryBatch batch);
    void resendWaitingBatches();
    void onSceneClosed(const std::string& scene, const std::string& instanceId, float duration);
    void onScreenTiming(const std::string& screen, const std::string& instanceId, float duration);

    static TelemetryContext* instance;

    Logger log{"Telemetry"};
    AbstractSocketServiceV2* socket = nullptr;
    UserPropertiesSync syncUserProperties;

    FPSCounter fpsCounter;
    bool sendFPSData = false;
    bool sendScreenData = false;
    bool sendSessionData = true;
    bool sendSceneData = false;
    bool sendAdStatistics = false;
    float sessionDuration = 0;
    std::string sessionId;
    SceneTracker sceneTracker;
    std::deque<TelemetryBatch> messageQueue;
    TrackingIdGetter trackingIdGetter;
    float elapsedTime = 0;
    float elapsedButtonTime = 0;
    float elapsedErrorTime = 0;
    std::map<std::string, std::int32_t> delayedButtons;
    std::map<std::string, AvailabilityCounts> adAvailability;
    std::map<std::string, std::int32_t> errorMetrics;
    engine::DateTime lastUserStatsSync = engine::DateTime::Utc(0);  // long ago

    engine::Subscription sceneClosed;
    engine::Subscription screenTiming;
    engine::Subscription sceneLoadedInEngine;
    engine::Subscription sceneUnloadedInEngine;
};
