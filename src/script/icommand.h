#pragma once
// One step of a script. The running machine enters a command, updates it once per frame until it
// reports finished (the first update comes in the frame it is entered), then exits it.

class DatastreamWithObjects;
class StateMachineContext;

class ICommand {
public:
    virtual ~ICommand() = default;

    // The payload after the type tag: int32 version, then the fields of that version. `Serialize`
    // always writes the current version; `Deserialize` reads every version the class knows.
    virtual void Serialize(DatastreamWithObjects& stream) = 0;
    virtual void Deserialize(DatastreamWithObjects& stream) = 0;

    virtual void OnEnter(StateMachineContext& ctx) = 0;
    virtual void Update(StateMachineContext& ctx) = 0;
    virtual void OnExit(StateMachineContext& ctx) = 0;
    virtual bool isFinished() const = 0;
};
