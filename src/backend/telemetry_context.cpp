/*
 * Gathers measurements from the frame loop, from callers and from scene and screen events, and
 * hands them to the socket as batches. Timed data and ad latencies of one frame share a batch,
 * while direct Track calls and closed scenes or screens build one each. Both paths end in
 * sendMessage, which queues a batch if the player id or the socket is missing; the 30 s update
 * tries that queue again. For the first advertising id lookup to reach the player's properties,
 * Connect has to run before OnStart, because the session start copies the sync function into the
 * request.
 */
#include "backend/telemetry_context.h"

#include "backend/telemetry_datagrams.h"
#include "engine/core/engine.h"
#include "engine/system/clock.h"
#include "engine/system/guid.h"
#include "foundation/time_util.h"
#include "game/ad_statistics.h"
#include "ui/framework/screen_controller_events.h"

#include <numeric>
#include <utility>

namespace {

constexpr engine::TimeSpan userStatsEvery = engine::TimeSpan::FromSeconds(24 * 60 * 60);

// Screens are instantiated from templates, whose copies carry the engine's suffix.
std::string WithoutClone(std::string name) {
    // After an erase the search resumes at the same index, where the rest of the text has moved
    // up, so repeated suffixes go too: "Shop(Clone)(Clone)" is cut at 4 twice and gives "Shop".
    static constexpr std::string_view clone = "(Clone)";
    for (std::size_t at = name.find(clone); at != std::string::npos; at = name.find(clone, at)) name.erase(at, clone.size());
    return name;
}

}  // namespace

// Closes a sample when more than a second of frame time has gathered. The surplus is carried over
// rather than dropped: at 1.01 s the sample is stored and the next one starts at 0.01 s, so the
// samples don't drift against frame time.
void FPSCounter::Update(float deltaSeconds) {
    elapsedTime += deltaSeconds;
    ++frameCounter;
    if (elapsedTime > 1.0f) {
        frameSamples.push_back(frameCounter);
        while (frameSamples.size() > maxSamples) frameSamples.pop_front();
        frameCounter = 0;
        elapsedTime -= 1.0f;
    }
}

float FPSCounter::AverageFPS() const {
    if (frameSamples.empty()) return 0;
    // The std::int64_t start value also sets the type in which std::accumulate adds. Samples of
    // 58, 60 and 62 give 180 / 3 = 60.
    const std::int64_t sum = std::accumulate(frameSamples.begin(), frameSamples.end(), std::int64_t{0});
    return static_cast<float>(sum) / static_cast<float>(frameSamples.size());
}

// The first report of a scene wins: a repeated one keeps the running duration and the instance id,
// which would otherwise restart under a new id.
void SceneTracker::SceneLoaded(const std::string& scene) {
    if (sceneData.contains(scene)) return;
    sceneData.emplace(scene, SceneDurationData{scene, engine::NewGuid(), 0});
}

void SceneTracker::SceneUnloaded(const std::string& scene) {
    const auto found = sceneData.find(scene);
    if (found == sceneData.end()) return;
    // The data is moved out and erased before the event is raised, so the references given to
    // handlers stay valid, and a handler that looks at Scenes() or loads the same scene again
    // finds no old entry.
    const SceneDurationData closed = std::move(found->second);
    sceneData.erase(found);
    SceneClosed.Invoke(closed.name, closed.instanceId, closed.duration);
}

void SceneTracker::Update(float deltaSeconds) {
    for (auto& [name, data] : sceneData) data.duration += deltaSeconds;
}

TelemetryContext* TelemetryContext::instance = nullptr;

// Needs a running engine only for the first call; later ones return the stored pointer. That
// pointer is cleared in OnDestroy, so a call after that makes a new component.
TelemetryContext* TelemetryContext::Instance() {
    if (instance != nullptr) return instance;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    TelemetryContext* made = engine->GetWorld().CreateObject("TelemetryContext")->AddComponent<TelemetryContext>();
    // Made while a scene is being built, the component is created only after the build; it is
    // the instance from now on all the same.
    if (instance == nullptr) instance = made;
    return instance;
}

void TelemetryContext::OnCreate() {
    // A second component removes its whole object and leaves the first in charge. The same pointer
    // check in OnDestroy keeps the duplicate's end from clearing the live instance.
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetEngine().GetWorld().KeepAcrossSceneLoads(&GetObject());
}

void TelemetryContext::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Only the address of the transport is kept, so it must outlive this component or be replaced by
// another Connect. Batches already waiting are not sent here but at the next periodic update.
void TelemetryContext::Connect(AbstractSocketServiceV2& transport, UserPropertiesSync sync) {
    socket = &transport;
    syncUserProperties = std::move(sync);
}

void TelemetryContext::Initialize() { log.Info("Initializing ...."); }

