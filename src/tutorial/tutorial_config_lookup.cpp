/*
 * Answers a tutorial reference with the loaded asset's id, keeping each id it finds under the
 * reference's id, and installs that lookup together with the tutorial UI state and commands.
 */
#include "tutorial/tutorial_config_lookup.h"

#include "engine/assets/asset_loader.h"
#include "foundation/logger.h"
#include "tutorial/register_tutorial_commands.h"
#include "tutorial/tutorial_config.h"
#include "tutorial/tutorial_ui_manager.h"

std::optional<std::string> TutorialConfigLookup::TutorialId(const ObjectReference& reference) const {
    if (!reference) return std::nullopt;
    if (const auto known = ids.find(reference.Id()); known != ids.end()) return known->second;
    const engine::AssetResult<TutorialConfig> config = engine::Assets().Load<TutorialConfig>(reference.Id());
    if (!config) {
        // Failures are not kept, so the next question tries the load again.
        Logger("Tutorial").Error(config.error);
        return std::nullopt;
    }
    ids.emplace(reference.Id(), config.asset->Id());
    return config.asset->Id();
}

void InstallTutorial() {
    // Static because the installed pointer is used after this function returns.
    static TutorialConfigLookup lookup;
    ITutorialConfigs::SetInstance(&lookup);
    ITutorialUIState::SetInstance(&TutorialUIManager::Instance());
    RegisterTutorialCommands();
}
