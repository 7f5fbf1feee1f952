/*
 * Runs one ship through the cycle Hover, FlyOut, FlyIn, Unload and back to Hover, and pays its
 * credits when the unloading ends. State changes go through switchState, which sets the visuals,
 * lets EnterState accept or refuse the move and then announces it. SetBalancing supplies the
 * unload time and income the cycle works with; it has to follow OnPooledInit, which clears them.
 * Progress and SetProgress turn the place in the cycle into a fraction and back. The progress bar,
 * tap indicator and highlight are borrowed, and OnPooledRelease gives them back.
 */
#include "ui/tower/flying_ship_ui.h"

#include "engine/system/engine_log.h"
#include "engine/system/random.h"
#include "foundation/pooled_object_manager.h"
#include "game/balancing/tower_balancing.h"
#include "game/crew/crew_member_boost_helper.h"
#include "game/economy/currency_manager.h"
#include "game/economy/economy_hooks.h"
#include "game/economy/ship_helper.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/hud_fx_layer.h"
#include "ui/framework/menu_audio_source.h"
#include "ui/framework/number_format_util.h"
#include "ui/framework/pooled_highlight.h"
#include "ui/framework/ui_manager.h"
#include "ui/tower/one_time_poolable_anim.h"
#include "ui/tower/ship_progress_bar.h"
#include "ui/tower/tower_event_bus.h"

#include <algorithm>
#include <cmath>

Logger FlyingShipUI::log("FlyingShip-UI");

namespace {

void SetActive(const engine::ObjectHandle& handle, bool active) {
    if (engine::Object* object = handle.Get()) object->SetActive(active);
}

// Does nothing unless the object carries a Poolable and the pool manager exists, so callers may
// pass null or call during teardown.
void ReturnToPool(engine::Object* object) {
    if (object == nullptr) return;
    Poolable* pooled = object->GetComponent<Poolable>();
    PooledObjectManager* pools = PooledObjectManager::Instance();
    if (pooled != nullptr && pools != nullptr) pools->ReleaseObject(pooled);
}

}  // namespace

// Floor 3, ship 1 gives "ship_3_1". The ship is registered and its state messages are sent under
// this id, so both numbers must be final before it is built.
std::string FlyingShipUI::ShipInterfaceId(std::int32_t floorId, std::int32_t shipIdx) {
    return "ship_" + std::to_string(floorId) + "_" + std::to_string(shipIdx);
}

std::string_view FlyingShipUI::StateName(State state) {
    switch (state) {
        case State::Disabled: return "Disabled";
        case State::FlyIn: return "FlyIn";
        case State::Hover: return "Hover";
        case State::Unload: return "Unload";
        case State::FlyOut: return "FlyOut";
        case State::Wait: return "Wait";
        case State::Static: return "Static";
    }
    return "Unknown";
}

FlyingShipUI::~FlyingShipUI() {
    // The registry holds a plain pointer; a ship torn down without its destroy callback must not
    // stay in it.
    Unregister();
}

void FlyingShipUI::OnCreate() {
    rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) log.Error("Ship without a rectangle: " + GetObject().Name());
}

void FlyingShipUI::OnDestroy() { Unregister(); }

// ---- Registration -----------------------------------------------------------------------------

void FlyingShipUI::Register() {
    // A ship without an id stays out of the registry until SetInterfaceId gives it one; the flag
    // keeps a second call from filing it twice.
    if (registered || interfaceId.empty()) return;
    UIManager::Instance().RegisterUI(this);
    registered = true;
}

void FlyingShipUI::Unregister() {
    // Release, destroy callback and destructor may all come through here; only the first one after
    // a registration reaches the registry.
    if (!registered) return;
    // The registry files the ship under the id it reports, so the id may change only after this.
    UIManager::Instance().UnregisterUI(this);
    registered = false;
}

