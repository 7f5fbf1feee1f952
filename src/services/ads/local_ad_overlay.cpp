/*
 * Shows the ad by polling the SDK: each frame OnUpdate ticks it, then Refresh brings the widgets
 * in line with what it reports on screen. Attach sets sdk and then calls Build, and both must
 * happen before the first OnUpdate, which uses them. Build makes the widgets once; later frames
 * change just their texts and visibility. shownSeconds holds the last number drawn, or -1 while no
 * ad is up.
 */
#include "services/ads/local_ad_overlay.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_catcher.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/stateful_button.h"
#include "ui/framework/ui_kit.h"

namespace {

// The network's own texts: the ad is its content, not the game's, so they are not localised.
engine::Text* AdText(const UiKit& kit, const char* name, engine::Object* parent, engine::Rect box, float size,
                     engine::Color color) {
    engine::Text* text = kit.Box(name, parent, box)->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->horizontalAlign = engine::HorizontalAlign::Center;
    text->verticalAlign = engine::VerticalAlign::Middle;
    // Keeps the text out of hit testing, so it does not take taps meant for what lies beneath.
    text->raycastTarget = false;
    return text;
}

}  // namespace

LocalAdOverlay* LocalAdOverlay::Attach(engine::World& world, std::shared_ptr<platform::LocalAdSdk> sdk) {
    engine::Object* object = world.CreateObject("LocalAdOverlay");
    world.KeepAcrossSceneLoads(object);
    engine::Canvas* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortOrder = SortOrder;
    LocalAdOverlay* overlay = object->AddComponent<LocalAdOverlay>();
    overlay->sdk = std::move(sdk);
    overlay->Build();
    return overlay;
}

void LocalAdOverlay::Build() {
    engine::World& world = GetObject().GetWorld();
    const UiKit kit(world);
    const engine::Theme& theme = kit.Theme();
    const engine::Vec2 screen{540, 960};

    // Everything visible hangs under this child. Hiding it leaves the overlay's own object active,
    // so OnUpdate keeps ticking the SDK and can show the next ad.
    content = world.CreateObject("Ad", &GetObject());
    engine::RectTransform::Ensure(*content).FillParent();
    // Opaque, and it takes every tap: nothing of the game shows or answers while the ad is up.
    content->AddComponent<engine::ClickCatcher>()->color = engine::Color::Rgb(0x000000);

    // A copy, so the new colours do not alter the theme's own panel.
    engine::PanelLook poster = theme.panel;
    poster.top = engine::Color::Rgb(0x2A1B5E);
    poster.bottom = engine::Color::Rgb(0x0E3B5C);
    // The width is 540 - 80 = 460, which leaves a margin of 40 on each side.
    kit.Panel("Poster", content, {40, 200, screen.x - 80, 420}, poster);
    AdText(kit, "Title", content, {40, 110, screen.x - 80, 60}, theme.textSizes.headline, theme.colors.text)->text =
        "Advertisement";
    AdText(kit, "Brand", content, {60, 330, screen.x - 120, 80}, theme.textSizes.headline, theme.colors.accent)->text =
        "Your game here";
    countdown = engine::ComponentHandle<engine::Text>(
        AdText(kit, "Countdown", content, {40, 660, screen.x - 80, 60}, theme.textSizes.title, theme.colors.credits));
    personalisation = engine::ComponentHandle<engine::Text>(
        AdText(kit, "Personalisation", content, {40, 740, screen.x - 80, 40}, theme.textSizes.body, theme.colors.textMuted));
    ageRestriction = engine::ComponentHandle<engine::Text>(
        AdText(kit, "AgeRestriction", content, {40, 790, screen.x - 80, 40}, theme.textSizes.body, theme.colors.negative));
    ageRestriction->text = "age-restricted";

    StatefulButton* close = kit.Button("Close", content, {screen.x - 180, 30, 150, 56}, theme.secondaryButton,
                                       "common.close", LocalAdInterfaceIds::Close);
    Hold(close->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &LocalAdOverlay::OnClose)));
    content->SetActive(false);
}

void LocalAdOverlay::OnUpdate(double) {
    // The game's time stands still while the ad is up; the ad runs on the real one.
    sdk->Tick(GetEngine().Time().unscaledDeltaTime);
    // Comes after the tick, so an ad that starts, counts down or ends in it is drawn in the same
    // frame.
    Refresh();
}

void LocalAdOverlay::Refresh() {
    const std::optional<platform::LocalAdSdk::Showing>& showing = sdk->OnScreen();
    if (content->ActiveSelf() != showing.has_value()) content->SetActive(showing.has_value());
    if (!showing) {
        // Makes the next ad count as new, so its switch texts and countdown are written again.
        shownSeconds = -1;
        return;
    }
    if (shownSeconds < 0) {
        // The switches stay as they were for the whole video.
        personalisation->text = showing->personalised ? "personalised" : "non-personalised";
        ageRestriction->GetObject().SetActive(showing->ageRestricted);
    }
    // Rounds up, so 4.2 seconds left shows 5 and 0.3 still shows 1; the reward text waits until no
    // time is left.
    const int seconds = static_cast<int>(std::ceil(showing->secondsLeft));
    // Rewrites the text when the whole number changes, not every frame.
    if (seconds != shownSeconds) {
        shownSeconds = seconds;
        countdown->text = seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned";
    }
}

// Just tells the SDK; the widgets disappear at the next Refresh that finds nothing on screen.
void LocalAdOverlay::OnClose(StatefulButton&) { sdk->Close(); }
