#pragma once
// Script commands that open and close the tutorial's text screens and the premium shop. Each
// acts once and finishes at once; without the layer it needs it does nothing.

#include "tutorial/tutorial_ui_commands.h"

// Pushes a tutorial screen template with a text in the current language.
class PushTutorialScreenCmd : public InstantTutorialCommand {
public:
    ScriptObject screen;
    ScriptObject text;

    static ScriptClassDefinition Definition();
    // Version 2: object screen, object text; version 1: object screen.
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

// Pops the topmost tutorial screen.
class PopTutorialScreenCmd : public InstantTutorialCommand {
public:
    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

// Opens the shop on a section; the shop pops itself from the menu layer when the player closes it.
class PushShopScreenCmd : public InstantTutorialCommand {
public:
    ScriptObject screen;
    std::int32_t shopType = 0;

    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};

// Switches the scrolling of the shown premium shop.
class SetShopScrollingCmd : public InstantTutorialCommand {
public:
    bool enabled = false;

    static ScriptClassDefinition Definition();
    void Serialize(DatastreamWithObjects& stream) override;
    void Deserialize(DatastreamWithObjects& stream) override;
    void Update(StateMachineContext&) override;
};
