#include "backend/kestrel_user_service.h"

#include "backend/kestrel_service.h"
#include "foundation/timer.h"
#include "transactions/json_fields.h"

#include <algorithm>
#include <cctype>
#include <utility>

KestrelUserService& KestrelUserService::Instance() {
    static KestrelUserService instance(KestrelConfigManager::Instance());
    return instance;
}

KestrelUserService::KestrelUserService(const KestrelConfigManager& config)
    : config(config), self(std::make_shared<KestrelUserService*>(this)) {}

void KestrelUserService::SetCredentials(std::string newUserId, std::string newPassword) {
    userId = std::move(newUserId);
    password = std::move(newPassword);
}

void KestrelUserService::ClearCredentials() {
    userId.clear();
    password.clear();
}

std::string KestrelUserService::UserHandle() const {
    if (userId.empty()) return "N/A";
    const std::size_t n = userId.size();
    const std::size_t start = n >= 8 ? n - 8 : 0;
    std::string handle = userId.substr(start, 4) + "-" + userId.substr(n >= 4 ? n - 4 : 0);
    std::transform(handle.begin(), handle.end(), handle.begin(), [](unsigned char c) { return std::toupper(c); });
    return handle;
}

void KestrelUserService::Register(std::function<void(const std::string&, const std::string&)> callback) {
    log.Info("Registering new User on Server.");
    KestrelService* service = KestrelService::Instance();
    if (service == nullptr) return;
    std::weak_ptr<KestrelUserService*> alive = self;
    service->QueueRequest(config.AuthEndpoint(), {{"action", "register"}},
                          [alive, callback](std::int32_t status, const std::string& body) {
                              const auto me = alive.lock();
                              if (!me) return;
                              KestrelUserService& user = **me;
                              RegisterResponse answer;
                              if (status == 200 && FromJsonText(body, answer) && !answer.userId.empty() &&
                                  !answer.password.empty()) {
                                  user.SetCredentials(answer.userId, answer.password);
                                  user.NewCredentialsReceived.Invoke(user.userId, user.password);
                                  if (callback) callback(user.userId, user.password);
                                  user.LoginWithCredentials();
                                  return;
                              }
                              // A 200 without both fields is no account either.
                              Timer* timer = Timer::Instance();
                              if (timer == nullptr) return;
                              timer->ScheduleCallback(engine::TimeSpan::FromSeconds(registerRetrySeconds),
                                                      engine::Action::Lambda([alive, callback] {
                                                          if (const auto again = alive.lock()) (*again)->Register(callback);
                                                      }));
                          });
}

void KestrelUserService::LoginWithCredentials() {
    log.Info("Loging in with UserId: " + userId);
    if (userId.empty()) {
        log.Warn("No Credentials found!");
        return;
    }
    KestrelService* service = KestrelService::Instance();
    if (service == nullptr) return;
    std::weak_ptr<KestrelUserService*> alive = self;
    service->QueueRequest(config.AuthEndpoint(), {{"action", "login_password"}, {"userId", userId}, {"password", password}},
                          [alive](std::int32_t status, const std::string& body) {
                              const auto me = alive.lock();
                              if (!me) return;
                              KestrelUserService& user = **me;
                              LoginResponse answer;
                              // An empty session id would pass HasSessionId's test as none and
                              // still be sent; a 200 without one is a failed login.
                              if (status != 200 || !FromJsonText(body, answer) || answer.sessionId.empty()) return;
                              user.log.Info("Received Session Id: ");
                              user.sessionId = answer.sessionId;
                              user.SessionIdReceived.Invoke();
                          });
}

void KestrelUserService::CheckCredentials(const std::string& checkedUserId, const std::string& checkedPassword,
                                          std::function<void(bool)> callback) {
    KestrelService* service = KestrelService::Instance();
    if (service == nullptr) return;
    service->QueueRequest(config.AuthEndpoint(),
                          {{"action", "validate_credentials"}, {"userId", checkedUserId}, {"password", checkedPassword}},
                          [callback](std::int32_t status, const std::string& body) {
                              ValidateResponse answer;
                              const bool valid = status == 200 && FromJsonText(body, answer) && answer.result;
                              if (callback) callback(valid);
                          });
}

void KestrelUserService::InvalidateSession() {
    if (sessionId.empty()) return;
    sessionId.clear();
    if (HasCredentials()) LoginWithCredentials();
}
