#pragma once
// The player's backend identity: the user id and password the server issued for this install,
// registration when there are none, the login that yields the auth token, the token's renewal by
// its expiry time, and the registration of every new connection for the server's pushes. It is
// the transport's token source.
//
// The password and the token are secrets: they go only into the requests that need them and are
// never written to a log. The password rests in the game database's credential storage; this
// service keeps it in memory only.
//
// Registration and login repeat after every failed reply: at once after an error reply (the
// transport spaces the attempts of a failing pair), after 5 seconds after a reply of another
// class or a token that cannot be read, so a confused server cannot make the client send in a
// loop. Main thread only.

#include "backend/abstract_socket_service_v2.h"
#include "backend/i_auth_token_provider.h"
#include "backend/token_payload.h"
#include "engine/core/event.h"
#include "engine/core/subscription.h"
#include "engine/system/date_time.h"
#include "foundation/logger.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class KestrelV2UserService : public IAuthTokenProvider {
public:
    static constexpr engine::TimeSpan confusedReplyWait = engine::TimeSpan::FromSeconds(5);
    // A token younger than this is used without looking at its expiry.
    static constexpr engine::TimeSpan freshTokenAge = engine::TimeSpan::FromSeconds(10 * 60);
    // With less than this left a login renews the token in the background...
    static constexpr engine::TimeSpan renewBefore = engine::TimeSpan::FromSeconds(15 * 60);
    // ...and with less than this it is given up.
    static constexpr engine::TimeSpan giveUpBefore = engine::TimeSpan::FromSeconds(60);

    // The process-wide service over the process-wide socket, made on first use.
    static KestrelV2UserService& Instance();

    // A service of its own over `socket` (tests and tools). Registers the connection at once when
    // the socket is connected already.
    explicit KestrelV2UserService(AbstractSocketServiceV2& socket);
    ~KestrelV2UserService() override;
    KestrelV2UserService(const KestrelV2UserService&) = delete;
    KestrelV2UserService& operator=(const KestrelV2UserService&) = delete;

    // Keeps both; sends nothing.
    void SetCredentials(const std::string& userId, const std::string& password);
    void ClearCredentials();
    // User id and password are both non-empty.
    bool HasCredentials() const;
    // The user id, or "N/A" without one.
    std::string UserId() const;
    bool HasHandle() const { return userId.has_value() && !userId->empty(); }
    // The short public id: "N/A" without a user id; otherwise the 4 characters that start 8
    // before the end, "-", the last 4, upper-cased. An id shorter than 8 characters gives its
    // last (up to) 4 after the "-" and the (up to) 4 before them in front of it.
    std::string UserHandle() const;

    // Asks the server for a new user; `thirdPartyId` is a platform account, or none. Does nothing
    // while a registration is under way.
    void Register(const std::optional<std::string>& thirdPartyId);
    // Logs in with the stored credentials; does nothing while a login is under way, and only
    // warns without a user id.
    void Login();
    // Forgets token, user id and password.
    void Reset();

    // Sends the properties; the answer is only logged.
    void SyncUserProperties(const std::map<std::string, std::string>& properties);

    // IAuthTokenProvider. A token counts from its arrival: for 10 minutes it is used as it is;
    // later a login starts once less than 15 minutes are left, and with less than one minute
    // left the token is dropped.
    bool HasAuthToken() override;
    std::string AuthToken() override;
    void NotifyExpiredToken() override;

    const std::optional<TokenPayload>& Payload() const { return tokenPayload; }
    bool LoginActive() const { return loginActive; }
    bool RegisterActive() const { return registerActive; }

    // The server made a new user for this install: user id, password.
    engine::Event<std::string, std::string> NewCredentialsReceived;
    // A new token was stored.
    engine::Event<> AuthTokenUpdated;

private:
    void onNewConnection();
    void registerConnection();
    void sendRegister();
    void onRegisterReply(const SocketDatagram& reply);
    void sendLogin();
    void onLoginReply(const SocketDatagram& reply);
    // False when the token's payload cannot be read; nothing is kept then.
    bool storeToken(const std::string& token);
    void dropToken();
    bool isTokenExpired();
    // A reply handler that does nothing once this service is gone.
    DatagramCallback Reply(void (KestrelV2UserService::*handler)(const SocketDatagram&));
    // Runs `action` after the wait for a confused server, unless this service is gone by then.
    void afterConfusedReply(void (KestrelV2UserService::*action)());

    AbstractSocketServiceV2& socket;
    Logger log{"KestrelV2UserService"};
    std::optional<std::string> userId;
    std::optional<std::string> password;
    bool registerActive = false;
    std::optional<std::string> registerThirdPartyId;
    std::optional<std::string> authToken;
    engine::DateTime authTokenReceived;
    std::optional<TokenPayload> tokenPayload;
    bool loginActive = false;

    engine::Subscription newConnection;
    // Scheduled retries hold this weakly and do nothing once the service is gone.
    std::shared_ptr<KestrelV2UserService*> self;
};
