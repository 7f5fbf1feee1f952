#pragma once
// The list of the timed boosts running now, one countdown entry per boost kind of its list that
// has an active stored boost. An entry that sees its boost end raises BoostEnded; the list passes
// that on as BoostsUpdated, and its owner rebuilds the list (UpdateUI).
//
//   boosts->allBoosts = engine::Assets().Load<TimedBoostListConfig>("ActiveBoosts").asset;
//   boosts->OnShow();            // when the owning screen shows
//   boosts->OnHide();            // when it hides: every entry goes back to its pool

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/text.h"
#include "foundation/poolable.h"
#include "game/boosts/timed_boost_config.h"
#include "statedb/partitions/global_boost_types.h"

class TimedBoostUI : public Poolable {
public:
    engine::ComponentHandle<engine::Text> text;
    GlobalBoostTypes type = GlobalBoostTypes::Unknown;

    // Raised by every refresh that finds no active boost of `type`, as the refresh's last step:
    // a listener may return this entry to its pool.
    engine::Event<> BoostEnded;

    void OnPooledInit() override { Refresh(); }
    void OnPooledRelease() override {}
    void Refresh();

protected:
    void OnUpdate(double) override { Refresh(); }

private:
    // The countdown is written only when its whole second changes.
    std::int64_t shownSeconds = -1;
};

class ActiveBoostsUI : public engine::Component {
public:
    engine::ObjectHandle content;
    std::shared_ptr<const TimedBoostListConfig> allBoosts;

    engine::Event<> BoostsUpdated;

    void OnShow() { UpdateUI(); }
    void UpdateUI();
    void OnHide() { ReleaseAll(); }

    // The entries shown, in list order.
    const std::vector<engine::ComponentHandle<TimedBoostUI>>& Entries() const { return uis; }

protected:
    void OnDestroy() override { ReleaseAll(); }

private:
    void ReleaseAll();
    void OnBoostEnded() { BoostsUpdated.Invoke(); }

    std::vector<engine::ComponentHandle<TimedBoostUI>> uis;
    std::vector<engine::Subscription> endListeners;
};
