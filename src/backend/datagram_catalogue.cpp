/*
 * Holds the table of protocol classes and the two-level index that finds a class by its address.
 * EntryOf turns the static constants of a class into a row, DatagramCatalogue hands out a view of
 * the rows, and DatagramTypeLookup indexes the rows it is given, first by type and then by subtype
 * key. The index stores pointers to rows, not copies, so the rows must outlive it. The array
 * length is written out, so a new class needs both a row and a higher number.
 */
#include "backend/datagram_catalogue.h"

#include "foundation/logger.h"

#include "backend/health_datagrams.h"
#include "backend/auth_datagrams.h"
#include "backend/user_datagrams.h"
#include "backend/game_db_datagrams.h"
#include "backend/server_config_datagrams.h"
#include "backend/third_party_account_datagrams.h"
#include "backend/user_messages_datagrams.h"
#include "backend/migration_datagrams.h"
#include "backend/logs_datagrams.h"
#include "backend/telemetry_datagrams.h"

#include <array>

namespace {

// T must have a static className and attribute, derive from SocketDatagram and be constructible
// without arguments; a class that lacks one of these fails to compile here.
template <class T>
constexpr DatagramClassEntry EntryOf() {
    // The lambda captures nothing, so it converts to the plain function pointer in `create`. It
    // names the base pointer type explicitly because its return type has to match that pointer's
    // exactly.
    return {T::className, T::attribute, [] { return std::unique_ptr<SocketDatagram>(std::make_unique<T>()); }};
}

// Every class that has an address, the ones the client only carries included.
const std::array<DatagramClassEntry, 71> catalogue = {
    EntryOf<PingDatagram>(),
    EntryOf<PongDatagram>(),
    EntryOf<AuthRegisterDatagram>(),
    EntryOf<AuthRegisterResultDatagram>(),
    EntryOf<AuthLoginPasswordDatagram>(),
    EntryOf<AuthTokenUpdateDatagram>(),
    EntryOf<AuthAdminLoginDatagram>(),
    EntryOf<UserRegisterConnectionDatagram>(),
    EntryOf<USerRegisterConnectionResponse>(),
    EntryOf<UserSetPropertiesDatagram>(),
    EntryOf<UserSetPropertiesResponse>(),
    EntryOf<UserImpersonateDatagram>(),
    EntryOf<UserImpersonateResultDatagram>(),
    EntryOf<UserLookupDatagram>(),
    EntryOf<UserLookupResultDatagram>(),
    EntryOf<UserGetDatagram>(),
    EntryOf<UserGetResultDatagram>(),
    EntryOf<GameDBGetLatestTransactionIdDatagram>(),
    EntryOf<GameDBApplyTransactionDatagram>(),
    EntryOf<GameDBLastTransactionIdDatagram>(),
    EntryOf<GameDBGetUserPartitionDatagram>(),
    EntryOf<GameDBUserPartitionDatagram>(),
    EntryOf<ServerConfigGetConfigDatagram>(),
    EntryOf<ServerConfigGetConfigResultDatagram>(),
    EntryOf<ServerConfigPutConfigDatagram>(),
    EntryOf<ServerConfigPutConfigResultDatagram>(),
    EntryOf<ServerConfigListConfigsDatagram>(),
    EntryOf<ServerConfigListConfigsResultDatagram>(),
    EntryOf<ServerConfigDeleteConfigDatagram>(),
    EntryOf<ServerConfigDeleteConfigResultDatagram>(),
    EntryOf<ServerConfigPutPresetDatagram>(),
    EntryOf<ServerConfigPutPresetResultDatagram>(),
    EntryOf<ServerConfigDeletePresetDatagram>(),
    EntryOf<ServerConfigDeletePresetResultDatagram>(),
    EntryOf<ServerConfigListPresetsDatagram>(),
    EntryOf<ServerConfigListPresetsResultDatagram>(),
    EntryOf<TPAGoogleLookupDatagaram>(),
    EntryOf<TPALookupResultDatagram>(),
    EntryOf<TPAGoogleSetReferenceIdDatagram>(),
    EntryOf<TPASetReferenceIdResultDatagram>(),
    EntryOf<TPAGameCenterLookupDatagram>(),
    EntryOf<TPAGameCenterSetReferenceIdDatagram>(),
    EntryOf<UserMessagesListDatagram>(),
    EntryOf<UserMessagesListResultDatagram>(),
    EntryOf<USerMessagesNewMessageDatagram>(),
    EntryOf<UserMessagesHideDatagram>(),
    EntryOf<UserMessagesHideResultDatagram>(),
    EntryOf<UserMessagesPostDatagram>(),
    EntryOf<UserMessagesPostResultDatagram>(),
    EntryOf<MigrationCopyUserDatagram>(),
    EntryOf<MigrationCopyUserStateUpdateDatagram>(),
    EntryOf<MigrationCopyUserResultDatagram>(),
    EntryOf<MigrationGetDBDatagram>(),
    EntryOf<MigrationDBDataDatagram>(),
    EntryOf<MigrationCopyGoogleUserDatagran>(),
    EntryOf<MigrationCopyGoogleUserStateUpdateDatagram>(),
    EntryOf<MigrationCopyGoogleUserResultDatagram>(),
    EntryOf<MigrationCopyGameCenterUserDatagram>(),
    EntryOf<MigrationCopyGameCenterUserResultDatagram>(),
    EntryOf<MigrationCopyGameCenterUserStateUpdateDatagram>(),
    EntryOf<LogsStartEngineLogStreamDatagram>(),
    EntryOf<LogsStopEngineLogStreamDatagram>(),
    EntryOf<LogsSendEngineLogsDatagram>(),
    EntryOf<LogsEngineLogStreamDataDatagram>(),
    EntryOf<LogsGetDatagram>(),
    EntryOf<LogsGetResultDatagram>(),
    EntryOf<LogsStartClientStreamDatagram>(),
    EntryOf<LogsStartClientStreamResultDatagram>(),
    EntryOf<LogsStopClientStreamDatagram>(),
    EntryOf<LogsStopClientStreamResultDatagram>(),
    EntryOf<TelemetryBacthDatagram>(),
};

}  // namespace