void TelemetryContext::OnStart() {
    onSessionStart();
    engine::SceneManager& scenes = GetEngine().Scenes();
    // A scene loaded before the subscriptions below would not be seen through them, so the current
    // one is entered by hand. If it is announced again later, SceneTracker ignores the repeat.
    if (const engine::SceneInfo loaded = scenes.LoadedScene(); !loaded.name.empty()) {
        sceneTracker.SceneLoaded(loaded.name);
    }
    sceneLoadedInEngine = scenes.SceneLoaded.Subscribe(engine::Delegate<void(engine::SceneInfo)>::Lambda(
        [this](engine::SceneInfo scene) { sceneTracker.SceneLoaded(scene.name); }));
    sceneUnloadedInEngine = scenes.SceneUnloaded.Subscribe(engine::Delegate<void(engine::SceneInfo)>::Lambda(
        [this](engine::SceneInfo scene) { sceneTracker.SceneUnloaded(scene.name); }));
    sceneClosed = sceneTracker.SceneClosed.Subscribe(
        engine::Delegate<void(const std::string&, const std::string&, float)>::Bind(this, &TelemetryContext::onSceneClosed));
    screenTiming = ScreenControllerEvents::Instance().ScreenTiming.Subscribe(
        engine::Delegate<void(const std::string&, const std::string&, float)>::Bind(this, &TelemetryContext::onScreenTiming));
}

// Runs at start and on each return from the background, so time is counted per stay in the
// foreground. The advertising id part is passed over unless more than 24 hours have gone by: a
// resume after 2 hours gets a new session id but no new lookup.
void TelemetryContext::onSessionStart() {
    sessionDuration = 0;
    sessionId = engine::NewGuid();
    const engine::DateTime now = engine::UtcNow();
    if (now - lastUserStatsSync <= userStatsEvery) return;
    // Set before the lookup is started, so a resume while the answer is pending does not ask
    // again. The time is held in memory only, which makes each new process ask once.
    lastUserStatsSync = now;
    IAdvertisingIdSource& device = IAdvertisingIdSource::Instance();
    const std::string model = device.DeviceModel();
    // The callback owns copies of the sync function and the model and does not capture this, so it
    // can run even after the component is gone. The flag is sent as text because the properties
    // are a map of strings.
    device.RetrieveAdvertiserId([sync = syncUserProperties, model](bool trackingEnabled, const std::string& advertisingId,
                                                                  const std::string&) {
        if (!sync) return;
        sync({{"idfaEnabled", trackingEnabled ? "True" : "False"}, {"idfa", advertisingId}, {"deviceModel", model}});
    });
}

// The time is fixed here and stays with the batch while it waits, so a late delivery still tells
// when the measurements were taken.
TelemetryBatch TelemetryContext::newBatch() const {
    TelemetryBatch batch;
    batch.time = TimeUtil::ToUnixtime(engine::UtcNow());
    return batch;
}

void TelemetryContext::OnUpdate(double deltaSeconds) {
    const auto dt = static_cast<float>(deltaSeconds);
    sessionDuration += dt;
    fpsCounter.Update(dt);
    sceneTracker.Update(dt);
    // One batch is made per frame and filled by whichever timers are due. In most frames nothing
    // is added, and the check for emptiness below keeps such a batch from being sent.
    TelemetryBatch batch = newBatch();

    elapsedButtonTime += dt;
    if (elapsedButtonTime > buttonFlushSeconds) {
        elapsedButtonTime = 0;
        moveDelayedButtons(batch);
    }
    elapsedErrorTime += dt;
    // Up to 5 s nothing is sent; after that, 16 counted errors or more than 30 s are enough. Ten
    // errors at 6 s wait, and go as soon as six more arrive or the timer passes 30 s. Ad errors
    // are not part of this count, as they are merged only in moveErrorMetrics.
    if (elapsedErrorTime > errorFlushMinSeconds) {
        std::int32_t counted = 0;
        for (const auto& [name, count] : errorMetrics) counted += count;
        if (elapsedErrorTime > errorFlushMaxSeconds || counted >= errorFlushCount) {
            elapsedErrorTime = 0;
            moveErrorMetrics(batch);
        }
    }
    elapsedTime += dt;
    const bool periodic = elapsedTime > updateSeconds;
    if (periodic) {
        elapsedTime = 0;
        sendTelemetryUpdate(batch);
    }
    addAdLatencies(batch);
    if (!batch.Empty()) sendMessage(std::move(batch));
    // Comes after sendMessage, so this frame's batch leaves before older ones. If the id is still
    // missing, all of them end up back in the queue.
    if (periodic) resendWaitingBatches();
}