void FlyingShipUI::SetInterfaceId(const std::string& id) {
    // An unchanged id is skipped only if nothing is left to do. The same id on a ship that is not
    // registered goes on and registers it again.
    if (id == interfaceId && (registered || id.empty())) return;
    Unregister();
    interfaceId = id;
    Register();
}

// ---- Pooling ----------------------------------------------------------------------------------

void FlyingShipUI::OnPooledInit() {
    isAutoUnload = false;
    holoMode = true;
    credits = 0;
    unloadTime = 0;
    elapsedUnloadTime = 0;
    balancing = nullptr;
    floorId = 0;
    shipIdx = 0;
    // Set by hand because holoMode was assigned directly above: a later SetHoloMode(true) would
    // find no change and leave the former sprite in place.
    if (engine::Image* picture = ShipContainer.Get()) picture->sprite = holoImage;
    switchState(State::Disabled);
    if (engine::Button* tapTarget = button.Get())
        buttonClick = tapTarget->Clicked.Subscribe(engine::Action::Bind(this, &FlyingShipUI::OnButton));
    Register();
}

void FlyingShipUI::OnPooledRelease() {
    // Ended first, so a ship lying in the pool no longer answers taps; OnPooledInit subscribes
    // again.
    buttonClick.End();
    ReleaseProgressBar();
    ReleaseTapIndicator();
    DisableHighlight();
    Unregister();
}

// ---- Numbers ----------------------------------------------------------------------------------

void FlyingShipUI::SetBalancing(const TowerBalancing* towerBalancing, std::int32_t floor, std::int32_t ship) {
    balancing = towerBalancing;
    floorId = floor;
    shipIdx = ship;
    // Needs floorId and shipIdx from above, and moves the registration from the former id to the
    // new one.
    SetInterfaceId(ShipInterfaceId(floorId, shipIdx));
    updateBalancing();
}

void FlyingShipUI::updateBalancing() {
    // Cleared before the null check: without balancing the ship keeps its former time and income
    // but waits for a tap.
    isAutoUnload = false;
    if (balancing == nullptr) return;
    Towers& towers = TransactionDBManager::Instance().Towers();
    // A VIP ship's figures don't depend on floor or ship index, and it unloads by itself without a
    // crew member.
    if (isVip) {
        unloadTime = static_cast<float>(ShipHelper::GetVipShipDuration(*balancing));
        credits = ShipHelper::GetVipShipIncome(*balancing, towers);
        isAutoUnload = true;
        return;
    }
    unloadTime = static_cast<float>(ShipHelper::GetShipDuration(*balancing, towers, floorId, shipIdx));
    credits = ShipHelper::GetShipIncome(*balancing, towers, floorId, shipIdx);
    // An assigned crew member replaces the tap: OnUpdate then sends the hovering ship off by
    // itself.
    isAutoUnload = towers.GetTower(balancing->Id()).GetFloor(floorId).HasAssignedCrewMember(shipIdx);
}

// ---- Clips ------------------------------------------------------------------------------------

float FlyingShipUI::ClipLength(const std::string& clip) const {
    // A missing player or a clip without a length counts as zero seconds, so the sums in Progress
    // and SetProgress still work.
    const engine::ClipPlayer* player = animationComp.Get();
    return player != nullptr ? player->Length(clip).value_or(0.0f) : 0.0f;
}

float FlyingShipUI::ClipTime(const std::string& clip) const {
    const engine::ClipPlayer* player = animationComp.Get();
    return player != nullptr ? player->Time(clip).value_or(0.0f) : 0.0f;
}

void FlyingShipUI::PlayClip(const std::string& clip) {
    if (engine::ClipPlayer* player = animationComp.Get()) player->Play(clip);
}

// True without a player as well, so a ship that has no animation passes through FlyIn and FlyOut
// in one frame each instead of getting stuck there.
bool FlyingShipUI::ClipStopped() const {
    const engine::ClipPlayer* player = animationComp.Get();
    return player == nullptr || !player->IsPlaying();
}