// The view points at an array that lives as long as the program, so a lookup may keep pointers
// into it.
std::span<const DatagramClassEntry> DatagramCatalogue() { return catalogue; }

// The result is either the caller's own text or a literal, so it must not be used after that text
// is gone.
std::string_view SubTypeKey(std::string_view subType) { return subType.empty() ? "##null##" : subType; }

// Null and "" end in the same key.
std::string_view SubTypeKey(const std::optional<std::string>& subType) {
    // The explicit string_view picks the overload above; a plain std::string would fit both
    // overloads equally well and not compile.
    return subType ? SubTypeKey(std::string_view(*subType)) : "##null##";
}

DatagramTypeLookup::DatagramTypeLookup(std::span<const DatagramClassEntry> classes, Logger& log) {
    for (const DatagramClassEntry& entry : classes) {
        // The first class of a type creates its inner map, and later ones with that type join it.
        auto& bySubType = byType_[std::string(entry.attribute.type)];
        const std::string_view subKey = SubTypeKey(entry.attribute.subType);
        // try_emplace leaves an existing row in place, so on a duplicate `found` is the earlier
        // class, which the message below names first.
        const auto [found, inserted] = bySubType.try_emplace(std::string(subKey), &entry);
        if (!inserted) {
            log.Error("Duplicate Types for default datagram " + std::string(entry.attribute.type) + ":" +
                      std::string(subKey) + " resolves to: " + std::string(found->second->className) + " and " +
                      std::string(entry.className));
        }
    }
}

// `subTypeKey` must already have gone through SubTypeKey: the index never holds an empty key, so a
// raw "" finds nothing. Both maps compare with std::less<>, which lets them be searched by
// string_view without building a string.
const DatagramClassEntry* DatagramTypeLookup::Find(std::string_view type, std::string_view subTypeKey) const {
    const auto byType = byType_.find(type);
    if (byType == byType_.end()) return nullptr;
    const auto entry = byType->second.find(subTypeKey);
    return entry == byType->second.end() ? nullptr : entry->second;
}
