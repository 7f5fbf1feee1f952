#pragma once
// Which backend player belongs to a platform games-account sign-in, and the binding of the
// signed-in account to the current player. Callers get the answer or a failure; nothing is
// retried here except the copy of the account from the previous backend, which must succeed
// before a lookup; the copy repeats after an error reply, paced by the transport, or 5 seconds
// after any other reply that is not "ok". Main thread only.

#include "backend/abstract_socket_service_v2.h"
#include "backend/third_party_account_datagrams.h"
#include "engine/system/date_time.h"
#include "foundation/logger.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KestrelV2ThirdPartyAccountService {
public:
    // The copy is repeated this long after a reply that is neither "ok" nor an error.
    static constexpr engine::TimeSpan confusedReplyWait = engine::TimeSpan::FromSeconds(5);

    // Found, and the reply when found.
    using LookupCallback = std::function<void(bool, const std::optional<TPALookupResultDatagram>&)>;

    // The process-wide service over the process-wide socket, made on first use.
    static KestrelV2ThirdPartyAccountService& Instance();

    explicit KestrelV2ThirdPartyAccountService(AbstractSocketServiceV2& socket);
    ~KestrelV2ThirdPartyAccountService();
    KestrelV2ThirdPartyAccountService(const KestrelV2ThirdPartyAccountService&) = delete;
    KestrelV2ThirdPartyAccountService& operator=(const KestrelV2ThirdPartyAccountService&) = delete;

    // (true, the reply) for a "lookupResult"; (false, none) for any other reply, an error or a
    // time-out.
    void LookupGoogleIdToken(const std::string& idToken, LookupCallback callback);
    // True exactly when the server answers "ok".
    void AssignGoogleAccount(const std::string& idToken, std::function<void(bool)> callback);
    // Whether a lookup first copies the account from the previous backend; off in the game.
    void SetAccountMigrationActive(bool active) { accountMigrationActive = active; }

private:
    void ensureGoogleAccountMigration(const std::string& idToken, std::function<void()> continuation);
    void requestGoogleAccountMigration(const std::string& idToken, std::function<void()> continuation);
    void repeatAfterConfusedReply(const std::string& idToken, std::function<void()> continuation);
    void googleStateUpdate(const SocketDatagram& datagram);

    AbstractSocketServiceV2& socket;
    Logger log{"KestrelV2ThirdPartyAccountService"};
    bool accountMigrationActive = false;
    DatagramCallback stateUpdateCallback;
    // Reply handlers hold this weakly and do nothing once the service is gone.
    std::shared_ptr<KestrelV2ThirdPartyAccountService*> self;
};
