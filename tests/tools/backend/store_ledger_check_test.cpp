/*
 * Checks purchase records against a store ledger and compares the refusal text word for word. One
 * ledger file serves the whole table of cases, and the check is given its folder, not the file. A
 * record of another class and a folder without a ledger follow after the table.
 */
#include "store_ledger_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/scratch_folder.h"
#include "transactions/records/premium_purchase_records.h"

namespace {

TEST(StoreLedgerCheck, AcceptsOnlyPurchasesTheStoreChargedForThatProduct) {
    ScratchFolder store;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the check is built.
    std::ofstream(store.Path() / "ledger.json") << R"({"transactions": [
        {"tid": "GPA.local-1", "storeProductId": "android.spacecash_pack_s", "state": "finished"},
        {"tid": "GPA.local-2", "storeProductId": "android.no_ads", "state": "open"},
        {"tid": "GPA.local-3", "storeProductId": "android.vip_monthly", "state": "pending"}]})";
    const StoreLedgerCheck check(store.Path());
    // An entry passes if its tid is in the ledger as finished or open and the product matches. A
    // pending purchase is refused in the same words as an unknown one. A single bad entry refuses
    // the whole record: in the last case the first purchase is good and the second has an empty
    // tid.
    const struct {
        std::vector<std::pair<std::string, std::string>> entries;  // tid, store product id
        std::string refusal;                                       // empty: accepted
    } cases[] = {
        {{{"GPA.local-1", "android.spacecash_pack_s"}}, ""},  // already finished: accepted, its apply grants nothing
        {{{"GPA.local-2", "android.no_ads"}, {"GPA.local-1", "android.spacecash_pack_s"}}, ""},
        {{{"GPA.local-9", "android.no_ads"}}, "ERR_VALIDATION: the store knows no purchase \"GPA.local-9\""},
        {{{"GPA.local-2", "android.spacecash_pack_xl"}},
         "ERR_VALIDATION: the store's purchase \"GPA.local-2\" is of \"android.no_ads\", not \"android.spacecash_pack_xl\""},
        {{{"GPA.local-3", "android.vip_monthly"}}, "ERR_VALIDATION: the store knows no purchase \"GPA.local-3\""},  // not charged
        {{{"GPA.local-1", "android.spacecash_pack_s"}, {"", "android.no_ads"}}, "ERR_VALIDATION: the store knows no purchase \"\""},
    };
    for (const auto& c : cases) {
        PremiumPurchaseTransaction_v6 record(2, engine::DateTime::Utc(639000000000000000));
        for (const auto& [tid, spid] : c.entries) record.AddPurchase(NullableString(tid), NullableString("p"), NullableString(spid), false, 1);
        // Acceptance is nullopt, which value_or turns into the empty refusal of the table.
        EXPECT_EQ(check.Check(record).value_or(""), c.refusal) << record.ToJson();
    }
    // Other records, and a backend without a ledger, check nothing else.
    PremiumPurchaseTransaction old(2, NullableString("p"), NullableString("s"), NullableString("x"), NullableString("r"),
                                   engine::DateTime::Utc(639000000000000000));
    EXPECT_EQ(check.Check(old), std::nullopt);
    ScratchFolder empty;
    // The same purchase as in the first accepted case, so only the absent ledger can explain the
    // refusal.
    PremiumPurchaseTransaction_v6 record(2, engine::DateTime::Utc(639000000000000000));
    record.AddPurchase(NullableString("GPA.local-1"), NullableString("p"), NullableString("android.spacecash_pack_s"), false, 1);
    EXPECT_NE(StoreLedgerCheck(empty.Path()).Check(record), std::nullopt) << "no ledger: the store charged nothing";
}

}  // namespace