// The part of a round that no unload time can shorten: clips of 1.5 and 2 seconds give 3.5.
float FlyingShipUI::MinimumDuration() const { return ClipLength(FlyInAnim) + ClipLength(FlyOutAnim); }

// ---- States -----------------------------------------------------------------------------------

void FlyingShipUI::switchState(State requested) {
    // Must run before EnterState: it gives back the tap indicator, which EnterState may show again
    // for Hover. It also runs for a request that is then refused, which lets SetHoloMode refresh
    // the flags in the middle of a flight.
    ApplyVisuals(requested);
    if (!EnterState(requested)) {
        log.Warn("Not allowed state transition: " + std::string(StateName(state)) + " -> " + std::string(StateName(requested)));
        return;
    }
    // Assigned only now because EnterState judges the move by the state being left. Listeners are
    // notified afterwards, so they already read the new state from the ship.
    state = requested;
    if (ITowerEventBus* hub = ITowerEventBus::Instance())
        hub->TowerBus().Notify(FlyingShipStateChangedMessage{interfaceId, requested});
}

void FlyingShipUI::ApplyVisuals(State requested) {
    if (engine::Image* picture = ShipContainer.Get()) picture->GetObject().SetActive(requested != State::Disabled);
    SetActive(JetContainer, requested == State::FlyIn || requested == State::FlyOut);
    for (const engine::ObjectHandle& warp : warpContainer) SetActive(warp, false);
    // Marks a ship that needs a tap: one that leaves by itself or is still a hologram gets no
    // highlight.
    SetActive(HighlightContainer, requested == State::Hover && !isAutoUnload && !holoMode);
    ReleaseTapIndicator();
}

// Decides by the current state whether the requested one may follow, and starts its clip and parts
// if so. Disabled and Static are accepted from anywhere, Wait from nowhere. Disabled is also a
// valid start for each moving state, which SetProgress relies on. A refusal returns before any
// clip or bar is touched.
bool FlyingShipUI::EnterState(State requested) {
    switch (requested) {
        case State::Disabled:
            if (engine::ClipPlayer* player = animationComp.Get()) {
                player->Stop();
                player->Rewind();
            }
            ReleaseProgressBar();
            return true;
        case State::FlyIn:
            if (state != State::Disabled && state != State::FlyOut) return false;
            PlayClip(FlyInAnim);
            // Gives the bar back at once, even if the fade begun in Hover is still running, so
            // Unload starts with a fresh one.
            ReleaseProgressBar();
            return true;
        case State::Hover:
            // Hover may follow itself, so that a change of holo mode can show or hide the tap
            // indicator on a waiting ship.
            if (state != State::Disabled && state != State::Hover && state != State::Unload) return false;
            PlayClip(HoverAnim);
            if (!isAutoUnload && !holoMode) ShowTapIndicator();
            FadeOutProgressBar();
            return true;
        case State::Unload:
            if (state != State::Disabled && state != State::FlyIn) return false;
            // A caller that wants to resume a partly finished unload has to set the time after the
            // switch, as SetProgress does.
            elapsedUnloadTime = 0;
            PlayClip(HoverAnim);
            EnableProgressBar();
            return true;
        case State::FlyOut:
            if (state != State::Disabled && state != State::Hover) return false;
            PlayClip(FlyOutAnim);
            return true;
        case State::Static:
            return true;
        case State::Wait:
            return false;
    }
    return false;
}

void FlyingShipUI::StartAnim() {
    // Only wakes a disabled ship; one already in its cycle is left where it is, so repeated calls
    // do no harm.
    if (state == State::Disabled) switchState(State::Hover);
}

void FlyingShipUI::StartStaticAnim() {
    if (state == State::Disabled) switchState(State::Static);
}

