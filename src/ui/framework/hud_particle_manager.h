#pragma once
// Flies bursts of small reward icons across the HUD, from a point on the screen to the element
// registered under a target interface id (ui_manager.h), for example premium currency flying
// into its counter:
//
//   if (HudParticleManager* particles = HudParticleManager::Instance())
//       particles->SpawnParticles(coinTemplate, entryPosition, 20, "hud_spacecash", nullptr);
//
// A burst is released over 0.15 seconds; each icon is launched in a random direction (a burst of
// one: towards the target, turned by up to 60 degrees either way) and then steered onto the
// target, where the optional callback runs once per icon and the icon goes back to its pool.
// Each frame the manager first releases icons of the scheduled bursts, then moves every live one.
//
// One live instance per scene; a second one destroys its own object. Everything goes with the
// scene: callbacks of icons still in flight then never run.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "foundation/logger.h"
#include "ui/framework/hud_particle.h"
#include "ui/framework/vector3_easing.h"

#include <string>
#include <vector>

class Poolable;

class HudParticleManager : public engine::Component {
public:
    // One scheduled burst.
    struct SpawnInfo {
        Poolable* particle = nullptr;  // the template
        Vector3 Position;              // world position the icons start from
        float Speed = 600;             // launch speed, world units per second
        float Gravity = 2000;          // speed towards the target once steering has taken over
        int Count = 0;
        float SpawnDuration = 0;       // time over which the burst is released
        Vector3 targetPosition;        // read once, when the burst is scheduled
        float lastSpawn = 0;           // burst time of the last release
        float timeElapsed = 0;
        int SpawnedCount = 0;
        HudParticle::Callback callback;  // run once per icon that reaches the target
        float gravityFadeDuration = 0.15f;  // the icons' appear time
    };

    // The live manager, or null; callers skip the effect when there is none.
    static HudParticleManager* Instance();

    // Schedules a burst of `count` copies of `particleTemplate` from `position` to the first
    // visible element registered under `targetId`. Without such an element, or with a count
    // below 1, nothing happens: no icon and no callback.
    void SpawnParticles(Poolable* particleTemplate, Vector3 position, int count, const std::string& targetId,
                        HudParticle::Callback callback);

    const std::vector<SpawnInfo>& ScheduledSpawns() const { return scheduledSpawn; }
    // The icons in flight, in the order they were released.
    std::vector<HudParticle*> LiveParticles() const;

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    static constexpr float BurstSeconds = 0.15f;

    struct LiveParticle {
        engine::ComponentHandle<HudParticle> particle;
        engine::Subscription arrival;
    };

    void SpawnScheduled(float deltaSeconds);
    void SpawnOne(SpawnInfo& burst);
    void MoveParticles(float deltaSeconds);
    void OnEndReached(HudParticle* particle);

    static Logger logger;
    static HudParticleManager* instance;

    std::vector<SpawnInfo> scheduledSpawn;
    std::vector<LiveParticle> particles;
};
