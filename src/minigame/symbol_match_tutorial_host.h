#pragma once
// What the mini-game's tutorial script asks of the scene: start the scripted round and let its
// clock run once the script has shown the player around. The scene's controller installs itself
// while it lives.

#include "game/conditions/installed_instance.h"
#include "minigame/symbol_match_config.h"

class ISymbolMatchTutorialHost : public InstalledInstance<ISymbolMatchTutorialHost> {
public:
    virtual ~ISymbolMatchTutorialHost() = default;

    // Starts a round on this board and code, its clock stopped until ResumeGame.
    virtual void StartTutorial(const SymbolList& board, const SymbolList& code) = 0;
    virtual void ResumeGame() = 0;
};
