#pragma once
// Script commands that set what the player may tap and see: the button block, hidden, shown and
// highlighted elements, the tower's scrolling and the menu layer's screens. Each acts once, in
// the frame it is reached, and finishes at once.

#include "script/icommand.h"
#include "script/script_class.h"
#include "script/script_objects.h"

#include <string>
#include <vector>

// A command whose work is one step in its update; the others of this file derive from it.
class InstantTutorialCommand : public ICommand {
public:
    void OnEnter(StateMachineContext&) override {}
    void OnExit(StateMachineContext&) override {}
    bool isFinished() const override { return true; }
};

// Blocks every button but the listed ones; may make the back key skip the screens meanwhile.
class BlockButtonCmd : public InstantTutorialCommand {
public:
    bool ignoreBackButton = false;
    std::vector<NullableString> interfaceIds;

    static ScriptClassDefinition Definition();
    // Version 2: bool ignoreBackButton, string list interfaceIds; version 1: the list alone.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

// Lifts the block (the allowed ids stay) and gives the back key back to the screens.
class UnblockButtonCmd : public InstantTutorialCommand {
public:
    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

class HideUICmd : public InstantTutorialCommand {
public:
    std::vector<NullableString> interfaceIds;

    static ScriptClassDefinition Definition();
    // Version 2: string list interfaceIds; version 1: one string.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

class ShowUICmd : public InstantTutorialCommand {
public:
    std::vector<NullableString> interfaceIds;

    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

class HighlightUICmd : public InstantTutorialCommand {
public:
    NullableString interfaceId;

    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

class UnhighlightUICmd : public InstantTutorialCommand {
public:
    NullableString interfaceId;

    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

// The stored class names keep their historical single "l".
class DisableTowerScrolingCmd : public InstantTutorialCommand {
public:
    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

class EnableTowerScrolingCmd : public InstantTutorialCommand {
public:
    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

// Pops every screen of the menu layer; nothing without one.
class CloseScreensCmd : public InstantTutorialCommand {
public:
    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

// Reads a version that carries no fields; any other version is logged with `message`.
void ReadEmptyPayload(DatastreamWithObjects& stream, const char* message);
// Writes n and the strings; reads them back, clearing the list first.
void WriteStringList(DatastreamWithObjects& stream, const std::vector<NullableString>& list);
void ReadStringList(DatastreamWithObjects& stream, std::vector<NullableString>& list);
// Logs an unknown payload version on the script engine's logger.
void LogUnknownVersion(const char* message, std::int32_t version);
