#pragma once
// Script commands that hold the script until the player has done something: tapped a button,
// opened or closed a screen, or brought a ship into a flight state. A wait listens only between
// its entry and its exit; its listening ends with the command too, so a script dropped with its
// scene leaves nothing behind on the process-wide registries. No wait times out.

#include "engine/core/subscription.h"
#include "foundation/bus_messages.h"
#include "tutorial/tutorial_ui_commands.h"

#include <string>
#include <vector>

class WaitForButtonCmd : public ICommand {
public:
    NullableString interfaceId;

    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void OnEnter(StateMachineContext&) override;
    void Update(StateMachineContext&) override {}
    void OnExit(StateMachineContext&) override { clicked.End(); }
    bool isFinished() const override { return buttonPressed; }

private:
    void onButtonClicked(const std::string& id);

    bool buttonPressed = false;
    engine::Subscription clicked;
};

class WaitForScreenEventCmd : public ICommand {
public:
    enum class Type : std::int32_t { Push = 0, Pop = 1 };

    Type type = Type::Push;
    // Screen templates; a null entry (a screen stored as missing) matches no screen.
    std::vector<ScriptObject> screenList;

    static ScriptClassDefinition Definition();
    // Version 3: int32 type, object list; version 2: int32 type, bool has-screen, one object
    // when set; version 1: int32 type, one object.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void OnEnter(StateMachineContext&) override;
    void Update(StateMachineContext&) override {}
    void OnExit(StateMachineContext&) override;
    bool isFinished() const override { return eventReceived; }

private:
    void onScreenPushed(const std::string& id);
    void onScreenPopped(const std::string& id);
    bool Listed(const std::string& id) const;

    bool eventReceived = false;
    // The screen ids of the listed templates that exist, taken at entry.
    std::vector<std::string> screenIds;
    engine::Subscription pushed;
    engine::Subscription popped;
};

class WaitForShipStateCmd : public ICommand {
public:
    NullableString interfaceId;
    std::int32_t state = 0;

    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void OnEnter(StateMachineContext&) override;
    void Update(StateMachineContext&) override {}
    void OnExit(StateMachineContext&) override { stateChanged.End(); }
    bool isFinished() const override { return eventReceived; }

private:
    void onShipStateChanged(const FlyingShipStateChangedMessage& message);

    bool eventReceived = false;
    engine::Subscription stateChanged;
};
