/*
 * Joins the fixed table of ids and names with the list of classes that can be instantiated. The
 * two are built separately: the table is written out by hand and answers name queries, while the
 * list is collected from the record families and feeds the registries. A new record class
 * therefore needs both a table entry and a registration in its family, with the same id in each.
 * InstallTransactionCatalogue connects the list to the registries, which ask for it when they
 * first look something up.
 */
#include "transactions/records/transaction_catalogue.h"

#include <algorithm>
#include <array>

#include "transactions/records/admin_message_transaction.h"
#include "transactions/records/crew_records.h"
#include "transactions/records/enter_tower_records.h"
#include "transactions/records/first_start_records.h"
#include "transactions/records/floor_records.h"
#include "transactions/records/flying_chest_records.h"
#include "transactions/records/global_boost_records.h"
#include "transactions/records/identity_records.h"
#include "transactions/records/leave_tower_records.h"
#include "transactions/records/level_and_vip_records.h"
#include "transactions/records/minigame_records.h"
#include "transactions/records/premium_purchase_records.h"
#include "transactions/records/progress_records.h"
#include "transactions/records/session_records.h"
#include "transactions/records/shop_purchase_records.h"
#include "transactions/records/tower_boost_records.h"
#include "transactions/records/tracking_records.h"

namespace {

// The entry for id n must sit at index n - 1, because TransactionClassName goes straight to that
// index and never compares the id; a gap or a swapped pair would yield wrong names. A new entry
// goes at the end, and the array size grows with it. Too many entries for the size do not compile,
// but too few do, leaving trailing entries with id 0 and an empty name.
constexpr std::array<TransactionIdEntry, 90> IdTable = {{
    {1, "InitGameTransaction"},
    {2, "UpgradeFloorTransaction"},
    {3, "ResearchFloorTransaction"},
    {4, "SuspendTransaction"},
    {5, "EnterTowerTransaction"},
    {6, "ClaimFloorTransaction"},
    {7, "LeaveTowerTransaction"},
    {8, "SessionStartTransaction"},
    {9, "SessionEndTransaction"},
    {10, "EnterTowerTransaction_v2"},
    {11, "AddTowerBoostTransaction"},
    {12, "RemoveTowerBoostTransaction"},
    {13, "ExtendTowerBoostTransaction"},
    {14, "ReduceTowerBoostTransaction"},
    {15, "AddCrewMemberTransaction"},
    {16, "AssignCrewMemberTransaction"},
    {17, "ResignCrewMemberTransaction"},
    {18, "BuyShipTransaction"},
    {19, "LeaveTowerTransaction_v2"},
    {20, "AddCrewMemberTransaction_v2"},
    {21, "AppsFlyerIdTransaction"},
    {22, "IDFATransaction"},
    {23, "TrackingTransaction"},
    {24, "FlyingChestTransaction"},
    {25, "PremiumPurchaseTransaction"},
    {26, "PremiumPurchaseTransaction_v2"},
    {27, "InitGameTransaction_v2"},
    {28, "AddCrewMemberTransaction_v3"},
    {29, "AddTowerBoostTransaction_v2"},
    {30, "AppsFlyerIdTransaction_v2"},
    {31, "AssignCrewMemberTransaction_v2"},
    {32, "BuyShipTransaction_v2"},
    {33, "ClaimFloorTransaction_v2"},
    {34, "EnterTowerTransaction_v3"},
    {35, "ExtendTowerBoostTransaction_v2"},
    {36, "FlyingChestTransaction_v2"},
    {37, "IDFATransaction_v2"},
    {38, "LeaveTowerTransaction_v3"},
    {39, "PremiumPurchaseTransaction_v3"},
    {40, "ReduceTowerBoostTransaction_v2"},
    {41, "RemoveTowerBoostTransaction_v2"},
    {42, "ResearchFloorTransaction_v2"},
    {43, "ResignCrewMemberTransaction_v2"},
    {44, "SessionEndTransaction_v2"},
    {45, "SessionStartTransaction_v2"},
    {46, "TrackingTransaction_v2"},
    {47, "UpgradeFloorTransaction_v2"},
    {48, "UnlockAchievementTransaction"},
    {49, "MarkAchievementSubmittedTransaction"},
    {50, "ClaimFloorTransaction_v3"},
    {51, "RatingTransaction"},
    {52, "ClaimTowerTransaction"},
    {53, "PremiumPurchaseTransaction_v4"},
    {54, "PurchaseItemTransaction"},
    {55, "PurchaseInstantCreditsTransaction"},
    {56, "MigrateTowerBoostTransaction"},
    {57, "AddGlobalBoostTransaction"},
    {58, "ExtendGlobalBoostTransaction"},
    {59, "RemoveGlobalBoostTransaction"},
    {60, "ReduceGlobalBoostTransaction"},
    {61, "PlayerLevelUpTransaction"},
    {62, "UseInstantCreditsTransaction"},
    {63, "PlayMiniGameTransaction"},
    {64, "WatchVideoMiniGameTransaction"},
    {65, "PurchaseEnergyTransaction"},
    {66, "SetTutorialIdTransaction"},
    {67, "PurchaseItemTransaction_v2"},
    {68, "ZorvekIdTransaction"},
    {69, "AdminMessageTransaction"},
    {70, "EnterTowerTransaction_v4"},
    {71, "FlyingChestTransaction_v3"},
    {72, "SetSurveyIdTransaction"},
    {73, "AddCrewMemberTransaction_v4"},
    {74, "EnterTowerTransaction_v5"},
    {75, "FlyingChestTransaction_v4"},
    {76, "DepositDailyVipRewardTransaction"},
    {77, "WithdrawDailyVipRewardTransaction"},
    {78, "PremiumPurchaseTransaction_v5"},
    {79, "UpdateGoogleSubscriptionTransaction"},
    {80, "VipPopupTransaction"},
    {81, "InitGameTransaction_v3"},
    {82, "DevLogTransaction"},
    {83, "AttributionTransaction"},
    {84, "FlyingChestTransaction_v5"},
    {85, "AddCrewMemberTransaction_v5"},
    {86, "EnterTowerTransaction_v6"},
    {87, "FlyingChestTransaction_v6"},
    {88, "AttributionTransaction_v2"},
    {89, "AttributionTransaction_v3"},
    {90, "PremiumPurchaseTransaction_v6"},
}};

}  // namespace

