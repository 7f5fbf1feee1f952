#pragma once
// The previous backend's account: the credentials and the session id a login gives. The password
// and the session id are secrets: they go only into the form fields of the requests below and
// are never logged. Main thread only.

#include "backend/kestrel_config_manager.h"
#include "engine/core/event.h"
#include "foundation/logger.h"

#include <functional>
#include <memory>
#include <string>

struct RegisterResponse {
    std::string userId;
    std::string password;
    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
        fields("password", password);
    }
};

struct LoginResponse {
    std::string userId;
    std::string sessionId;
    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("userId", userId);
        fields("sessionId", sessionId);
    }
};

struct ValidateResponse {
    bool result = false;
    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("result", result);
    }
};

class KestrelUserService {
public:
    static constexpr double registerRetrySeconds = 10;

    static KestrelUserService& Instance();
    explicit KestrelUserService(const KestrelConfigManager& config);

    void SetCredentials(std::string userId, std::string password);
    void ClearCredentials();
    bool HasCredentials() const { return !userId.empty() && !password.empty(); }
    bool HasHandle() const { return !userId.empty(); }
    // "N/A" without a user id.
    std::string UserId() const { return userId.empty() ? "N/A" : userId; }
    // "N/A" without a user id, else the four characters from 8 before the end and the last four,
    // upper-cased and joined by "-".
    std::string UserHandle() const;

    // Asks for a new account; a 200 carrying both fields stores them, raises
    // NewCredentialsReceived, calls `callback` and logs in. Anything else asks again after 10 s.
    void Register(std::function<void(const std::string& userId, const std::string& password)> callback);
    // Posts the login; a 200 carrying a session id stores it and raises SessionIdReceived. Other
    // answers are ignored: the caller retries.
    void LoginWithCredentials();
    // `callback` gets the server's verdict, false on any failure.
    void CheckCredentials(const std::string& userId, const std::string& password, std::function<void(bool)> callback);
    // Forgets the session id and, with complete credentials, logs in again.
    void InvalidateSession();
    const std::string& SessionId() const { return sessionId; }
    bool HasSessionId() const { return !sessionId.empty(); }
    void ClearSession() { sessionId.clear(); }

    engine::Event<const std::string&, const std::string&> NewCredentialsReceived;
    engine::Event<> SessionIdReceived;

private:
    const KestrelConfigManager& config;
    Logger log{"KestrelUserService"};
    std::string userId;
    std::string password;
    std::string sessionId;
    // Answers and the register retry hold this weakly and do nothing once the service is gone.
    std::shared_ptr<KestrelUserService*> self;
};
