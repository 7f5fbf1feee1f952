/*
 * Holds three script waits that share one shape. OnEnter clears a flag and subscribes to an event
 * source, a listener sets the flag when an event fits the stored fields, isFinished reports the
 * flag, and OnExit ends the subscription. Update does nothing, so progress comes from the
 * listeners, except that the ship wait can also be satisfied during OnEnter. Serialize puts a
 * version number first, and Deserialize picks the layout to read by it.
 */
#include "tutorial/tutorial_wait_commands.h"

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "game/tower/tower_context.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/screen_controller_events.h"
#include "ui/framework/ui_manager.h"
#include "ui/tower/flying_ship_ui.h"

// ---- WaitForButtonCmd

ScriptClassDefinition WaitForButtonCmd::Definition() {
    return {"A7122A06-AA5F-474B-AAF5-43E4FEE01064", "Wait/Wait For Button", "WaitForButtonCmd", 1,
            {{"interfaceId", ScriptFieldType::String}}};
}

void WaitForButtonCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(interfaceId);
}

void WaitForButtonCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    // A failed read leaves the fields as they were, and no version is reported because none was
    // read.
    if (stream.Failed()) return;
    if (version == 1) {
        interfaceId = stream.ReadString();
    } else {
        LogUnknownVersion("Unknown WaitForButton data blob version: ", version);
    }
}

void WaitForButtonCmd::OnEnter(StateMachineContext&) {
    // Cleared at entry because the flag stays set after a press; entered a second time, the
    // command would otherwise finish at once.
    buttonPressed = false;
    clicked = UIManager::Instance().ButtonClicked.Subscribe(
        engine::Delegate<void(const std::string&)>::Bind(this, &WaitForButtonCmd::onButtonClicked));
}

void WaitForButtonCmd::onButtonClicked(const std::string& id) {
    // Without an interfaceId no press matches, so the wait stays unfinished whatever is tapped.
    if (interfaceId && *interfaceId == id) buttonPressed = true;
}

// ---- WaitForScreenEventCmd

ScriptClassDefinition WaitForScreenEventCmd::Definition() {
    // The 3 equals the version Serialize writes; the other two commands likewise give the same
    // number in both places.
    return {"44F6D803-47FC-4808-BC09-D65A4C42D8E9", "Wait/Wait For Screen Event", "WaitForScreenEventCmd", 3,
            {{"type", ScriptFieldType::Int32}, {"screenList", ScriptFieldType::ObjectReferenceList}}};
}

void WaitForScreenEventCmd::Serialize(DatastreamWithObjects& stream) {
    // The order is version, type, count, then the objects. Deserialize reads in this order, so a
    // changed layout needs a new version number and its own branch there.
    stream.Write(std::int32_t{3});
    stream.Write(static_cast<std::int32_t>(type));
    stream.Write(static_cast<std::int32_t>(screenList.size()));
    for (const ScriptObject& screen : screenList) stream.Write(screen);
}

void WaitForScreenEventCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version < 1 || version > 3) {
        LogUnknownVersion("Unknown WaitForScreenEvent data blob version: ", version);
        return;
    }
    type = static_cast<Type>(stream.ReadInt());
    // Each layout appends to the list, so entries from an earlier read have to go first.
    screenList.clear();
    if (version == 3) {
        const std::int32_t count = stream.ReadObjectCount();
        // The failure check ends the loop early when the data runs out before the stated count is
        // reached.
        for (std::int32_t i = 0; i < count && !stream.Failed(); ++i) screenList.push_back(stream.ReadObject());
    } else if (version == 2) {
        // Stored without a screen, the entry stays empty and matches nothing.
        screenList.push_back(stream.ReadBool() ? stream.ReadObject() : ScriptObject());
    } else {
        // The single screen of version 1 becomes a list of one, so OnEnter handles one form
        // whatever version was read.
        screenList.push_back(stream.ReadObject());
    }
}

