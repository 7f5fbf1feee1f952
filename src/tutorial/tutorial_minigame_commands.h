#pragma once
// Script commands that run the mini-game's scripted round: start it on a fixed board and code,
// and let its clock run. Without the mini-game scene they do nothing and finish.

#include "tutorial/tutorial_ui_commands.h"

#include <vector>

class SymbolMatchSetTutorialCmd : public InstantTutorialCommand {
public:
    // Symbol configs, by reference.
    std::vector<ScriptObject> boardLayout;
    std::vector<ScriptObject> codeList;

    static ScriptClassDefinition Definition();
    // Version 2: the board's references, then the code's; version 1: nothing.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

class ResumeMinigameCmd : public ICommand {
public:
    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void OnEnter(StateMachineContext&) override;
    void Update(StateMachineContext&) override {}
    void OnExit(StateMachineContext&) override {}
    bool isFinished() const override { return true; }
};