void TelemetryContext::OnAppPause(bool paused) {
    if (!paused) {
        onSessionStart();
        return;
    }
    // Going to the background flushes without looking at the timers and without resetting them. It
    // has to happen before the resume, which replaces the session id and sets the duration to 0.
    // Ad latencies are left for the next OnUpdate.
    TelemetryBatch batch = newBatch();
    moveDelayedButtons(batch);
    moveErrorMetrics(batch);
    sendTelemetryUpdate(batch);
    if (!batch.Empty()) sendMessage(std::move(batch));
}

// Only fills the batch; the caller sends it. Durations are running totals, not differences: a
// scene open for 70 s is reported at about 30 and 60 s and at closing with 70, under one instance
// id, so the values must not be added up.
void TelemetryContext::sendTelemetryUpdate(TelemetryBatch& batch) {
    // The first sample exists only after a second of frames; an average of none is no rate.
    if (sendFPSData && fpsCounter.HasSample()) batch.Add<FPSMessage_v2>().fps = fpsCounter.AverageFPS();
    if (sendSessionData) {
        auto& session = batch.Add<SessionDurationMessage_v2>();
        session.sessionId = sessionId;
        session.duration = sessionDuration;
    }
    if (sendScreenData) {
        for (const auto& timing : ScreenControllerEvents::Instance().GetAllScreenTimings()) {
            auto& screen = batch.Add<ScreenDurationMessage_v2>();
            screen.screen = WithoutClone(timing.name);
            screen.instanceId = timing.instanceId;
            screen.duration = timing.duration;
        }
    }
    if (sendSceneData) {
        for (const auto& [name, data] : sceneTracker.Scenes()) {
            auto& scene = batch.Add<SceneDurationMessage_v2>();
            scene.scene = data.name;
            scene.instanceId = data.instanceId;
            scene.duration = data.duration;
        }
    }
    if (sendAdStatistics) addAdFillRates(batch);
}

// Emptying the map by exchange starts the next count from zero. Three presses of one button become
// one message with count 3 and a single click id.
void TelemetryContext::moveDelayedButtons(TelemetryBatch& batch) {
    const std::map<std::string, std::int32_t> buttons = std::exchange(delayedButtons, {});
    for (const auto& [name, count] : buttons) {
        auto& button = batch.Add<ButtonMessage_v3>();
        button.name = name;
        button.count = count;
        button.clickId = engine::NewGuid();
    }
}

void TelemetryContext::moveErrorMetrics(TelemetryBatch& batch) {
    // Ad errors go through TrackErrorMetric before the map is emptied, so a name found in both
    // sources yields one message: 2 from the ads and 3 counted here are sent as 5.
    if (sendAdStatistics) {
        for (const auto& [name, count] : IAdStatistics::Instance().GetErrors()) TrackErrorMetric(name, count);
    }
    const std::map<std::string, std::int32_t> errors = std::exchange(errorMetrics, {});
    for (const auto& [name, count] : errors) {
        auto& error = batch.Add<ErrorMetricMessage>();
        error.name = name;
        error.count = count;
    }
}

// Called every frame and not tied to sendAdStatistics. Each latency becomes its own message, so
// this relies on the Take calls handing a value over just once.
void TelemetryContext::addAdLatencies(TelemetryBatch& batch) {
    IAdStatistics& ads = IAdStatistics::Instance();
    const auto add = [&batch](TelemetryAdType type, const std::vector<float>& latencies) {
        for (const float seconds : latencies) {
            auto& latency = batch.Add<AdLatencyMessage>();
            latency.adType = static_cast<std::int32_t>(type);
            latency.instanceId = engine::NewGuid();
            latency.latency = seconds;
        }
    };
    add(TelemetryAdType::Rewarded, ads.TakeRewardedLatencies());
    add(TelemetryAdType::Interstitial, ads.TakeInterstitialLatencies());
}

void TelemetryContext::addAdFillRates(TelemetryBatch& batch) {
    const IAdStatistics::RequestStates requests = IAdStatistics::Instance().TakeRewardedRequestStates();
    // Without any finished request there is no rate to tell, so no message is added.
    if (requests.succeeded + requests.failed > 0) {
        auto& fillRate = batch.Add<AdFillRateMessage>();
        fillRate.adType = static_cast<std::int32_t>(TelemetryAdType::Rewarded);
        fillRate.instanceId = engine::NewGuid();
        fillRate.success = requests.succeeded;
        fillRate.fail = requests.failed;
    }
    // Availability counts are taken only here, so while ad statistics are off they keep adding up
    // and go out with the first update after switching on.
    const std::map<std::string, AvailabilityCounts> placements = std::exchange(adAvailability, {});
    for (const auto& [placement, counts] : placements) {
        auto& availability = batch.Add<AdAvailabilityMessage>();
        availability.placement = placement;
        availability.instanceId = engine::NewGuid();
        availability.available = counts.available;
        availability.notAvailable = counts.notAvailable;
    }
}

