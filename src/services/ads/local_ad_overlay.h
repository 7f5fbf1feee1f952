#pragma once
// The ad network stand-in's full-screen ad, drawn above every layer of the game while a video is
// up: a countdown to the reward, whether the ad is personalised and whether the player counts as
// age-restricted (from the switches the network got), and a close button (interface id
// "ad_close") the player may use at any time. It also gives the stand-in its frames. It lives on
// an object kept across scene loads, made once where the app starts.
//
//   LocalAdOverlay::Attach(engine.GetWorld(), sdk);

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/text.h"
#include "platform/ads/local_ad_sdk.h"

class StatefulButton;

namespace LocalAdInterfaceIds {
inline constexpr const char* Close = "ad_close";
}

class LocalAdOverlay : public engine::Component {
public:
    // Above every layer of the game and the device's other pages: an ad covers the whole app.
    static constexpr int SortOrder = 2'000'000;

    // Makes the overlay's object, kept across scene loads, for `sdk`.
    static LocalAdOverlay* Attach(engine::World& world, std::shared_ptr<platform::LocalAdSdk> sdk);

protected:
    void OnUpdate(double deltaSeconds) override;

private:
    void Build();
    void Refresh();
    void OnClose(StatefulButton&);

    std::shared_ptr<platform::LocalAdSdk> sdk;
    engine::Object* content = nullptr;
    engine::ComponentHandle<engine::Text> countdown;
    engine::ComponentHandle<engine::Text> personalisation;
    engine::ComponentHandle<engine::Text> ageRestriction;
    int shownSeconds = -1;
};
