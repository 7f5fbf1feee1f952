#pragma once
// How much the ships earn while the player is away: a factor per phase of the time away.

#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/system/date_time.h"
#include "foundation/generic_list.h"
#include "foundation/sanity_check_logger.h"
#include "foundation/zv_time_span.h"
#include "game/boosts/time_list.h"
#include "script/condition_list.h"

struct OfflineEarningsPhase {
    ZVTimeSpan phaseTime;  // where the phase ends, measured from the moment the player left
    float phaseFactor = 0;

    engine::TimeSpan PhaseTime() const { return phaseTime.Timespan(); }
    float PhaseFactor() const { return phaseFactor; }

    void Read(engine::AssetReader& reader) {
        reader.Field("phaseTime", phaseTime);
        reader.Field("phaseFactor", phaseFactor);
    }
};

class OfflineEarningsPhaseList : public GenericList<OfflineEarningsPhase> {};

struct GlobalOfflineEarningsBalancing {
    // Evaluating decodes the stored conditions once and keeps them, so the list changes under a
    // read-only asset.
    mutable ConditionList condition;
    OfflineEarningsPhaseList phases;

    bool IsUnlocked() const { return condition.Evaluate(); }
    const OfflineEarningsPhaseList& Phases() const { return phases; }
    // The factor over the time away: 1 up to the last phase's end, each phase's span multiplied
    // by its factor; nothing beyond the last phase. Empty without phases.
    TimeList GetPhases() const;

    // Every phase ends after the one before it. Problems are reported with `context` (the asset
    // holding this section); true when there was none.
    bool DoSanityCheck(ISanityCheckLogger& logger, const void* context) const;

    void Read(engine::AssetReader& reader) {
        reader.Field("condition", condition);
        reader.Field("phases", phases.data);
    }
};
