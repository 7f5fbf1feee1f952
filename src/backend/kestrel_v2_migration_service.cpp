#include "backend/kestrel_v2_migration_service.h"

#include "backend/kestrel_v2_socket_service.h"

#include <utility>

namespace {

std::string FailureText(const SocketDatagram& reply) {
    if (reply.errorText && !reply.errorText->empty()) return *reply.errorText;
    return "Unknown Error";
}

}  // namespace

KestrelV2MigrationService& KestrelV2MigrationService::Instance() {
    static KestrelV2MigrationService instance(KestrelV2SocketService::Instance());
    return instance;
}

KestrelV2MigrationService::KestrelV2MigrationService(AbstractSocketServiceV2& socket)
    : socket(socket), self(std::make_shared<KestrelV2MigrationService*>(this)) {
    stateUpdateCallback = DatagramCallback::Bind(this, &KestrelV2MigrationService::onStateUpdate);
    socket.AddDatagramCallback("migration", "copyUserStateUpdate", stateUpdateCallback);
}

KestrelV2MigrationService::~KestrelV2MigrationService() {
    socket.RemoveDatagramCallback("migration", "copyUserStateUpdate", stateUpdateCallback);
}

void KestrelV2MigrationService::CopyUser(const std::string& userId, const std::string& password) {
    auto request = std::make_unique<MigrationCopyUserDatagram>();
    request->userId = userId;
    request->password = password;
    std::weak_ptr<KestrelV2MigrationService*> alive = self;
    socket.QueueDatagram(std::move(request), DatagramCallback::Lambda([alive](const SocketDatagram& reply) {
        const auto service = alive.lock();
        if (!service) return;
        if (dynamic_cast<const MigrationCopyUserResultDatagram*>(&reply) != nullptr) {
            (*service)->MigrationCompleted.Invoke();
        } else {
            (*service)->MigrationFailed.Invoke(FailureText(reply));
        }
    }));
}

void KestrelV2MigrationService::GetDB(const std::string& userId, const std::string& password,
                                      const std::vector<std::string>& partitionIds) {
    auto request = std::make_unique<MigrationGetDBDatagram>();
    request->userId = userId;
    request->password = password;
    request->partitions = partitionIds;
    std::weak_ptr<KestrelV2MigrationService*> alive = self;
    socket.QueueDatagram(std::move(request), DatagramCallback::Lambda([alive](const SocketDatagram& reply) {
        const auto service = alive.lock();
        if (!service) return;
        if (const auto* data = dynamic_cast<const MigrationDBDataDatagram*>(&reply)) {
            (*service)->DBRetrieved.Invoke(*data);
        } else {
            (*service)->DBRetrievalFailed.Invoke(FailureText(reply));
        }
    }));
}

void KestrelV2MigrationService::onStateUpdate(const SocketDatagram& datagram) {
    const auto* update = dynamic_cast<const MigrationCopyUserStateUpdateDatagram*>(&datagram);
    if (update == nullptr) return;
    StatusUpdated.Invoke(update->text.value_or(std::string()));
}
