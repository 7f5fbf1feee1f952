#include "backend/kestrel_v2_third_party_account_service.h"

#include "backend/kestrel_v2_socket_service.h"
#include "backend/migration_datagrams.h"
#include "foundation/timer.h"

#include <utility>

KestrelV2ThirdPartyAccountService& KestrelV2ThirdPartyAccountService::Instance() {
    static KestrelV2ThirdPartyAccountService instance(KestrelV2SocketService::Instance());
    return instance;
}

KestrelV2ThirdPartyAccountService::KestrelV2ThirdPartyAccountService(AbstractSocketServiceV2& socket)
    : socket(socket), self(std::make_shared<KestrelV2ThirdPartyAccountService*>(this)) {
    stateUpdateCallback = DatagramCallback::Bind(this, &KestrelV2ThirdPartyAccountService::googleStateUpdate);
}

KestrelV2ThirdPartyAccountService::~KestrelV2ThirdPartyAccountService() {
    socket.RemoveDatagramCallback("migration", "copyGoogleUserStateUpdate", stateUpdateCallback);
}

void KestrelV2ThirdPartyAccountService::LookupGoogleIdToken(const std::string& idToken, LookupCallback callback) {
    std::weak_ptr<KestrelV2ThirdPartyAccountService*> alive = self;
    ensureGoogleAccountMigration(idToken, [alive, idToken, callback = std::move(callback)] {
        const auto service = alive.lock();
        if (!service) return;
        auto request = std::make_unique<TPAGoogleLookupDatagaram>();
        request->idToken = idToken;
        (*service)->socket.QueueDatagram(std::move(request), DatagramCallback::Lambda([callback](const SocketDatagram& reply) {
            if (!callback) return;
            if (const auto* found = dynamic_cast<const TPALookupResultDatagram*>(&reply)) {
                callback(true, *found);
            } else {
                callback(false, std::nullopt);
            }
        }));
    });
}

void KestrelV2ThirdPartyAccountService::AssignGoogleAccount(const std::string& idToken, std::function<void(bool)> callback) {
    auto request = std::make_unique<TPAGoogleSetReferenceIdDatagram>();
    request->idToken = idToken;
    socket.QueueDatagram(std::move(request), DatagramCallback::Lambda([callback = std::move(callback)](const SocketDatagram& reply) {
        const auto* result = dynamic_cast<const TPASetReferenceIdResultDatagram*>(&reply);
        if (callback) callback(result != nullptr && result->result == "ok");
    }));
}

void KestrelV2ThirdPartyAccountService::ensureGoogleAccountMigration(const std::string& idToken,
                                                                     std::function<void()> continuation) {
    if (!accountMigrationActive) {
        log.Info("Skipping Google Account migration");
        continuation();
        return;
    }
    requestGoogleAccountMigration(idToken, std::move(continuation));
}

void KestrelV2ThirdPartyAccountService::requestGoogleAccountMigration(const std::string& idToken,
                                                                      std::function<void()> continuation) {
    log.Info("Ensuring Google Account migration");
    // One registration however often the step repeats.
    socket.RemoveDatagramCallback("migration", "copyGoogleUserStateUpdate", stateUpdateCallback);
    socket.AddDatagramCallback("migration", "copyGoogleUserStateUpdate", stateUpdateCallback);
    auto request = std::make_unique<MigrationCopyGoogleUserDatagran>();
    request->idToken = idToken;
    std::weak_ptr<KestrelV2ThirdPartyAccountService*> alive = self;
    socket.QueueDatagram(std::move(request),
                         DatagramCallback::Lambda([alive, idToken, continuation = std::move(continuation)](const SocketDatagram& reply) {
                             const auto service = alive.lock();
                             if (!service) return;
                             KestrelV2ThirdPartyAccountService& self = **service;
                             self.socket.RemoveDatagramCallback("migration", "copyGoogleUserStateUpdate",
                                                                self.stateUpdateCallback);
                             const auto* result = dynamic_cast<const MigrationCopyGoogleUserResultDatagram*>(&reply);
                             if (result != nullptr && result->result == "ok") {
                                 self.log.Info("Google Account migration completed.");
                                 continuation();
                                 return;
                             }
                             // An error reply is paced by the transport's delay after consecutive
                             // errors; any other reply would otherwise repeat the copy at once.
                             if (reply.IsError()) {
                                 self.requestGoogleAccountMigration(idToken, continuation);
                             } else {
                                 self.repeatAfterConfusedReply(idToken, continuation);
                             }
                         }));
}

void KestrelV2ThirdPartyAccountService::repeatAfterConfusedReply(const std::string& idToken,
                                                                 std::function<void()> continuation) {
    Timer* timer = Timer::Instance();
    if (timer == nullptr) return;
    std::weak_ptr<KestrelV2ThirdPartyAccountService*> alive = self;
    timer->ScheduleCallback(confusedReplyWait,
                            engine::Action::Lambda([alive, idToken, continuation = std::move(continuation)] {
                                if (const auto service = alive.lock()) {
                                    (*service)->requestGoogleAccountMigration(idToken, continuation);
                                }
                            }));
}

void KestrelV2ThirdPartyAccountService::googleStateUpdate(const SocketDatagram& datagram) {
    const auto* update = dynamic_cast<const MigrationCopyGoogleUserStateUpdateDatagram*>(&datagram);
    if (update == nullptr) return;
    log.Info("Google Account Migration update: " + update->text.value_or(std::string()));
}
