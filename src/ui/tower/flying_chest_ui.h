#pragma once
// The reward chest that crosses the tower view. The flying-chest feature takes it from the pool,
// listens to both events and calls Play; when the chest is cleaned up it calls Stop and stops
// listening.
//
//   chest->AnimationEnded.Add(engine::Action::Bind(this, &Feature::OnChestGone));
//   chest->Clicked.Add(engine::Action::Bind(this, &Feature::OnChestTapped));
//   chest->Play();

#include "engine/anim/clip_player.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "foundation/poolable.h"
#include "game/offers/offer_view_hooks.h"
#include "ui/framework/simple_button.h"

#include <cstdint>
#include <string>

class FlyingChestUI : public Poolable, public IFlyingChest {
public:
    enum class State : std::int32_t { Stopped = 0, Playing = 1 };

    // Set by the template: the player whose default clip is `animationClip`, the flight across.
    engine::ComponentHandle<engine::ClipPlayer> animation;
    std::string animationClip;
    engine::ComponentHandle<SimpleButton> button;

    // Raised once per play, by the frame that finds the flight over; never after Stop.
    engine::Event<> AnimationEnded;
    engine::Event<> Clicked;

    void Play() override;
    // Stops and rewinds the flight.
    void Stop() override;
    engine::Event<>& AnimationEndedEvent() override { return AnimationEnded; }
    engine::Event<>& ClickedEvent() override { return Clicked; }
    State GetState() const { return state; }

    void OnPooledInit() override;
    void OnPooledRelease() override;

protected:
    void OnUpdate(double deltaSeconds) override;

private:
    void OnButton(SimpleButton& pressed);

    State state = State::Stopped;
    engine::Subscription buttonClick;
};
