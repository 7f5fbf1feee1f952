/*
 * Walks the configured achievements, applies an unlock record for each whose condition newly
 * holds, then tries to submit it to the games service. Both steps take their state from the
 * statistics partition, so a pass can be repeated and picks up whatever an earlier one left
 * undone. OnCreate and OnDestroy keep the single instance.
 */
#include "game/progress/achievement_context.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "game/platform_services.h"
#include "statedb/partitions/statistics.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/progress_records.h"

AchievementContext* AchievementContext::instance = nullptr;

void AchievementContext::CheckAchievementUnlock() {
    if (achievements == nullptr) return;
    TransactionDBManager& db = TransactionDBManager::Instance();
    for (const auto& achievement : achievements->achievements) {
        if (!achievement) continue;
        // The stored flag is tested first, so the condition is not evaluated again once an
        // achievement is unlocked.
        if (!db.Statistics().achievements.IsAchievementUnlocked(achievement->Id()) && achievement->Unlocked()) {
            UnlockAchievementTransaction record(NullableString(achievement->Id()));
            db.ApplyTransaction(record);
        }
        // Runs for achievements unlocked earlier as well. The flags are read afresh there, so an
        // unlock applied just above is submitted in this same pass.
        SubmitIfPending(*achievement.Get());
    }
}

void AchievementContext::ResubmitPendingAchievements() {
    if (achievements == nullptr) return;
    for (const auto& achievement : achievements->achievements) {
        if (achievement) SubmitIfPending(*achievement.Get());
    }
}

void AchievementContext::SubmitIfPending(const AchievementBalancing& achievement) {
    TransactionDBManager& db = TransactionDBManager::Instance();
    const StatisticsAchievements& flags = db.Statistics().achievements;
    if (!flags.IsAchievementUnlocked(achievement.Id()) || flags.IsAchievementSubmitted(achievement.Id())) return;
    GooglePlayPlugin& games = GooglePlayPlugin::Instance();
    // Leaving before the mark keeps the achievement pending until a pass made while signed in.
    if (!games.IsSignedIn()) return;
    // The service gives no answer; the submission counts as done once it was asked.
    games.UnlockAchievement(achievement.GoogleId());
    MarkAchievementSubmittedTransaction record(NullableString(achievement.Id()));
    db.ApplyTransaction(record);
}

void AchievementContext::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetEngine().GetWorld().KeepAcrossSceneLoads(&GetObject());
}

void AchievementContext::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the live instance.
    if (instance == this) instance = nullptr;
}
