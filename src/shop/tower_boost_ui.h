#pragma once
// The credits-boost indicator of one group (item boosts, or ad boosts): while a boost of the
// group runs, its active look and countdown; otherwise its idle look with a shine. For ad boosts
// a VIP member sees "VIP" and an owner of the no-ads boost "No-Ads" in place of the countdown.
// Each indicator object may be missing.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/system/date_time.h"
#include "engine/ui/text.h"

class TowerBoostUI : public engine::Component {
public:
    bool itemBoosts = false;
    engine::ObjectHandle NotActiveUI;
    engine::ObjectHandle ActiveUI;
    engine::ObjectHandle ShineUI;
    engine::ComponentHandle<engine::Text> Timer;

    void UpdateUI();

protected:
    void OnStart() override { UpdateUI(); }
    void OnUpdate(double) override { UpdateUI(); }

private:
    enum class TimerContent { Hidden, Duration, Vip, NoAds };
    void ShowTimer(TimerContent content, std::int64_t seconds, engine::TimeSpan left);

    // The timer is written only when what it shows changes (its whole second for a countdown),
    // so a running boost formats one text a second.
    TimerContent shownContent = TimerContent::Hidden;
    std::int64_t shownSeconds = -1;
    bool shown = false;
};
