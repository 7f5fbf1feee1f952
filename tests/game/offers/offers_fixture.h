#pragma once
// The tower hub's fixture with what the offers reach around it: an ad library that is ready and
// answers watched or not, uniform draws a test chooses, and the top bar's offer row.

#include <memory>

#include "engine/system/random.h"
#include "game/offers/offer_view_hooks.h"
#include "game/platform_services.h"
#include "game/tower/hub_fixture.h"
#include "support/test_ad_libraries.h"

class ChosenRandom final : public engine::RandomSource {
public:
    int NextInt(int minInclusive, int maxExclusive) override {
        // A draw from an empty range has no value to give; the caller would index nothing.
        if (maxExclusive <= minInclusive) ++emptyDraws;
        return minInclusive + nextInt;
    }
    float NextFloat() override { return nextFloat; }

    int nextInt = 0;
    float nextFloat = 0;
    int emptyDraws = 0;
};

class RecordingIconRow final : public IHudIconRow {
public:
    void AddToIconList(engine::Object&) override { ++moved; }
    int moved = 0;
};

class OffersTest : public HubTest {
protected:
    OffersTest() {
        RewardedAdsManager::ResetInstance();
        RewardedAdsManager::Instance().RegisterAdLibrary(ads);
        engine::SetRandom(random);
        IHudIconRow::SetInstance(&iconRow);
    }
    ~OffersTest() override {
        IHudIconRow::SetInstance(nullptr);
        engine::SetRandom(nullptr);
        RewardedAdsManager::ResetInstance();
    }

    // Moves the clock on and runs one frame.
    void After(engine::TimeSpan span) {
        Clock().Advance(span);
        Frame();
    }

    std::shared_ptr<ScriptedAdLibrary> ads = std::make_shared<ScriptedAdLibrary>();
    std::shared_ptr<ChosenRandom> random = std::make_shared<ChosenRandom>();
    RecordingIconRow iconRow;
};

inline engine::TimeSpan Minutes(double minutes) { return engine::TimeSpan::FromSeconds(minutes * 60); }
inline engine::TimeSpan Seconds(double seconds) { return engine::TimeSpan::FromSeconds(seconds); }
