#pragma once
// Copies of a player from the previous backend, and a player's database partitions handed out
// by the server. The answers come as events; nothing is retried here. Main thread only.

#include "backend/abstract_socket_service_v2.h"
#include "backend/migration_datagrams.h"
#include "engine/core/event.h"

#include <memory>
#include <string>
#include <vector>

class KestrelV2MigrationService {
public:
    // The process-wide service over the process-wide socket, made on first use.
    static KestrelV2MigrationService& Instance();

    explicit KestrelV2MigrationService(AbstractSocketServiceV2& socket);
    ~KestrelV2MigrationService();
    KestrelV2MigrationService(const KestrelV2MigrationService&) = delete;
    KestrelV2MigrationService& operator=(const KestrelV2MigrationService&) = delete;

    // MigrationCompleted once the server answers the copy, whatever its result text says;
    // MigrationFailed with the error otherwise.
    void CopyUser(const std::string& userId, const std::string& password);
    // DBRetrieved with the partitions, or DBRetrievalFailed with the error.
    void GetDB(const std::string& userId, const std::string& password, const std::vector<std::string>& partitionIds);

    engine::Event<const std::string&> StatusUpdated;
    engine::Event<> MigrationCompleted;
    engine::Event<const std::string&> MigrationFailed;
    engine::Event<const MigrationDBDataDatagram&> DBRetrieved;
    engine::Event<const std::string&> DBRetrievalFailed;

private:
    void onStateUpdate(const SocketDatagram& datagram);

    AbstractSocketServiceV2& socket;
    DatagramCallback stateUpdateCallback;
    // Reply handlers hold this weakly and do nothing once the service is gone.
    std::shared_ptr<KestrelV2MigrationService*> self;
};
