#include "backend/kestrel_v2_user_service.h"

#include "backend/auth_datagrams.h"
#include "backend/kestrel_v2_socket_service.h"
#include "backend/user_datagrams.h"
#include "engine/system/clock.h"
#include "foundation/timer.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

KestrelV2UserService& KestrelV2UserService::Instance() {
    static KestrelV2UserService instance(KestrelV2SocketService::Instance());
    return instance;
}

KestrelV2UserService::KestrelV2UserService(AbstractSocketServiceV2& socket)
    : socket(socket), self(std::make_shared<KestrelV2UserService*>(this)) {
    newConnection = socket.NewConnection.Subscribe(engine::Delegate<void()>::Bind(this, &KestrelV2UserService::onNewConnection));
    // Once the event has been raised for this connection it will not come again for it; before
    // that it will, and sending here too would register the connection twice.
    if (socket.ConnectionAnnounced()) registerConnection();
}

KestrelV2UserService::~KestrelV2UserService() = default;

DatagramCallback KestrelV2UserService::Reply(void (KestrelV2UserService::*handler)(const SocketDatagram&)) {
    std::weak_ptr<KestrelV2UserService*> alive = self;
    return DatagramCallback::Lambda([alive, handler](const SocketDatagram& reply) {
        if (const auto service = alive.lock()) ((*service)->*handler)(reply);
    });
}

void KestrelV2UserService::afterConfusedReply(void (KestrelV2UserService::*action)()) {
    Timer* timer = Timer::Instance();
    if (timer == nullptr) return;
    std::weak_ptr<KestrelV2UserService*> alive = self;
    timer->ScheduleCallback(confusedReplyWait, engine::Action::Lambda([alive, action] {
                                if (const auto service = alive.lock()) ((*service)->*action)();
                            }));
}

void KestrelV2UserService::SetCredentials(const std::string& newUserId, const std::string& newPassword) {
    userId = newUserId;
    password = newPassword;
}

void KestrelV2UserService::ClearCredentials() {
    userId.reset();
    password.reset();
}

bool KestrelV2UserService::HasCredentials() const {
    return userId && !userId->empty() && password && !password->empty();
}

std::string KestrelV2UserService::UserId() const { return HasHandle() ? *userId : std::string("N/A"); }

std::string KestrelV2UserService::UserHandle() const {
    if (!HasHandle()) return "N/A";
    const std::string& id = *userId;
    const std::size_t lastLength = std::min<std::size_t>(4, id.size());
    const std::size_t lastStart = id.size() - lastLength;
    const std::size_t firstStart = lastStart >= 4 ? id.size() - 8 : 0;
    return Upper(id.substr(firstStart, std::min<std::size_t>(4, lastStart - firstStart))) + "-" +
           Upper(id.substr(lastStart));
}

void KestrelV2UserService::Reset() {
    dropToken();
    ClearCredentials();
}

void KestrelV2UserService::onNewConnection() {
    log.Info("Detected new Connection. Registering connection for streams.");
    registerConnection();
}

void KestrelV2UserService::registerConnection() {
    // The reply's message token is not used by the client.
    socket.QueueDatagram(std::make_unique<UserRegisterConnectionDatagram>(),
                         DatagramCallback::Lambda([](const SocketDatagram&) {}));
}

void KestrelV2UserService::Register(const std::optional<std::string>& thirdPartyId) {
    if (registerActive) return;
    registerActive = true;
    registerThirdPartyId = thirdPartyId;
    log.Info("Registering new User on Server.");
    sendRegister();
}

void KestrelV2UserService::sendRegister() {
    auto datagram = std::make_unique<AuthRegisterDatagram>();
    datagram->thirdPartyId = registerThirdPartyId;
    socket.QueueDatagram(std::move(datagram), Reply(&KestrelV2UserService::onRegisterReply));
}

void KestrelV2UserService::onRegisterReply(const SocketDatagram& reply) {
    const auto* result = dynamic_cast<const AuthRegisterResultDatagram*>(&reply);
    if (result != nullptr && result->userId && !result->userId->empty() && result->password &&
        !result->password->empty()) {
        registerActive = false;
        userId = result->userId;
        password = result->password;
        NewCredentialsReceived.Invoke(*userId, *password);
        Login();
        return;
    }
    if (reply.IsError()) {
        log.Warn("Registration failed. Code: " + std::to_string(reply.errorCode) + " " + reply.errorText.value_or("") +
                 ". Registering again.");
        sendRegister();
        return;
    }
    // Still under way: nothing else may register meanwhile.
    log.Warn("Registration got an unexpected reply (" + std::string(reply.ClassName()) +
             "). Registering again in 5 sec.");
    afterConfusedReply(&KestrelV2UserService::sendRegister);
}

