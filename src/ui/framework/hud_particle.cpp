#include "ui/framework/hud_particle.h"

#include "engine/core/object.h"

#include <algorithm>
#include <cmath>

namespace {

float Length(Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
Vector3 Add(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vector3 Sub(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 Mul(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }

// A zero vector has no direction; it stays zero rather than turning into NaNs.
Vector3 Normalized(Vector3 v) {
    const float length = Length(v);
    return length > 0 ? Mul(v, 1 / length) : Vector3{};
}

}  // namespace

void HudParticle::OnCreate() {
    if (!canvasGroup.Exists()) canvasGroup = engine::ComponentHandle<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

void HudParticle::OnPooledInit() {
    updateCounter = 0;
    timeElapsed = 0;
    callback = nullptr;
}

void HudParticle::CallCallback() {
    Callback run = std::move(callback);
    callback = nullptr;
    if (run) run();
}

void HudParticle::Launch(Vector3 launchVelocity, float steeringSpeed, float appearTime, float sizeFactor) {
    speed = launchVelocity;
    gravity = steeringSpeed;
    initDuration = appearTime;
    fadeDuration = SteeringEndSeconds;
    rnd = sizeFactor;
}

void HudParticle::Move(float deltaSeconds) {
    ++updateCounter;
    timeElapsed += deltaSeconds;
    const float t = timeElapsed;

    engine::Object& object = GetObject();
    const engine::Vec2 at = object.Position();
    const Vector3 current{at.x, at.y, 0};
    const Vector3 toTarget = Sub(targetPosition, current);
    const Vector3 direction = Normalized(toTarget);

    // The steering weight: none while the particle appears, then rising to full at the end time.
    // An appear time at or past the end time steers fully from the end time on.
    float weight = 1;
    if (t < initDuration) {
        weight = 0;
    } else if (t < fadeDuration) {
        weight = (t - initDuration) / (fadeDuration - initDuration);
    }
    weight = std::clamp(weight, 0.0f, 1.0f);

    // A particle without an appear time shows at full size from its first frame.
    const float grown = initDuration > 0 ? std::min(1.0f, t / initDuration) : 1.0f;
    const float size = grown * rnd;
    object.SetLocalScale({size, size});
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = std::clamp(size, 0.0f, 1.0f);

    const Vector3 launchStep = Mul(speed, deltaSeconds);
    const Vector3 steerStep = Mul(direction, gravity * deltaSeconds);
    const Vector3 step = Add(launchStep, Mul(Sub(steerStep, launchStep), weight));

    if (Length(step) >= Length(toTarget) && updateCounter > 3) {
        EndReached.Invoke(this);
        return;
    }
    object.SetPosition({at.x + step.x, at.y + step.y});
}