// Turns the listed templates into screen ids once, so the listeners need to compare nothing but
// strings. Screens already open at entry are not looked at: a push wait needs a push reported
// after this point.
void WaitForScreenEventCmd::OnEnter(StateMachineContext&) {
    eventReceived = false;
    screenIds.clear();
    // Templates live in the engine the screen layers belong to.
    ScreenController* layer = ScreenController::MenuInstance();
    // The tutorial layer is the fallback. With neither layer present screenIds stays empty, and no
    // event can finish the wait.
    if (layer == nullptr) layer = ScreenController::TutorialInstance();
    if (layer != nullptr) {
        engine::TemplateRegistry& templates = layer->GetObject().GetWorld().GetEngine().Templates();
        for (const ScriptObject& screen : screenList) {
            // An entry that is empty or unknown to the registry is skipped and the others still
            // count.
            if (!screen || !templates.Has(screen.Id())) continue;
            engine::Object* asset = templates.Asset(screen.Id());
            if (const IScreen* found = asset != nullptr ? asset->GetComponent<IScreen>() : nullptr) {
                screenIds.push_back(found->GetScreenId());
            }
        }
    }
    using Listener = engine::Delegate<void(const std::string&)>;
    ScreenControllerEvents& events = ScreenControllerEvents::Instance();
    pushed = events.SceenPushed.Subscribe(Listener::Bind(this, &WaitForScreenEventCmd::onScreenPushed));
    popped = events.ScreenPopped.Subscribe(Listener::Bind(this, &WaitForScreenEventCmd::onScreenPopped));
}

void WaitForScreenEventCmd::OnExit(StateMachineContext&) {
    pushed.End();
    popped.End();
}

bool WaitForScreenEventCmd::Listed(const std::string& id) const {
    for (const std::string& listed : screenIds) {
        if (listed == id) return true;
    }
    return false;
}

void WaitForScreenEventCmd::onScreenPushed(const std::string& id) {
    // One listed screen is enough. With type Push and screens A and B listed, pushing B finishes
    // the wait, while popping A changes nothing.
    if (type == Type::Push && Listed(id)) eventReceived = true;
}

void WaitForScreenEventCmd::onScreenPopped(const std::string& id) {
    if (type == Type::Pop && Listed(id)) eventReceived = true;
}

// ---- WaitForShipStateCmd

ScriptClassDefinition WaitForShipStateCmd::Definition() {
    return {"77C62B78-A29D-4018-90EF-9336FFE0E1E7", "Wait/Wait For Ship State", "WaitForShipStateCmd", 1,
            {{"interfaceId", ScriptFieldType::String}, {"state", ScriptFieldType::Int32}}};
}

void WaitForShipStateCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(interfaceId);
    stream.Write(state);
}

void WaitForShipStateCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 1) {
        interfaceId = stream.ReadString();
        state = stream.ReadInt();
    } else {
        LogUnknownVersion("Unknown WaitForShipState data blob version: ", version);
    }
}

void WaitForShipStateCmd::OnEnter(StateMachineContext&) {
    eventReceived = false;
    if (TowerContext* tower = TowerContext::Instance()) {
        // Without a tower context there is no subscription, and just the check of the present ship
        // states below can finish the wait.
        stateChanged = tower->EventBus().Subscribe<FlyingShipStateChangedMessage>(
            EventBus::Listener<FlyingShipStateChangedMessage>::Bind(this, &WaitForShipStateCmd::onShipStateChanged));
    }
    // A ship may have reached the state before this command was entered, and no further message
    // would announce that, so the current states are checked as well as future changes.
    if (!interfaceId) return;
    for (IHighlightableUI* object : UIManager::Instance().GetUIObjects(*interfaceId)) {
        // The id may belong to objects of other kinds; the cast gives null for those and they are
        // passed over.
        const auto* ship = dynamic_cast<const FlyingShipUI*>(object);
        if (ship != nullptr && static_cast<std::int32_t>(ship->ShipState()) == state) eventReceived = true;
    }
}

void WaitForShipStateCmd::onShipStateChanged(const FlyingShipStateChangedMessage& message) {
    // The flag is set and not taken back. With state 2, a message carrying 2 finishes the wait
    // even if the ship moves on to 3 before isFinished is asked.
    if (interfaceId && message.shipId == *interfaceId && static_cast<std::int32_t>(message.state) == state) {
        eventReceived = true;
    }
}
