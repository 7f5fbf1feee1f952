#pragma once
// One reward icon of a HUD burst (see hud_particle_manager.h): a pooled object that is launched
// away from where the burst starts, is steered more and more towards its target, grows in over
// its appear time and reports `EndReached` once a frame's step would carry it onto the target.
// It never counts as arrived in its first three updates, so a burst that starts on its target
// still shows.
//
// The manager drives it: `Launch` once after taking it from the pool, then `Move` once per frame
// until it has arrived. Taking it from the pool again starts it afresh.

#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/ui/canvas_group.h"
#include "foundation/poolable.h"
#include "ui/framework/vector3_easing.h"

#include <functional>

class HudParticle : public Poolable {
public:
    // What the particle does once it reached its target; run at most once.
    using Callback = std::function<void()>;

    // Set by the template.
    engine::ComponentHandle<engine::CanvasGroup> canvasGroup;  // the one on its object when unset
    float scaleVariation = 1;         // the size factor is drawn between 1 and this
    float gravityFadeDuration = 0.15f;  // the appear time

    // Raised by `Move` in the frame the particle arrives, with the particle.
    engine::Event<HudParticle*> EndReached;

    void SetCallback(Callback callback) { this->callback = std::move(callback); }
    // Runs the callback, if any, and clears it.
    void CallCallback();
    void SetTarget(Vector3 target) { targetPosition = target; }
    float GravityFadeDuration() const { return gravityFadeDuration; }

    // Starts the flight with the launch velocity (world units per second), the steering speed
    // towards the target and the appear time.
    void Launch(Vector3 launchVelocity, float steeringSpeed, float appearTime, float sizeFactor);
    // One frame of flight: size and alpha grow in, the step blends from the launch velocity to
    // the target's direction, and the particle either moves or, when the step reaches the
    // target after its third update, raises `EndReached` and stays where it is.
    void Move(float deltaSeconds);

    void OnPooledInit() override;
    void OnPooledRelease() override {}

    int UpdateCounter() const { return updateCounter; }
    Vector3 TargetPosition() const { return targetPosition; }
    Vector3 LaunchVelocity() const { return speed; }
    float SteeringSpeed() const { return gravity; }
    float SizeFactor() const { return rnd; }

protected:
    void OnCreate() override;

private:
    // The steering fully takes over this long after the launch.
    static constexpr float SteeringEndSeconds = 1;

    Vector3 speed;
    float gravity = 0;
    float initDuration = 0.15f;
    float fadeDuration = SteeringEndSeconds;
    float timeElapsed = 0;
    float rnd = 1;
    int updateCounter = 0;
    Vector3 targetPosition;
    Callback callback;
};
