/*
 * Registers the tutorial script commands one class at a time; InstallTutorial calls it while
 * setting up the tutorial. A new tutorial command has to be registered as well before stored
 * scripts that use it can decode, and this list is the place for it.
 */
#include "tutorial/register_tutorial_commands.h"

#include "script/command_registry.h"
#include "tutorial/tutorial_minigame_commands.h"
#include "tutorial/tutorial_record_commands.h"
#include "tutorial/tutorial_screen_commands.h"
#include "tutorial/tutorial_ui_commands.h"
#include "tutorial/tutorial_wait_commands.h"

void RegisterTutorialCommands() {
    // A class already registered keeps its entry, so a second call changes nothing.
    CommandRegistry::Register<BlockButtonCmd>();
    CommandRegistry::Register<CloseScreensCmd>();
    CommandRegistry::Register<DisableTowerScrolingCmd>();
    CommandRegistry::Register<EnableTowerScrolingCmd>();
    CommandRegistry::Register<HideUICmd>();
    CommandRegistry::Register<HighlightUICmd>();
    CommandRegistry::Register<PopTutorialScreenCmd>();
    CommandRegistry::Register<PushShopScreenCmd>();
    CommandRegistry::Register<PushTutorialScreenCmd>();
    // Registered whether or not the mini-game is present; without its host the command does
    // nothing and finishes.
    CommandRegistry::Register<ResumeMinigameCmd>();
    CommandRegistry::Register<SetShopScrollingCmd>();
    CommandRegistry::Register<SetTutorialIdCmd>();
    CommandRegistry::Register<ShowUICmd>();
    CommandRegistry::Register<SymbolMatchSetTutorialCmd>();
    CommandRegistry::Register<TrackEventCmd>();
    // Does nothing when run, but has to stay registered for stored scripts that carry it to
    // decode.
    CommandRegistry::Register<TrackTutorialEndEventCmd>();
    CommandRegistry::Register<UnblockButtonCmd>();
    CommandRegistry::Register<UnhighlightUICmd>();
    CommandRegistry::Register<WaitForButtonCmd>();
    CommandRegistry::Register<WaitForScreenEventCmd>();
    CommandRegistry::Register<WaitForShipStateCmd>();
}