void FlyingShipUI::SetHoloMode(bool holo) {
    // Returning here keeps a repeated call from restarting the hover clip and sending another
    // state message.
    if (holo == holoMode) return;
    holoMode = holo;
    if (engine::Image* picture = ShipContainer.Get()) picture->sprite = holo ? holoImage : defaultImage;
    // Entering the current state again recomputes every visual flag; the states that cannot be
    // re-entered keep running and only log the refusal.
    switchState(state);
}

// ---- Each frame -------------------------------------------------------------------------------

void FlyingShipUI::OnUpdate(double deltaSeconds) {
    // Makes at most one move a frame. FlyIn and FlyOut end with their clips, Unload with its
    // timer, and Hover lasts until a tap unless the ship unloads by itself.
    switch (state) {
        case State::FlyIn:
            if (ClipStopped()) switchState(State::Unload);
            break;
        case State::FlyOut:
            if (ClipStopped()) switchState(State::FlyIn);
            break;
        case State::Unload:
            UpdateUnload(deltaSeconds);
            break;
        case State::Hover:
            if (isAutoUnload && !holoMode) switchState(State::FlyOut);
            break;
        case State::Disabled:
        case State::Static:
        case State::Wait:
            break;
    }
}

void FlyingShipUI::UpdateUnload(double deltaSeconds) {
    elapsedUnloadTime += static_cast<float>(deltaSeconds);
    // With an unload time of 4 seconds, 3 elapsed seconds show 0.75. A time of zero shows a full
    // bar instead of dividing by zero, and is paid in this same frame.
    if (ShipProgressBar* bar = progressBarUI.Get())
        bar->SetProgress(unloadTime > 0 ? elapsedUnloadTime / unloadTime : 1.0f);
    if (elapsedUnloadTime >= unloadTime) Pay();
}

void FlyingShipUI::Pay() {
    elapsedUnloadTime = 0;
    // Works on a copy, so boosts and a critical hit change this payment only and the next round
    // starts from the plain income again.
    double amount = credits;
    HudFxLayer::CreditsFXType effect = HudFxLayer::CreditsFXType::Default;
    // VIP ships are paid exactly their credits, without tower boost or critical chance.
    if (!isVip) {
        if (const IBoostedTowerCredits* hub = IBoostedTowerCredits::Instance()) amount = hub->GetBoostedTowerCredits(credits);
        if (balancing != nullptr) {
            const float chance = CrewMemberBoostHelper::GetBoostPerShip(CrewMemberPerkTypes::ExtraLootChance,
                                                                        TransactionDBManager::Instance().Towers(),
                                                                        balancing->Id(), floorId, shipIdx);
            // The first test keeps a chance of 0 from winning when the random number is 0 too.
            // With 100 credits boosted to 150 and a factor of 3, a hit pays 450.
            if (chance > 0 && chance >= engine::Random().NextFloat()) {
                amount *= static_cast<double>(balancing->CritBoostFactor());
                effect = HudFxLayer::CreditsFXType::Crit;
            }
        }
    }
    CurrencyManager::Instance().AddCredits(amount);
    if (HudFxLayer* effects = HudFxLayer::Instance()) {
        // The effect starts at the ship's picture, which may be away from the dock; the dock's own
        // position is the fallback.
        const engine::Image* picture = ShipContainer.Get();
        const engine::Vec2 at = picture != nullptr ? picture->GetObject().Position() : GetObject().Position();
        effects->StartCreditsFX(effect, {at.x, at.y, 0}, NumberFormatUtil::DoubleToFormatedString(amount, false));
    }
    // Leaves Unload, so the next frame can't pay again.
    switchState(State::Hover);
}

// ---- Taps -------------------------------------------------------------------------------------

