#include "backend/kestrel_service.h"

#include "engine/core/engine.h"
#include "engine/system/clock.h"
#include "engine/system/guid.h"
#include "platform/beast_http_client.h"

#include <algorithm>
#include <utility>

KestrelService* KestrelService::instance = nullptr;

namespace {

std::shared_ptr<platform::HttpClient>& SharedHttpClient() {
    static std::shared_ptr<platform::HttpClient> client;
    return client;
}

platform::HttpClient& HttpClient() {
    std::shared_ptr<platform::HttpClient>& client = SharedHttpClient();
    if (!client) client = std::make_shared<platform::BeastHttpClient>();
    return *client;
}

}  // namespace

KestrelService* KestrelService::Instance() {
    if (instance != nullptr) return instance;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    KestrelService* service = engine->GetWorld().CreateObject("KestrelService")->AddComponent<KestrelService>();
    if (instance == nullptr) instance = service;
    return instance;
}

void KestrelService::UseHttpClient(std::shared_ptr<platform::HttpClient> client) { SharedHttpClient() = std::move(client); }

void KestrelService::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    lastServerResponse = engine::UtcNow();
    GetEngine().GetWorld().KeepAcrossSceneLoads(&GetObject());
}

void KestrelService::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::string KestrelService::QueueRequest(std::string path, platform::FormFields fields, Callback callback) {
    std::string id = engine::NewGuid();
    requestQueue.push_back({id, std::move(path), std::move(fields), std::nullopt, std::move(callback)});
    return id;
}

std::string KestrelService::QueueRawRequest(std::string path, std::string bytes, Callback callback) {
    std::string id = engine::NewGuid();
    requestQueue.push_back({id, std::move(path), std::nullopt, std::move(bytes), std::move(callback)});
    return id;
}

void KestrelService::CancelRequest(const std::string& id) {
    std::erase_if(requestQueue, [&](const KestrelServiceRequest& request) { return request.Id == id; });
    if (currentRequestData && currentRequestData->Id == id) canceledRequests.insert(id);
}

void KestrelService::ClearQueue() {
    requestQueue.clear();
    currentRequest.reset();
    currentRequestData.reset();
    canceledRequests.clear();
}

void KestrelService::ScheduleAction(float seconds, std::function<void()> action) {
    scheduledActions.push_back({std::move(action), seconds});
}

void KestrelService::AddExternalRequest(std::shared_ptr<platform::HttpRequest> request,
                                        std::function<void(const platform::HttpRequest&)> callback) {
    externalRequests.push_back({std::move(request), std::move(callback)});
}

engine::DateTime KestrelService::GetServerTime() const {
    return engine::UtcNow() - engine::TimeSpan::FromSeconds(serverDiffInSeconds);
}

engine::TimeSpan KestrelService::LastServerResponse() const { return engine::UtcNow() - lastServerResponse; }

void KestrelService::OnUpdate(double deltaSeconds) {
    const auto delta = static_cast<float>(deltaSeconds);
    if (requestTimer > 0) requestTimer -= delta;
    if (currentRequest && currentRequest->IsDone()) finishRequest();
    if (!currentRequest && !requestQueue.empty() && url && !url->empty() && requestTimer <= 0) startRequest();
    runPeriodic(delta);
    runExternalRequests();
    runScheduledActions(delta);
}

void KestrelService::finishRequest() {
    const platform::HttpResponse response = currentRequest->Response();
    KestrelServiceRequest request = std::move(*currentRequestData);
    currentRequest.reset();
    currentRequestData.reset();
    if (response.date) {
        serverDiffInSeconds = (engine::UtcNow() - *response.date).TotalSeconds();
        lastServerResponse = engine::UtcNow();
    }
    if (canceledRequests.erase(request.Id) > 0) return;
    if (response.status == 504 || response.status == -1) {
        requestQueue.push_front(std::move(request));
        requestTimer = expoDelay;
        expoDelay = std::min(expoDelay * 2, maxDelay);
        return;
    }
    if (response.status != 200) log.Warn("response: " + std::to_string(response.status) + " " + response.body);
    expoDelay = initialDelay;
    if (request.callback) request.callback(response.status, response.body);
}

void KestrelService::startRequest() {
    currentRequestData = std::move(requestQueue.front());
    requestQueue.pop_front();
    const std::string target = *url + currentRequestData->Path;
    if (currentRequestData->Data) {
        currentRequest = HttpClient().Post(target, std::string(platform::FormContentType),
                                           platform::EncodeForm(*currentRequestData->Data), requestTimeout);
    } else if (currentRequestData->RawData) {
        currentRequest = HttpClient().Post(target, "application/octet-stream", *currentRequestData->RawData, requestTimeout);
    } else {
        currentRequest = HttpClient().Get(target, requestTimeout);
    }
}

void KestrelService::runPeriodic(float delta) {
    elapsedTime10 += delta;
    elapsedTime60 += delta;
    elapsedTime300 += delta;
    if (elapsedTime10 >= 10) {
        elapsedTime10 -= 10;
        intervall_10_callbacks.CallCallbacks();
    }
    if (elapsedTime60 >= 60) {
        elapsedTime60 -= 60;
        intervall_60_callbacks.CallCallbacks();
    }
    if (elapsedTime300 >= 300) {
        elapsedTime300 -= 300;
        intervall_300_callbacks.CallCallbacks();
    }
    frame_callbacks.CallCallbacks();
}

void KestrelService::runExternalRequests() {
    std::vector<ExternalRequest> completed;
    for (auto it = externalRequests.begin(); it != externalRequests.end();) {
        if (it->request->IsDone()) {
            completed.push_back(std::move(*it));
            it = externalRequests.erase(it);
        } else {
            ++it;
        }
    }
    for (const ExternalRequest& done : completed) {
        if (done.callback) done.callback(*done.request);
    }
}

void KestrelService::runScheduledActions(float delta) {
    std::vector<std::function<void()>> due;
    for (auto it = scheduledActions.begin(); it != scheduledActions.end();) {
        it->timeLeft -= delta;
        if (it->timeLeft <= 0) {
            due.push_back(std::move(it->action));
            it = scheduledActions.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& action : due) {
        if (action) action();
    }
}
