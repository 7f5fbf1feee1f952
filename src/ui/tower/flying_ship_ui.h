#pragma once
// One ship at a dock of the tower view and its flight cycle, run frame by frame: fly out, fly in,
// unload for the ship's cycle time while its bar fills, pay the cycle's credits into the credits
// balance, then hover at the dock. A hovering ship waits for a tap, unless crew serve it (or it
// is the VIP ship): then it leaves again at once. A ship whose purchase is still open is a
// hologram: it never moves, and a tap on it raises `Clicked` (its floor opens the hangar).
//
//   FlyingShipUI* ship = pooledObject->GetComponent<FlyingShipUI>();
//   ship->SetBalancing(&balancing, floorId, dockIndex);   // registers "ship_<floor>_<dock>"
//   ship->switchState(FlyingShipUI::State::Hover);
//
// Every state change goes through switchState, which refuses the transitions the cycle does not
// have (with a warning) and tells the tower's event bus of each accepted one.

#include "engine/anim/clip_player.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/system/geometry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "foundation/bus_messages.h"
#include "foundation/logger.h"
#include "foundation/poolable.h"
#include "foundation/sanity_check_logger.h"
#include "ui/framework/audio_clip_with_volume_config.h"
#include "ui/framework/i_highlightable_ui.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TowerBalancing;
class ShipProgressBar;
class OneTimePoolableAnim;

class FlyingShipUI : public Poolable, public IHighlightableUI {
public:
    using State = FlyingShipState;

    static Logger log;

    // "ship_" + floor id + "_" + dock index.
    static std::string ShipInterfaceId(std::int32_t floorId, std::int32_t shipIdx);
    // The enumerator's name; "Unknown" outside the enumeration.
    static std::string_view StateName(State state);

    // Template parts and data, set by the template's builder.
    engine::ComponentHandle<engine::Image> ShipContainer;
    engine::SpriteRef defaultImage;
    engine::SpriteRef holoImage;
    engine::ObjectHandle JetContainer;                // optional
    std::vector<engine::ObjectHandle> warpContainer;
    engine::ObjectHandle HighlightContainer;
    engine::ComponentHandle<engine::Button> button;
    engine::ComponentHandle<engine::RectTransform> progressBarContainer;
    engine::Vec2 progressBarSize;
    engine::ComponentHandle<engine::ClipPlayer> animationComp;
    std::string FlyInAnim;
    std::string HoverAnim;  // also while unloading
    std::string FlyOutAnim;
    std::shared_ptr<const AudioClipWithVolumeConfig> tapEnabledSound;   // optional
    std::shared_ptr<const AudioClipWithVolumeConfig> tapDisabledSound;  // optional
    ShipProgressBar* progressBarTemplate = nullptr;
    Poolable* TapIndicatorTemplate = nullptr;
    Poolable* HighlightTemplate = nullptr;  // optional
    OneTimePoolableAnim* spawnAnim = nullptr;

    // A tap on the hovering hologram.
    engine::Event<FlyingShipUI&> Clicked;

    ~FlyingShipUI() override;

    void switchState(State requested);
    State ShipState() const { return state; }

    // Swaps the picture and refreshes every visual flag of the current state.
    void SetHoloMode(bool holo);
    bool HoloMode() const { return holoMode; }
    void SetVip(bool vip) { isVip = vip; }
    bool IsVip() const { return isVip; }

    // Takes the tower, floor and dock, files the ship under its interface id and reads its
    // numbers.
    void SetBalancing(const TowerBalancing* towerBalancing, std::int32_t floor, std::int32_t ship);
    // Files the ship under `id` in the UI registry, moving it from the id it had. An empty id is
    // never filed.
    void SetInterfaceId(const std::string& id);
    // Reads the cycle's credits and length and whether crew serve the ship, from the balancing and
    // the stored towers. Called when the ship is placed and when its floor changes, never per frame.
    void updateBalancing();
    void UpdateUI() { updateBalancing(); }

    // Seconds of the fly-in plus the fly-out clip: the least any cycle of this ship lasts.
    float MinimumDuration() const;
    // Where the ship is in its cycle, from the start of the fly-out, as a fraction of the whole
    // cycle (0 while hovering, and for a cycle of no length).
    float Progress() const;
    // Puts the ship where a saved fraction says. A fraction that is no number restores a hovering
    // ship, as does any fraction for a hologram; one outside 0 ... 1 counts as the nearer end.
    void SetProgress(float progress);

    // Disabled -> Hover.
    void StartAnim();
    // Disabled -> Static, for screens that show a ship standing still.
    void StartStaticAnim();
    // A one-shot spawn effect on the ship's picture.
    void PlaySpawnAnim();

    double Credits() const { return credits; }
    float UnloadTime() const { return unloadTime; }
    float ElapsedUnloadTime() const { return elapsedUnloadTime; }
    bool IsAutoUnload() const { return isAutoUnload; }
    std::int32_t FloorId() const { return floorId; }
    std::int32_t ShipIdx() const { return shipIdx; }
    const TowerBalancing* Balancing() const { return balancing; }
    ShipProgressBar* ProgressBar() const;
    engine::Object* TapIndicator() const { return tapIndicatorUI.Get(); }
    engine::Object* Highlight() const { return highlightObj.Get(); }

    // IHighlightableUI
    std::string InterfaceId() const override { return interfaceId; }
    void EnableHighlight() override;
    void DisableHighlight() override;
    void ShowUI() override {}
    void HideUI() override {}
    bool IsVisible() const override { return true; }
    Vector3 Position() const override;

    // Each empty or missing warp object is reported; false when one was.
    bool DoSanityCheck(ISanityCheckLogger& logger) const;

    void OnPooledInit() override;
    void OnPooledRelease() override;

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void ApplyVisuals(State requested);
    bool EnterState(State requested);
    void UpdateUnload(double deltaSeconds);
    void Pay();
    void OnButton();
    bool ClipStopped() const;
    float ClipLength(const std::string& clip) const;
    float ClipTime(const std::string& clip) const;
    void PlayClip(const std::string& clip);

    void ShowTapIndicator();
    void ReleaseTapIndicator();
    void EnableProgressBar();
    void FadeOutProgressBar();
    void ReleaseProgressBar();
    void Register();
    void Unregister();

    engine::RectTransform* rect = nullptr;
    bool holoMode = true;
    double credits = 0;
    float unloadTime = 0;
    float elapsedUnloadTime = 0;
    const TowerBalancing* balancing = nullptr;
    std::int32_t floorId = -1;
    std::int32_t shipIdx = -1;
    bool isVip = false;
    bool isAutoUnload = false;
    State state = State::Disabled;
    engine::ComponentHandle<ShipProgressBar> progressBarUI;
    engine::ObjectHandle tapIndicatorUI;
    engine::ObjectHandle highlightObj;
    std::string interfaceId;
    bool registered = false;
    engine::Subscription buttonClick;
};