void FlyingShipUI::OnButton() {
    MenuAudioSource* audio = MenuAudioSource::Instance();
    // A waiting ship is sent off by the tap, a waiting hologram passes the tap to the Clicked
    // listeners, and in any other state only the disabled sound answers.
    if (state == State::Hover && !holoMode) {
        UIManager::Instance().NotifyButtonClicked(interfaceId);
        if (tapEnabledSound != nullptr && audio != nullptr) audio->PlayOneShot(*tapEnabledSound);
        switchState(State::FlyOut);
    } else if (state == State::Hover) {
        if (Clicked.Count() > 0) Clicked.Invoke(*this);
    } else if (tapDisabledSound != nullptr && audio != nullptr) {
        audio->PlayOneShot(*tapDisabledSound);
    }
}

// ---- Saved progress ---------------------------------------------------------------------------

float FlyingShipUI::Progress() const {
    // The round is laid out as fly out, fly in, unload. With clips of 2 seconds each and 6 seconds
    // of unloading, a ship 3 seconds into its unload is at (2 + 2 + 3) / 10 = 0.7. Hover, Disabled
    // and Static count as 0.
    const float flyOut = ClipLength(FlyOutAnim);
    const float flyIn = ClipLength(FlyInAnim);
    const float total = flyIn + flyOut + unloadTime;
    // Written as a negation so that a total that is not a number also gives 0.
    if (!(total > 0)) return 0;
    float position = 0;
    switch (state) {
        case State::FlyOut: position = ClipTime(FlyOutAnim); break;
        case State::FlyIn: position = flyOut + ClipTime(FlyInAnim); break;
        case State::Unload: position = flyOut + flyIn + elapsedUnloadTime; break;
        default: break;
    }
    return position / total;
}

void FlyingShipUI::SetProgress(float progress) {
    // Every state restored below may be entered from Disabled, whereas a direct move, say from
    // Unload to FlyOut, would be refused.
    switchState(State::Disabled);
    // A fraction that is no number would leave the ship unloading for good; it restores a ship
    // that waits at its dock. A hologram never moves, whatever place a saved leave gives its dock
    // (the offline settlement lists bought ships only, so its places can land on a dock still to buy).
    if (!std::isfinite(progress) || holoMode) {
        switchState(State::Hover);
        return;
    }
    progress = std::clamp(progress, 0.0f, 1.0f);
    const float flyOut = ClipLength(FlyOutAnim);
    const float flyIn = ClipLength(FlyInAnim);
    // Reverses Progress with the current lengths: 0.7 of a 10 second round is 7, past the 4
    // seconds of flight, so the ship unloads with 3 seconds elapsed. If the unload time has
    // changed since saving, the same fraction lands elsewhere, so the balancing has to be set
    // first.
    const float position = (flyIn + flyOut + unloadTime) * progress;
    if (position <= 0) {
        switchState(State::Hover);
    } else if (position <= flyOut) {
        switchState(State::FlyOut);
        // After the switch, because entering the state starts the clip that is moved here.
        if (engine::ClipPlayer* player = animationComp.Get()) player->SetTime(FlyOutAnim, position);
    } else if (position <= flyOut + flyIn) {
        switchState(State::FlyIn);
        if (engine::ClipPlayer* player = animationComp.Get()) player->SetTime(FlyInAnim, position - flyOut);
    } else {
        switchState(State::Unload);
        // After the switch, which resets the time to zero. A fraction of 1 gives the full unload
        // time, so the next update pays.
        elapsedUnloadTime = position - flyOut - flyIn;
    }
}

// ---- Pooled parts -----------------------------------------------------------------------------

ShipProgressBar* FlyingShipUI::ProgressBar() const { return progressBarUI.Get(); }

void FlyingShipUI::ShowTapIndicator() {
    engine::Image* picture = ShipContainer.Get();
    // An indicator already held is kept, so the ship never borrows a second one and loses track of
    // the first.
    if (tapIndicatorUI.Exists() || TapIndicatorTemplate == nullptr || picture == nullptr) return;
    TakeHighlight(TapIndicatorTemplate, picture->GetObject(), tapIndicatorUI);
}

