#pragma once
// The player's own id and the device's advertising and attribution ids, kept in the meta record
// of the statistics. A null id is stored as null.

#include "transactions/records/string_id_record.h"
#include "transactions/transaction_registry.h"

namespace identity_effects {
void StoreZorvekId(TransactionDB& db, const NullableString& id);
void StoreIdfa(TransactionDB& db, const NullableString& id);
void StoreAppsFlyerId(TransactionDB& db, const NullableString& id);
}  // namespace identity_effects

// The player's id, made once at the first boot: "ZV_" and 32 hexadecimal digits.
class ZorvekIdTransaction final : public StringIdRecord<TransactionV2, identity_effects::StoreZorvekId> {
public:
    static constexpr std::int32_t CommandId = 68;
    using StringIdRecord::StringIdRecord;
    std::string_view TypeName() const override { return "ZorvekIdTransaction"; }
};

class IDFATransaction final : public StringIdRecord<TransactionV1, identity_effects::StoreIdfa> {
public:
    static constexpr std::int32_t CommandId = 22;
    using StringIdRecord::StringIdRecord;
    std::string_view TypeName() const override { return "IDFATransaction"; }
};

class IDFATransaction_v2 final : public StringIdRecord<TransactionV2, identity_effects::StoreIdfa> {
public:
    static constexpr std::int32_t CommandId = 37;
    using StringIdRecord::StringIdRecord;
    std::string_view TypeName() const override { return "IDFATransaction_v2"; }
};

class AppsFlyerIdTransaction final : public StringIdRecord<TransactionV1, identity_effects::StoreAppsFlyerId> {
public:
    static constexpr std::int32_t CommandId = 21;
    using StringIdRecord::StringIdRecord;
    std::string_view TypeName() const override { return "AppsFlyerIdTransaction"; }
};

class AppsFlyerIdTransaction_v2 final : public StringIdRecord<TransactionV2, identity_effects::StoreAppsFlyerId> {
public:
    static constexpr std::int32_t CommandId = 30;
    using StringIdRecord::StringIdRecord;
    std::string_view TypeName() const override { return "AppsFlyerIdTransaction_v2"; }
};

void RegisterIdentityRecords(TransactionRegistry::ClassList& classes);
