#pragma once
// The factor timeline of offline earnings, from the moment the player left: the balancing's
// offline phases, times the summed factors of the timed credits boosts that ran, doubled over the
// VIP period for a member or over the VIP-ship bonus boost otherwise. Both VIP windows are
// measured from now, not from the leave time, and laid onto the timeline from its origin; the
// backend computes the same, so keep it.

#include "engine/system/date_time.h"
#include "game/boosts/time_list.h"

struct GlobalOfflineEarningsBalancing;

// `leave` is the suspend state's leave time, `now` the time the settlement started.
TimeList BuildOfflineFactorTimeline(const GlobalOfflineEarningsBalancing& offlineEarnings, engine::DateTime leave,
                                    engine::DateTime now);