void FlyingShipUI::ReleaseTapIndicator() { ReturnHighlight(tapIndicatorUI); }

void FlyingShipUI::EnableProgressBar() {
    engine::RectTransform* container = progressBarContainer.Get();
    // Borrows a bar only if none is held. Without template, container or pool the ship unloads and
    // pays all the same, just without a bar.
    if (!progressBarUI.Exists() && progressBarTemplate != nullptr && container != nullptr) {
        PooledObjectManager* pools = PooledObjectManager::Instance();
        engine::Object* taken = pools != nullptr ? pools->GetObject(progressBarTemplate) : nullptr;
        if (taken != nullptr) {
            taken->SetParent(&container->GetObject(), false);
            progressBarUI = engine::ComponentHandle<ShipProgressBar>(taken->GetComponent<ShipProgressBar>());
        }
    }
    if (ShipProgressBar* bar = progressBarUI.Get()) {
        // Size and fade are applied on each use, since a pooled bar may come from another ship or
        // have been faded out.
        bar->SetSize(progressBarSize.x, progressBarSize.y);
        bar->FadeIn();
    }
}

void FlyingShipUI::FadeOutProgressBar() {
    ShipProgressBar* bar = progressBarUI.Get();
    if (bar == nullptr) return;
    const engine::ComponentHandle<ShipProgressBar> faded = progressBarUI;
    // The callback names the bar it was given for: by the time the fade ends the ship may hold
    // another bar, which is not this callback's to give back.
    bar->FadeOut(engine::Action::Lambda(
        [this, faded] {
            if (progressBarUI == faded) ReleaseProgressBar();
        },
        this));
}

void FlyingShipUI::ReleaseProgressBar() {
    ShipProgressBar* bar = progressBarUI.Get();
    // Cleared before the bar goes back, so the ship no longer refers to a bar that another ship
    // may take.
    progressBarUI = {};
    if (bar == nullptr) return;
    ReturnToPool(&bar->GetObject());
}

// ---- Highlight and position -------------------------------------------------------------------

void FlyingShipUI::EnableHighlight() {
    engine::WriteLog(engine::LogChannel::Plain, "Enable highlight!");
    // Covers the whole ship and has its own handle, apart from the tap indicator, so state changes
    // don't remove it; DisableHighlight or the release to the pool does.
    TakeHighlight(HighlightTemplate, GetObject(), highlightObj);
}

void FlyingShipUI::DisableHighlight() { ReturnHighlight(highlightObj); }

Vector3 FlyingShipUI::Position() const {
    const engine::Vec2 at = GetObject().Position();
    return {at.x, at.y, 0};
}

void FlyingShipUI::PlaySpawnAnim() {
    engine::Image* picture = ShipContainer.Get();
    PooledObjectManager* pools = PooledObjectManager::Instance();
    if (spawnAnim == nullptr || picture == nullptr || pools == nullptr) return;
    engine::Object* effect = pools->GetObject(spawnAnim);
    if (effect == nullptr) return;
    // Hung under the picture, so the effect moves with the ship and is hidden along with it.
    effect->SetParent(&picture->GetObject(), false);
    if (auto* oneShot = effect->GetComponent<OneTimePoolableAnim>()) oneShot->StartAnimation();
}

bool FlyingShipUI::DoSanityCheck(ISanityCheckLogger& logger) const {
    // Checks on after a failure so that one run reports every gap: two dead handles among three
    // log two messages. An empty list fails too.
    bool passed = true;
    if (warpContainer.empty()) {
        logger.Log("Warpcontainer of Ship is empty!", this);
        passed = false;
    }
    for (const engine::ObjectHandle& warp : warpContainer) {
        if (warp.Exists()) continue;
        logger.Log("Warpcontainer of Ship contains a null element!", this);
        passed = false;
    }
    return passed;
}