// The span points at static storage, so it copies nothing and stays valid for the whole run.
std::span<const TransactionIdEntry> TransactionIdTable() { return IdTable; }

std::string_view TransactionClassName(std::int32_t id) {
    // Id 56 reads index 55, MigrateTowerBoostTransaction, while 0, -3 and 91 give an empty name.
    // The check must come before the cast below, where id 0 would turn -1 into a huge index.
    // Casting the size to a signed type keeps negative ids negative in the comparison.
    if (id < 1 || id > static_cast<std::int32_t>(IdTable.size())) return {};
    return IdTable[static_cast<std::size_t>(id - 1)].className;
}

// Each family appends its classes to the shared list. The tracking family adds 23, 46, 83, 82, 88
// and 89 before the tower boosts, whose ids begin at 11, so only the sort brings the result into
// id order. The order of the calls matters only when two classes claim the same id.
TransactionRegistry::ClassList TransactionCatalogue() {
    TransactionRegistry::ClassList classes;
    RegisterFirstStartRecords(classes);
    RegisterSessionRecords(classes);
    RegisterIdentityRecords(classes);
    RegisterTrackingRecords(classes);
    RegisterFlyingChestRecords(classes);
    RegisterMiniGameRecords(classes);
    RegisterLevelAndVipRecords(classes);
    RegisterProgressRecords(classes);
    RegisterAdminMessageRecords(classes);
    RegisterFloorRecords(classes);
    RegisterEnterTowerRecords(classes);
    RegisterLeaveTowerRecords(classes);
    RegisterCrewRecords(classes);
    RegisterTowerBoostRecords(classes);
    RegisterGlobalBoostRecords(classes);
    RegisterPremiumPurchaseRecords(classes);
    RegisterShopPurchaseRecords(classes);
    // Stable, so that of two classes claiming one id the family listed first keeps it.
    std::stable_sort(classes.begin(), classes.end(),
                     [](const TransactionClass& a, const TransactionClass& b) { return a.id < b.id; });
    return classes;
}

// Passes the function, not a finished list, so each registry without its own source builds a fresh
// list at its first lookup. This must run before that lookup, because a registry fills once and
// keeps what it found then.
void InstallTransactionCatalogue() { TransactionRegistry::SetClassSource(TransactionCatalogue); }