void KestrelV2UserService::Login() {
    if (loginActive) return;
    log.Info("Loging in with UserId: " + userId.value_or(std::string()));
    if (!HasHandle()) {
        log.Warn("No Credentials found!");
        return;
    }
    loginActive = true;
    sendLogin();
}

void KestrelV2UserService::sendLogin() {
    if (!HasHandle()) {
        // The credentials were forgotten while a retry waited.
        loginActive = false;
        log.Warn("No Credentials found!");
        return;
    }
    auto datagram = std::make_unique<AuthLoginPasswordDatagram>();
    datagram->userId = userId;
    datagram->password = password;
    socket.QueueDatagram(std::move(datagram), Reply(&KestrelV2UserService::onLoginReply));
}

void KestrelV2UserService::onLoginReply(const SocketDatagram& reply) {
    if (const auto* update = dynamic_cast<const AuthTokenUpdateDatagram*>(&reply)) {
        if (update->authToken && storeToken(*update->authToken)) {
            loginActive = false;
            AuthTokenUpdated.Invoke();
            return;
        }
        log.Error("Received an auth token whose payload cannot be read. Loging in again in 5 sec.");
        afterConfusedReply(&KestrelV2UserService::sendLogin);
        return;
    }
    if (reply.IsError()) {
        log.Warn("Login failed. Code: " + std::to_string(reply.errorCode) + " " + reply.errorText.value_or("") +
                 ". Loging in again.");
        sendLogin();
        return;
    }
    log.Warn("Login got an unexpected reply (" + std::string(reply.ClassName()) + "). Loging in again in 5 sec.");
    afterConfusedReply(&KestrelV2UserService::sendLogin);
}

bool KestrelV2UserService::storeToken(const std::string& token) {
    std::optional<TokenPayload> payload = TokenPayload::Decode(token);
    if (!payload) return false;
    authToken = token;
    authTokenReceived = engine::UtcNow();
    tokenPayload = std::move(payload);
    return true;
}

void KestrelV2UserService::dropToken() {
    authToken.reset();
    tokenPayload.reset();
}

bool KestrelV2UserService::isTokenExpired() {
    if (!tokenPayload) return true;
    const engine::DateTime now = engine::UtcNow();
    if (now - authTokenReceived <= freshTokenAge) return false;
    const engine::TimeSpan left = tokenPayload->ExpiresAt() - now;
    bool expired = false;
    if (left < giveUpBefore) {
        dropToken();
        expired = true;
    }
    if (left < renewBefore) Login();
    return expired;
}

bool KestrelV2UserService::HasAuthToken() {
    if (!authToken || authToken->empty()) return false;
    return !isTokenExpired();
}

std::string KestrelV2UserService::AuthToken() {
    if (isTokenExpired()) Login();
    return authToken.value_or(std::string());
}

void KestrelV2UserService::NotifyExpiredToken() {
    if (loginActive) return;
    dropToken();
    Login();
}

void KestrelV2UserService::SyncUserProperties(const std::map<std::string, std::string>& properties) {
    auto datagram = std::make_unique<UserSetPropertiesDatagram>();
    for (const auto& [key, value] : properties) datagram->properties.push_back(UserProperty{key, value});
    std::weak_ptr<KestrelV2UserService*> alive = self;
    socket.QueueDatagram(std::move(datagram), DatagramCallback::Lambda([alive](const SocketDatagram& reply) {
                             const auto service = alive.lock();
                             if (!service) return;
                             if (dynamic_cast<const UserSetPropertiesResponse*>(&reply) != nullptr) {
                                 (*service)->log.Info("Successfully updated User Properties.");
                             } else {
                                 (*service)->log.Warn("Couldn't set User Properties. Code: " +
                                                      std::to_string(reply.errorCode) + " " +
                                                      reply.errorText.value_or(std::string()));
                             }
                         }));
}
