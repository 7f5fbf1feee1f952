#pragma once
// Script commands that record the tutorial as done and report it to telemetry. Each acts once
// and finishes at once.

#include "tutorial/tutorial_ui_commands.h"

// Records the named tutorial's id among the completed ones.
class SetTutorialIdCmd : public ICommand {
public:
    ScriptObject tutorial;  // a TutorialConfig

    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void OnEnter(StateMachineContext&) override;
    void Update(StateMachineContext&) override {}
    void OnExit(StateMachineContext&) override {}
    bool isFinished() const override { return true; }
};

class TrackEventCmd : public InstantTutorialCommand {
public:
    NullableString name = std::string();
    // Stored and read back; plays no part.
    bool flag = false;

    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

// Kept so stored scripts that carry it still read; it reports nothing.
class TrackTutorialEndEventCmd : public InstantTutorialCommand {
public:
    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override {}
};
