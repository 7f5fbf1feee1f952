/*
 * Writes the player's and the device's ids into the statistics' meta record; these functions are
 * the effects that the record classes take as template arguments, so both versions of a record
 * share one.
 */
#include "transactions/records/identity_records.h"

namespace identity_effects {

void StoreZorvekId(TransactionDB& db, const NullableString& id) { db.Statistics().meta.SetZVID(id); }
void StoreIdfa(TransactionDB& db, const NullableString& id) { db.Statistics().meta.SetIDFA(id); }
void StoreAppsFlyerId(TransactionDB& db, const NullableString& id) { db.Statistics().meta.SetAppsFlyerId(id); }

}  // namespace identity_effects

// Listed by ascending CommandId: 21, 22, 30, 37, 68.
void RegisterIdentityRecords(TransactionRegistry::ClassList& classes) {
    classes.push_back(TransactionClassOf<AppsFlyerIdTransaction>());
    classes.push_back(TransactionClassOf<IDFATransaction>());
    classes.push_back(TransactionClassOf<AppsFlyerIdTransaction_v2>());
    classes.push_back(TransactionClassOf<IDFATransaction_v2>());
    classes.push_back(TransactionClassOf<ZorvekIdTransaction>());
}
