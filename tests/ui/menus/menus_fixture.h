#pragma once
// The menus in the running game of Tower_01 (the tower view's GameRun) with the menus' templates
// registered as the app does: pushing the crew screen of a slot, stepping until the menu layer is
// idle, and LIVE set-up helpers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/system/random.h"
#include "foundation/bus_messages.h"
#include "game/economy/currency_manager.h"
#include "statedb/partitions/towers_crew.h"
#include "statedb/transaction_db_manager.h"
#include "ui/menus/crew_member_list_screen.h"
#include "ui/menus/tower_menus.h"
#include "ui/tower/game_run_fixture.h"

inline constexpr const char* MenusTower = "Tower_01";

// Answers chosen draws in order: floats and integers from their own queues, 0 once a queue is
// used up; counts what was drawn.
class ScriptedRandom final : public engine::RandomSource {
public:
    ScriptedRandom(std::vector<float> floats, std::vector<int> ints) : floats(std::move(floats)), ints(std::move(ints)) {}

    int NextInt(int minInclusive, int maxExclusive) override {
        const int value = intsDrawn < ints.size() ? ints[intsDrawn] : 0;
        ++intsDrawn;
        return maxExclusive <= minInclusive ? minInclusive : std::min(std::max(value, minInclusive), maxExclusive - 1);
    }
    float NextFloat() override { return floatsDrawn < floats.size() ? floats[floatsDrawn++] : (++floatsDrawn, 0.0f); }

    std::vector<float> floats;
    std::vector<int> ints;
    std::size_t floatsDrawn = 0;
    std::size_t intsDrawn = 0;
};

class MenusTest : public ::testing::Test {
protected:
    void SetUp() override {
        TowerMenus::RegisterTemplates(run.Engine().Templates());
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower(MenusTower));
        TowerMenus::AddTo(run.Engine().GetWorld());
        upgrades = run.Hub()->EventBus().Subscribe(
            EventBus::Listener<FloorUpgradeMessage>::Lambda([this](const FloorUpgradeMessage& m) { floorUpgrades.push_back(m.floorId); }));
    }
    void TearDown() override { engine::SetRandom(nullptr); }

    static TowersTower& LiveTower() { return TransactionDBManager::Instance().Towers().GetTower(MenusTower); }
    static void SetCredits(double credits) {
        CurrencyManager& currency = CurrencyManager::Instance();
        if (credits > currency.Credits()) currency.AddCredits(credits - currency.Credits());
        if (credits < currency.Credits()) currency.ReduceCredits(currency.Credits() - credits);
    }
    // A member of the tower's crew, put into slot `slot` of ship 0 of floor 1 unless slot < 0.
    static void PutCrew(const std::string& id, std::vector<PerkPair> perks, int slot = -1, std::int32_t tier = 1) {
        LiveTower().Crew().SetCrewMember(id, id, "Human_Male_01", tier, 0, perks);
        if (slot >= 0) LiveTower().GetFloor(1).AssignCrewMember(0, slot, id);
    }

    void Idle() {
        run.Stepper().StepUntil([this] { return !run.Menu()->IsProcessing(); }, 120);
        run.Stepper().Step();
    }

    // The crew screen of slot `slot` of ship 0 on floor 1, pushed as the hangar pushes it.
    CrewMemberListScreen* OpenCrew(int slot = 0) {
        engine::Object* asset = run.Engine().Templates().Asset(CrewMemberListScreen::TemplateName);
        IScreen* crewTemplate = asset->GetComponent<IScreen>();
        auto config = std::make_shared<CrewMemberListScreen::Config>();
        config->balancing = run.Hub()->CurrentTower();
        config->floorId = 1;
        config->shipIdx = 0;
        config->crewIdx = slot;
        config->ClosedCallback = [this, crewTemplate](bool watched) {
            answers.push_back(watched);
            run.Menu()->PopScreen(crewTemplate);
        };
        run.Menu()->PushScreen(crewTemplate, config);
        Idle();
        return run.TopScreen<CrewMemberListScreen>();
    }

    std::size_t JournalCount(std::string_view name) const {
        std::size_t count = 0;
        for (const std::string& entry : run.JournalClasses()) count += entry == name ? 1 : 0;
        return count;
    }

    GameRun run;
    std::vector<std::int32_t> floorUpgrades;
    std::vector<bool> answers;
    engine::Subscription upgrades;
};
