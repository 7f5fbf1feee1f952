#pragma once
// The previous backend's request queue: one HTTP request at a time, in order, each a form post
// to the base URL + its endpoint path. A request that failed on the way (status -1: no
// connection, a cut or bad reply, or its time-out) or met a gateway time-out (504) goes back to
// the head of the queue and is tried again after a pause of 10 s, doubled on each further
// failure up to 60 s; any other answer resets the pause and reaches the request's callback.
//
// The component also carries the client's clock work: every-frame and 10, 60 and 300 second
// callbacks, one-shot delayed actions and watched outside requests. It is polled once per frame
// on the main thread; the HTTP work runs on the client's own thread.

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/system/date_time.h"
#include "foundation/callback_list.h"
#include "foundation/logger.h"
#include "platform/http_client.h"

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class KestrelService : public engine::Component {
public:
    using Callback = std::function<void(std::int32_t status, const std::string& body)>;

    struct KestrelServiceRequest {
        std::string Id;
        std::string Path;
        std::optional<platform::FormFields> Data;
        std::optional<std::string> RawData;
        Callback callback;
    };

    static constexpr float initialDelay = 10;
    static constexpr float maxDelay = 60;
    // A request that has not completed by then counts as failed, so one hung connection cannot
    // hold the queue.
    static constexpr std::chrono::milliseconds requestTimeout{30'000};

    // The component; when none exists, makes a surviving object "KestrelService" carrying one.
    // Null only without an engine.
    static KestrelService* Instance();
    // The HTTP client every instance sends through; without one, a Beast client made on first
    // use. Tests and the app set it before the first request.
    static void UseHttpClient(std::shared_ptr<platform::HttpClient> client);

    // Nothing is sent while it is unset or empty.
    const std::optional<std::string>& URL() const { return url; }
    void SetURL(std::string value) { url = std::move(value); }

    // Appends a request and returns its id.
    std::string QueueRequest(std::string path, platform::FormFields fields, Callback callback);
    std::string QueueRawRequest(std::string path, std::string bytes, Callback callback);
    // Removes every waiting request with this id; the running one's answer is dropped.
    void CancelRequest(const std::string& id);
    // Forgets the running request and all waiting ones; their callbacks never run.
    void ClearQueue();

    void AddFrameCallback(engine::Action callback) { frame_callbacks.AddCallback(std::move(callback)); }
    void RemoveFrameCallback(const engine::Action& callback) { frame_callbacks.RemoveCallback(callback); }
    void AddIntervall10Callback(engine::Action callback) { intervall_10_callbacks.AddCallback(std::move(callback)); }
    void RemoveIntervall10Callback(const engine::Action& callback) { intervall_10_callbacks.RemoveCallback(callback); }
    void AddIntervall60Callback(engine::Action callback) { intervall_60_callbacks.AddCallback(std::move(callback)); }
    void RemoveIntervall60Callback(const engine::Action& callback) { intervall_60_callbacks.RemoveCallback(callback); }
    void AddIntervall300Callback(engine::Action callback) { intervall_300_callbacks.AddCallback(std::move(callback)); }
    void RemoveIntervall300Callback(const engine::Action& callback) { intervall_300_callbacks.RemoveCallback(callback); }
    // Runs `action` once `seconds` of frame time have passed.
    void ScheduleAction(float seconds, std::function<void()> action);
    // `callback` gets the request in the frame after it completed.
    void AddExternalRequest(std::shared_ptr<platform::HttpRequest> request,
                            std::function<void(const platform::HttpRequest&)> callback);

    // The local clock minus the difference seen at the last reply with a "Date" header.
    engine::DateTime GetServerTime() const;
    engine::TimeSpan ServerTimeDiff() const { return engine::TimeSpan::FromSeconds(serverDiffInSeconds); }
    engine::TimeSpan LastServerResponse() const;
    bool HasServerResponse() const { return true; }

    void SwitchExclusiveMode() { isExclusiveMode = true; }
    void SwitchPublicMode() { isExclusiveMode = false; }
    bool IsExclusiveMode() const { return isExclusiveMode; }

    // Seconds before the next request may start, and the pause after the next failure.
    float RequestTimer() const { return requestTimer; }
    float ExpoDelay() const { return expoDelay; }
    std::size_t QueuedCount() const { return requestQueue.size(); }
    bool HasRunningRequest() const { return currentRequest != nullptr; }

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    struct ScheduledAction {
        std::function<void()> action;
        float timeLeft;
    };
    struct ExternalRequest {
        std::shared_ptr<platform::HttpRequest> request;
        std::function<void(const platform::HttpRequest&)> callback;
    };

    void finishRequest();
    void startRequest();
    void runPeriodic(float delta);
    void runExternalRequests();
    void runScheduledActions(float delta);

    static KestrelService* instance;

    Logger log{"KestrelService"};
    std::optional<std::string> url;
    std::deque<KestrelServiceRequest> requestQueue;
    std::shared_ptr<platform::HttpRequest> currentRequest;
    std::optional<KestrelServiceRequest> currentRequestData;
    std::set<std::string> canceledRequests;
    float requestTimer = 0;
    float expoDelay = initialDelay;
    double serverDiffInSeconds = 0;
    engine::DateTime lastServerResponse;
    CallbackList intervall_10_callbacks{true};
    CallbackList intervall_60_callbacks{true};
    CallbackList intervall_300_callbacks{true};
    CallbackList frame_callbacks{true};
    float elapsedTime10 = 0;
    float elapsedTime60 = 0;
    float elapsedTime300 = 0;
    std::vector<ScheduledAction> scheduledActions;
    std::vector<ExternalRequest> externalRequests;
    bool isExclusiveMode = false;
};
