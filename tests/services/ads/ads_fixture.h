#pragma once
// The game's ad library over the ad network's local stand-in, with its full-screen ad on an
// engine stepped frame by frame (1/60 s) on the manual clock, as the app runs them.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/render/device_language.h"
#include "engine/render/display_settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "game/ads/rewarded_ads_manager.h"
#include "platform/ads/local_ad_sdk.h"
#include "platform/device_folder.h"
#include "services/ads/local_ad_overlay.h"
#include "services/ads/max_app_lovin_manager.h"
#include "support/scratch_folder.h"
#include "ui/framework/language_manager.h"
#include "ui/framework/ui_manager.h"

// A video fills half a second after its load and earns its reward after one second on screen.
inline platform::LocalAdSetup QuickAds(std::deque<platform::AdOutcome> outcomes = {}) {
    platform::LocalAdSetup setup;
    setup.fillDelaySeconds = 0.5;
    setup.countdownSeconds = 1;
    setup.outcomes = std::move(outcomes);
    return setup;
}

class AdsOnDevice {
public:
    explicit AdsOnDevice(platform::LocalAdSetup setup = QuickAds()) {
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        engine::SetDeviceLanguageOverride(engine::SystemLanguageFromLocale("en"));
        LanguageManager::SetInstance(std::make_shared<LanguageManager>(LanguageConfig{{SupportedLanguages::EN}}));
        device = std::make_shared<platform::DeviceFolder>(folder.Path() / "device");
        sdk = std::make_shared<platform::LocalAdSdk>(device.get(), std::move(setup));
        platform::SetAds(sdk);
        RewardedAdsManager::ResetInstance();
        MaxAppLovinManager::ResetInstance();
        overlay = LocalAdOverlay::Attach(engine.GetWorld(), sdk);
        stepper.Step();
    }
    ~AdsOnDevice() {
        MaxAppLovinManager::ResetInstance();
        RewardedAdsManager::ResetInstance();
        engine.Shutdown();
        platform::SetAds(nullptr);
        LanguageManager::SetInstance(nullptr);
        engine::SetDeviceLanguageOverride(std::nullopt);
    }
    AdsOnDevice(const AdsOnDevice&) = delete;
    AdsOnDevice& operator=(const AdsOnDevice&) = delete;

    // Runs the ad library's initializer as the start-up does; true once it reported back.
    bool Start() {
        bool started = false;
        MaxAppLovinManager::InitAdLib([&started] { started = true; });
        return stepper.StepUntil([&started] { return started; }, 10);
    }
    void Seconds(double seconds) { stepper.Step(static_cast<int>(seconds * 60 + 0.5)); }
    bool Ready() const { return RewardedAdsManager::Instance().IsRewardedAdAvailable(); }

    // A tap on the visible close button; false when none is on screen.
    bool TapClose() {
        for (IHighlightableUI* element : UIManager::Instance().GetUIObjects(LocalAdInterfaceIds::Close)) {
            auto* button = dynamic_cast<engine::Component*>(element);
            if (button == nullptr || !button->GetObject().ActiveInHierarchy()) continue;
            const engine::Rect box = engine::RectTransform::Ensure(button->GetObject()).WorldRect();
            const engine::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
            engine.GetInput().FeedPointerDown(at);
            stepper.Step();
            engine.GetInput().FeedPointerUp(at);
            stepper.Step();
            return true;
        }
        return false;
    }

    // The calls the network got, by name, in order.
    std::vector<nlohmann::json> Calls(const std::string& call) const {
        std::vector<nlohmann::json> found;
        std::ifstream in(folder.Path() / "device" / "calls.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json entry = nlohmann::json::parse(line);
            if (entry["sdk"] == "ads" && entry["call"] == call) found.push_back(entry["args"]);
        }
        return found;
    }

    ScratchFolder folder;
    engine::Engine engine;
    engine::FrameStepper stepper{engine, 1.0 / 60.0};
    engine::UiEventSystem events{engine};
    std::shared_ptr<platform::DeviceFolder> device;
    std::shared_ptr<platform::LocalAdSdk> sdk;
    LocalAdOverlay* overlay = nullptr;
};

// Every answer a caller got, in order.
struct Answers {
    std::vector<bool> got;
    std::function<void(bool)> Callback() {
        return [this](bool rewarded) { got.push_back(rewarded); };
    }
};
