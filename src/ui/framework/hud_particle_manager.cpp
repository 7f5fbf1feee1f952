/*
 * Turns burst requests into flying icons through two lists: scheduled bursts waiting to release
 * icons, and live icons with their arrival subscriptions. A request only resolves its target and
 * joins the first list. The per-frame update takes icons from the pool, launches them and adds
 * them to the second list, then moves that list. An icon that arrives calls back into the manager
 * from inside its own move, which runs its callback, drops its entry and returns it to the pool.
 */
#include "ui/framework/hud_particle_manager.h"

#include "engine/core/world.h"
#include "engine/system/random.h"
#include "foundation/poolable.h"
#include "foundation/pooled_object_manager.h"
#include "ui/framework/ui_manager.h"

#include <cmath>
#include <numbers>

Logger HudParticleManager::logger("HudParticleManager");
HudParticleManager* HudParticleManager::instance = nullptr;

namespace {

// The spread of a single icon's launch about the straight line to its target.
constexpr float SingleSpreadDegrees = 60;

// Rotates about the z axis and leaves z alone: (1, 0, 0) turned by a quarter circle becomes (0, 1,
// 0).
Vector3 Turned(Vector3 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero vector stays zero instead of dividing by zero. A single icon that starts exactly on its
// target therefore gets no launch velocity rather than NaN coordinates.
Vector3 Normalized(Vector3 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0 ? Vector3{v.x / length, v.y / length, v.z / length} : Vector3{};
}

}  // namespace

HudParticleManager* HudParticleManager::Instance() { return instance; }

void HudParticleManager::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
}

void HudParticleManager::OnDestroy() {
    // A rejected duplicate is destroyed too, and must not clear the pointer to the manager that
    // stays.
    if (instance == this) instance = nullptr;
}

void HudParticleManager::SpawnParticles(Poolable* particleTemplate, Vector3 position, int count,
                                        const std::string& targetId, HudParticle::Callback callback) {
    Vector3 target;
    if (!UIManager::Instance().GetPosition(targetId, target)) return;
    // A burst of no icons would divide its release time by zero; it shows nothing anyway.
    if (count < 1 || particleTemplate == nullptr) return;

    SpawnInfo burst;
    burst.particle = particleTemplate;
    burst.Position = position;
    burst.Count = count;
    burst.SpawnDuration = BurstSeconds;
    burst.targetPosition = target;
    burst.callback = std::move(callback);
    // Without the component the default appear time stays; the missing component is reported
    // later, when an icon is actually taken from the pool.
    if (const HudParticle* particle = particleTemplate->GetComponent<HudParticle>())
        burst.gravityFadeDuration = particle->GravityFadeDuration();
    scheduledSpawn.push_back(std::move(burst));
}

void HudParticleManager::OnUpdate(double deltaSeconds) {
    const auto dt = static_cast<float>(deltaSeconds);
    // Releasing comes first, so an icon released in this frame also takes its first step in it.
    SpawnScheduled(dt);
    MoveParticles(dt);
}

