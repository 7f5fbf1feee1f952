#pragma once
// Unlocks the achievements whose conditions hold, as records, and reports unlocked ones to the
// platform games service once the player is signed in there. Each achievement is unlocked once
// and submitted once: both flags live in the statistics partition and change only through
// records, so a refused record leaves the flag for the next pass.
//
// Kept for the whole run; one instance, a second one destroys its own object. Main thread only.

#include <memory>

#include "engine/core/component.h"
#include "game/balancing/achievement_balancing.h"

class AchievementContext final : public engine::Component {
public:
    static AchievementContext* Instance() { return instance; }

    // Set before the component is created.
    std::shared_ptr<const AchievementListConfig> achievements;

    // After a floor was claimed: unlocks what now holds and submits what waits.
    void CheckAchievementUnlock();
    // After the games-service sign-in changed: submits what waits.
    void ResubmitPendingAchievements();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SubmitIfPending(const AchievementBalancing& achievement);

    static AchievementContext* instance;
};