void TelemetryContext::TrackAdImpression(const std::string& placement, TelemetryAdType adType,
                                         TelemetryAdImpressionResult result, float latency) {
    TelemetryBatch batch = newBatch();
    auto& impression = batch.Add<AdImpressionMessage_v3>();
    impression.placement = placement;
    impression.latency = latency;
    // Enum values travel as plain numbers, so renumbering TelemetryAdType or
    // TelemetryAdImpressionResult changes what the backend receives.
    impression.adType = static_cast<std::int32_t>(adType);
    impression.result = static_cast<std::int32_t>(result);
    sendMessage(std::move(batch));
}

void TelemetryContext::TrackNotification(const std::string& id) {
    TelemetryBatch batch = newBatch();
    batch.Add<NotificationMessage>().id = id;
    sendMessage(std::move(batch));
}

void TelemetryContext::TrackRating(std::int32_t stars) {
    TelemetryBatch batch = newBatch();
    batch.Add<RatingMessage>().stars = stars;
    sendMessage(std::move(batch));
}

void TelemetryContext::TrackHeatmapEvent(const std::string& eventType, const std::string& context, float x, float y) {
    TelemetryBatch batch = newBatch();
    auto& heatmap = batch.Add<HeatMapMessage>();
    heatmap.eventType = eventType;
    heatmap.context = context;
    heatmap.x = x;
    heatmap.y = y;
    sendMessage(std::move(batch));
}

void TelemetryContext::TrackEvent(const std::string& name, float value) {
    TelemetryBatch batch = newBatch();
    auto& event = batch.Add<EventMessage_v2>();
    event.name = name;
    event.value = value;
    sendMessage(std::move(batch));
}

void TelemetryContext::TrackButton(const std::string& name, std::int32_t count) {
    TelemetryBatch batch = newBatch();
    auto& button = batch.Add<ButtonMessage_v3>();
    button.name = name;
    button.count = count;
    button.clickId = engine::NewGuid();
    sendMessage(std::move(batch));
}

// A name seen for the first time starts at 0 through operator[], so counts of 1 and 2 are held as
// 3 until the next flush.
void TelemetryContext::TrackDelayedButton(const std::string& name, std::int32_t count) { delayedButtons[name] += count; }

void TelemetryContext::TrackErrorMetric(const std::string& name, std::int32_t count) { errorMetrics[name] += count; }

void TelemetryContext::TrackAdAvailability(const std::string& placement, bool available) {
    AvailabilityCounts& counts = adAvailability[placement];
    if (available) {
        ++counts.available;
    } else {
        ++counts.notAvailable;
    }
}

void TelemetryContext::onSceneClosed(const std::string& scene, const std::string& instanceId, float duration) {
    // The switch is read when the scene closes, not when it was loaded; the tracker measures
    // either way.
    if (!sendSceneData) return;
    TelemetryBatch batch = newBatch();
    auto& closed = batch.Add<SceneDurationMessage_v2>();
    closed.scene = scene;
    closed.instanceId = instanceId;
    closed.duration = duration;
    sendMessage(std::move(batch));
}

void TelemetryContext::onScreenTiming(const std::string& screen, const std::string& instanceId, float duration) {
    if (!sendScreenData) return;
    TelemetryBatch batch = newBatch();
    auto& shown = batch.Add<ScreenDurationMessage_v2>();
    shown.screen = WithoutClone(screen);
    shown.instanceId = instanceId;
    shown.duration = duration;
    sendMessage(std::move(batch));
}

// Takes the batch by value because it either moves it into the queue or turns it into a datagram.
// The player id is asked for at each attempt, so a waiting batch goes out under the id valid at
// sending, not the one at measuring.
void TelemetryContext::sendMessage(TelemetryBatch batch) {
    const NullableString playerId = trackingIdGetter ? trackingIdGetter() : NullableString();
    if (!playerId || playerId->empty() || socket == nullptr) {
        messageQueue.push_back(std::move(batch));
        return;
    }
    auto datagram = std::make_unique<TelemetryBacthDatagram>();
    datagram->zvid = *playerId;
    datagram->time = batch.time;
    datagram->payload = batch.PayloadText();
    socket->QueueFireAndForgetDatagram(std::move(datagram), DatagramCallback());
}

void TelemetryContext::resendWaitingBatches() {
    if (messageQueue.empty()) return;
    // The queue is swapped out first because sendMessage may push onto messageQueue. Looping over
    // the member itself would invalidate the iteration; this way each batch is tried once and
    // those put back keep their order.
    std::deque<TelemetryBatch> waiting = std::exchange(messageQueue, {});
    for (TelemetryBatch& batch : waiting) sendMessage(std::move(batch));
}
