/*
 * Plays the chest's flight and turns its end and its taps into events. While the state is Playing,
 * OnUpdate polls the clip; Stop, also run on release to the pool, leaves that state without
 * raising the end event.
 */
#include "ui/tower/flying_chest_ui.h"

void FlyingChestUI::Play() {
    state = State::Playing;
    if (engine::ClipPlayer* player = animation.Get()) player->Play();
}

void FlyingChestUI::Stop() {
    if (engine::ClipPlayer* player = animation.Get()) {
        player->Stop();
        player->Rewind();
    }
    state = State::Stopped;
}

void FlyingChestUI::OnPooledInit() {
    if (engine::ClipPlayer* player = animation.Get()) player->Rewind();
    if (SimpleButton* pressed = button.Get())
        buttonClick = pressed->Clicked.Subscribe(engine::Delegate<void(SimpleButton&)>::Bind(this, &FlyingChestUI::OnButton));
}

void FlyingChestUI::OnPooledRelease() {
    buttonClick.End();
    Stop();
}

void FlyingChestUI::OnButton(SimpleButton&) { Clicked.Invoke(); }

void FlyingChestUI::OnUpdate(double) {
    if (state != State::Playing) return;
    const engine::ClipPlayer* player = animation.Get();
    if (player != nullptr && player->IsPlaying()) return;
    // Set before the event, so a listener that calls Play again keeps its new state.
    state = State::Stopped;
    AnimationEnded.Invoke();
}
