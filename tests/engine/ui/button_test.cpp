/*
 * Drives a sprite-swapping button with fed pointer input and checks which sprite it shows and how
 * often it clicks. The fixture puts the button on an image covering x 100..300 and y 100..180, so
 * {150, 120} is on it and {150, 400} is below it. Input is only queued by the feed calls; the
 * button reacts when the stepper runs a frame. Sprites are compared by handle, so nothing has to
 * be drawn.
 */
#include "engine/ui/button.h"

#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace {

using engine::Sprite;
using engine::SpriteRef;

class ButtonTest : public uitest::UiFixture {
protected:
    ButtonTest() {
        engine::Image* image = MakeImage("Ok", canvas, {100, 100, 200, 80});
        // The resting look is the image's own sprite; the sprite state below names just the ones
        // that replace it.
        image->sprite = normal;
        button = image->GetObject().AddComponent<engine::Button>();
        button->spriteState = {.pressedSprite = pressed, .disabledSprite = disabled};
        button->Clicked.Add(engine::Action::Lambda([this] { ++clicks; }));
    }

    const SpriteRef& Shown() const { return button->TargetGraphic()->ShownSprite(); }

    // Initialised before the constructor body runs, which already hands these to the image and the
    // button.
    SpriteRef normal = Sprite::FromShape("normal", {200, 80}, {});
    SpriteRef pressed = Sprite::FromShape("pressed", {200, 80}, {});
    SpriteRef disabled = Sprite::FromShape("disabled", {200, 80}, {});
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ShowsThePressedSpriteWhileHeldOverItAndClicksOnRelease) {
    stepper.Step();
    EXPECT_EQ(Shown(), normal);

    Input().FeedPointerDown({150, 120});
    stepper.Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(Shown(), pressed);
    EXPECT_EQ(clicks, 0);

    // Dragged off the button the press no longer shows; back over it, it does again.
    Input().FeedPointerMove({150, 400});
    stepper.Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(Shown(), normal);

    Input().FeedPointerUp({150, 400});
    stepper.Step();
    EXPECT_EQ(clicks, 0) << "a press that became a drag is no click";

    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(Shown(), normal);
}

TEST_F(ButtonTest, ClicksOnlyWhileInteractable) {
    button->SetInteractable(false);
    // No frame has run since the call: the disabled sprite shows at once.
    EXPECT_EQ(Shown(), disabled);
    Tap({150, 120});
    EXPECT_EQ(clicks, 0);
    Input().FeedPointerDown({150, 120});
    stepper.Step();
    EXPECT_EQ(Shown(), disabled) << "a disabled button shows no press";
    // Ends the open press, so that the next part starts with the pointer up.
    Input().FeedPointerUp({150, 120});
    stepper.Step();

    button->SetInteractable(true);
    engine::CanvasGroup* group = canvas->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    stepper.Step();
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(Shown(), disabled);
    Tap({150, 120});
    EXPECT_EQ(clicks, 0);

    // The button's own flag stayed true throughout, so lifting the group's veto is enough to make
    // it click again.
    group->interactable = true;
    Tap({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, WithoutSpriteSwapTheImageKeepsItsSprite) {
    // The transition governs the look alone; the press is still tracked.
    button->transition = engine::Button::Transition::None;
    Input().FeedPointerDown({150, 120});
    stepper.Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(Shown(), normal);
}

TEST_F(ButtonTest, RemovingAllListenersSilencesTheButton) {
    // Drops the counter the fixture attached, so the tap has nobody to tell.
    button->Clicked.Clear();
    Tap({150, 120});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
