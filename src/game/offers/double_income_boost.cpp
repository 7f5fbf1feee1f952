/*
 * Reads, starts and extends one stored global boost, changing it only through records the database
 * accepts. No state is kept between calls: the entry is looked up afresh and measured against a
 * time the caller passes in. A watched video first clears an expired entry, then adds or extends,
 * and each accepted write marks the boost caches dirty.
 */
#include "game/offers/double_income_boost.h"

#include <algorithm>
#include <cmath>

#include "foundation/logger.h"
#include "game/boosts/global_boost_manager.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/global_boost_records.h"

namespace {

Logger boostLog("DoubleIncomeBoost");

constexpr GlobalBoostTypes Type = GlobalBoostTypes::Boost_x2_Ad;

// The boost caches read LIVE again only when told, so every accepted change tells them.
bool Apply(ITransaction& record) {
    if (TransactionDBManager::Instance().ApplyTransaction(record)) {
        GlobalBoostManager::Instance().SetDirty();
        return true;
    }
    boostLog.Error(std::string("The double-income record ") + std::string(record.TypeName()) + " was refused.");
    return false;
}

const TowersBoostsEntry* Stored() { return TransactionDBManager::Instance().Towers().GlobalBoosts().GetBoost(Type); }

}  // namespace

const TowersBoostsEntry* DoubleIncomeBoost::Current(engine::DateTime now) {
    const TowersBoostsEntry* boost = Stored();
    if (boost == nullptr || boost->IsActive(now)) return boost;
    // Null is answered even when this removal is refused; AddWatchedVideo checks the stored entry
    // itself and stops on a refusal.
    RemoveGlobalBoostTransaction remove(Type);
    Apply(remove);
    return nullptr;
}

engine::TimeSpan DoubleIncomeBoost::Remaining(const TowersBoostsEntry* boost, engine::DateTime now) {
    return boost != nullptr ? boost->EndTime() - now : engine::TimeSpan{};
}

engine::TimeSpan DoubleIncomeBoost::Extension(engine::TimeSpan remaining, engine::TimeSpan perVideo, engine::TimeSpan cap) {
    // With 2 hours per video and a cap of 4, 1 hour left adds the full 2, while 3 hours left adds
    // 4 - 3 = 1.
    return remaining + perVideo > cap ? cap - remaining : perVideo;
}

float DoubleIncomeBoost::Fill(engine::TimeSpan remaining, engine::TimeSpan cap, bool running) {
    const double capSeconds = cap.TotalSeconds();
    if (!(capSeconds > 0)) return running ? 1.0f : 0.0f;
    // Part seconds round up, so 0.2 of 100 seconds still shows 1/100; the clamp keeps time beyond
    // the cap at 1.
    return static_cast<float>(std::clamp(std::ceil(remaining.TotalSeconds()) / capSeconds, 0.0, 1.0));
}

std::optional<engine::TimeSpan> DoubleIncomeBoost::AddWatchedVideo(engine::DateTime now, engine::TimeSpan perVideo,
                                                                   engine::TimeSpan cap) {
    const TowersBoostsEntry* boost = Stored();
    if (boost != nullptr && !boost->IsActive(now)) {
        RemoveGlobalBoostTransaction remove(Type);
        if (!Apply(remove)) return std::nullopt;
        // The removed entry must not be read again, and null leads into the new-boost branch
        // below.
        boost = nullptr;
    }
    if (boost == nullptr) {
        AddGlobalBoostTransaction add(Type, now, perVideo, true);
        if (!Apply(add)) return std::nullopt;
        return perVideo;
    }
    const engine::TimeSpan added = Extension(boost->EndTime() - now, perVideo, cap);
    ExtendGlobalBoostTransaction extend(Type, added, true);
    if (!Apply(extend)) return std::nullopt;
    return added;
}
