#include "known_script_classes.h"

#include "game/conditions/game_conditions.h"
#include "script/command_registry.h"
#include "script/condition_registry.h"
#include "tutorial/register_tutorial_commands.h"

void RegisterKnownScriptClasses() {
    // The script engine registers its own commands and conditions at each registry's first use.
    CommandRegistry::Classes();
    ConditionRegistry::Classes();
    RegisterGameConditions();
    RegisterTutorialCommands();
}
