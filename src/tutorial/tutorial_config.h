#pragma once
// One tutorial: the id it records when it is done, when it may start, and its script.
//
//   assets/tutorials/Tutorial_FirstUpgrade.json
//   { "id": "first_upgrade", "conditions": { "conditions": [...] }, "commands": { "commands": [...] } }
//
// A list of them (TutorialConfigList, assets/tutorials/<name>.json as {"tutorials": [ids]}) is a
// scene's tutorials in priority order.

#include "engine/assets/asset_reader.h"
#include "foundation/sanity_check_logger.h"
#include "script/command_list.h"
#include "script/condition_list.h"

#include <memory>
#include <string>
#include <vector>

class TutorialConfig {
public:
    static constexpr std::string_view AssetFolder = "tutorials";

    std::string id;
    // Decodes its conditions on first evaluation.
    mutable ConditionList conditions;
    CommandList commands;

    const std::string& Id() const { return id; }
    // New command objects, decoded afresh, so every run starts from new state.
    std::vector<std::unique_ptr<ICommand>> Commands() const { return commands.GetCommandList(); }
    // All conditions hold now; an empty list holds.
    bool Evaluate() const { return conditions.Evaluate(); }
    // The check of the script's labels and jumps; true when nothing was reported.
    bool DoSanityCheck(ISanityCheckLogger& logger) const { return commands.SanityCheck(this, logger); }

    void Read(engine::AssetReader& reader);
};

struct TutorialConfigList {
    static constexpr std::string_view AssetFolder = "tutorials";

    std::vector<engine::AssetRef<TutorialConfig>> tutorials;

    void Read(engine::AssetReader& reader) { reader.Field("tutorials", tutorials); }
};
