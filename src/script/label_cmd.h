#pragma once
// Marks a place a jump can land on. It becomes known when it runs, at its own index.

#include "script/icommand.h"
#include "script/script_class.h"
#include "script/script_objects.h"

class LabelCmd : public ICommand {
public:
    NullableString name = std::string();

    static ScriptClassDefinition Definition();

    // Payload version 1: string name.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;

    void OnEnter(StateMachineContext&) override {}
    void Update(StateMachineContext& ctx) override;
    void OnExit(StateMachineContext&) override {}
    bool isFinished() const override { return true; }
};