void HudParticleManager::SpawnScheduled(float deltaSeconds) {
    // Walking backwards by index lets a finished burst be erased without skipping another. Arrival
    // callbacks run in MoveParticles, not here, so a burst they schedule cannot reallocate the
    // vector while `burst` refers into it.
    for (std::size_t i = scheduledSpawn.size(); i-- > 0;) {
        SpawnInfo& burst = scheduledSpawn[i];
        burst.timeElapsed += deltaSeconds;
        // Twenty icons over 0.15 s give an interval of 0.0075 s, so a first frame of 0.016 s makes
        // floor(2.13) = 2 icons due. With five icons the interval is 0.03 s and that frame
        // releases none; lastSpawn then stays put and the time adds up until an interval is full.
        // A single icon skips this and leaves in the first update instead of waiting the whole
        // 0.15 s.
        const float interval = burst.SpawnDuration / static_cast<float>(burst.Count);
        int due = burst.Count == 1 ? 1
                                   : static_cast<int>(std::floor((burst.timeElapsed - burst.lastSpawn) / interval));
        // A long frame makes many releases due at once; a burst still never releases more icons
        // than it was asked for (each may carry a callback).
        for (; due > 0 && burst.SpawnedCount < burst.Count; --due) SpawnOne(burst);
        if (burst.SpawnedCount >= burst.Count) scheduledSpawn.erase(scheduledSpawn.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void HudParticleManager::SpawnOne(SpawnInfo& burst) {
    // Counted before the pool is asked, so an icon that cannot be made still uses up its place.
    // Otherwise a bad template would keep its burst scheduled and be tried again every frame. The
    // callback does not run for such an icon.
    burst.lastSpawn = burst.timeElapsed;
    ++burst.SpawnedCount;

    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* object = pools != nullptr ? pools->GetObject(burst.particle) : nullptr;
    HudParticle* particle = object != nullptr ? object->GetComponent<HudParticle>() : nullptr;
    if (particle == nullptr) {
        // The pool has said why when it could make nothing; a copy without the icon component
        // cannot fly and goes straight back.
        if (object != nullptr) {
            logger.Error("Particle template has no HudParticle: " + object->Name());
            pools->ReleaseObject(object->GetComponent<Poolable>());
        }
        return;
    }
    // Copied, not moved: the same burst hands its callback to every icon it releases.
    particle->SetCallback(burst.callback);
    particle->SetTarget(burst.targetPosition);

    engine::RandomSource& random = engine::Random();
    Vector3 direction;
    if (burst.Count == 1) {
        const Vector3 toTarget{burst.targetPosition.x - burst.Position.x, burst.targetPosition.y - burst.Position.y,
                               burst.targetPosition.z - burst.Position.z};
        const float degrees = random.NextFloatBetween(-SingleSpreadDegrees, SingleSpreadDegrees);
        direction = Normalized(Turned(toTarget, degrees * std::numbers::pi_v<float> / 180));
    } else {
        const float angle = random.NextFloatBetween(0, 2 * std::numbers::pi_v<float>);
        direction = {std::cos(angle), std::sin(angle), 0};
    }
    // Each icon varies on its own by up to a tenth: the default launch speed of 600 becomes 540 to
    // 660, the default steering speed of 2000 becomes 1800 to 2200. With a scaleVariation of 1 the
    // size factor is 1.
    const float launchFactor = random.NextFloatBetween(0.9f, 1.1f);
    const float steeringFactor = random.NextFloatBetween(0.9f, 1.1f);
    const float sizeFactor = random.NextFloatBetween(1, particle->scaleVariation);
    const Vector3 velocity{direction.x * burst.Speed * launchFactor, direction.y * burst.Speed * launchFactor,
                           direction.z * burst.Speed * launchFactor};
    particle->Launch(velocity, burst.Gravity * steeringFactor, burst.gravityFadeDuration, sizeFactor);

    object->SetParent(&GetObject(), true);
    object->SetSiblingIndex(static_cast<int>(GetObject().Children().size()));
    // A pooled object may still stand where its last flight ended, so position and scale are set
    // anew, after the change of parent.
    object->SetPosition({burst.Position.x, burst.Position.y});
    object->SetLocalScale({1, 1});

    LiveParticle live;
    // Handle and subscription share one entry, so dropping the entry also stops listening. A
    // reused icon thus has one arrival listener, not one more for each flight.
    live.particle = engine::ComponentHandle<HudParticle>(particle);
    live.arrival = particle->EndReached.Subscribe(engine::Delegate<void(HudParticle*)>::Bind(this, &HudParticleManager::OnEndReached));
    particles.push_back(std::move(live));
}

void HudParticleManager::MoveParticles(float deltaSeconds) {
    // Arrivals take their icon out of the list while it is walked, so walk a copy of the handles.
    std::vector<engine::ComponentHandle<HudParticle>> moving;
    moving.reserve(particles.size());
    for (const LiveParticle& live : particles) moving.push_back(live.particle);
    for (const auto& handle : moving) {
        // The handle is resolved just before use, because a callback run earlier in this walk may
        // have destroyed the icon.
        if (HudParticle* particle = handle.Get()) particle->Move(deltaSeconds);
    }
    // Icons destroyed behind the manager's back (with their scene objects) are forgotten.
    std::erase_if(particles, [](const LiveParticle& live) { return !live.particle.Exists(); });
}

void HudParticleManager::OnEndReached(HudParticle* particle) {
    particle->CallCallback();
    const engine::ComponentHandle<HudParticle> arrived(particle);
    // Erasing ends the subscription, which is safe from inside the event's own call.
    std::erase_if(particles, [&arrived](const LiveParticle& live) { return live.particle == arrived; });
    // Release comes last: once back in the pool the object can be handed out for another flight,
    // and its old entry must be gone by then.
    if (PooledObjectManager* pools = PooledObjectManager::Instance()) pools->ReleaseObject(particle);
}

std::vector<HudParticle*> HudParticleManager::LiveParticles() const {
    std::vector<HudParticle*> live;
    for (const LiveParticle& entry : particles) {
        // An icon destroyed since the last sweep in MoveParticles still has an entry, but its
        // handle gives null and is skipped.
        if (HudParticle* particle = entry.particle.Get()) live.push_back(particle);
    }
    return live;
}
