// The tower column: which widgets it shows in which order for a tower's state, how it scales to
// the layer's width, which changes lay it out again, and the floor and construction buttons with
// what they record, charge and tell.

#include "support/in_memory_telemetry.h"
#include "tower_view_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "ui/tower/bot_floor_ui.h"
#include "game/economy/time_manager.h"
#include "ui/framework/number_format_util.h"
#include "game/boosts/global_boost_manager.h"
#include "engine/system/clock.h"
#include "game/backend_services.h"
#include "game/conditions/vip_status.h"
#include "game/economy/currency_manager.h"
#include "game/progress/achievement_context.h"
#include "statedb/partitions/statistics.h"
#include "statedb/partitions/towers.h"
#include "ui/framework/ui_kit.h"
#include "ui/framework/ui_manager.h"
#include "ui/tower/one_time_poolable_anim.h"
#include "ui/tower/tower_ui.h"

namespace {

constexpr int ColumnFloors = 4;
constexpr int LevelCount = 3;     // levels with a balancing entry
constexpr int MaxFloorLevel = 5;  // the tower's cap lies beyond them

class StandInVip final : public IVipStatus {
public:
    bool GetVipMemberStatus() const override { return member; }
    bool member = true;
};

// Four floors of one shuttle each (two docks from level 3), levels costing 10, 20 and 40, with a
// bonus of 50 % at level 2.
TowerBalancing MakeColumnTower() {
    auto ship = std::make_shared<ShipConfig>();
    ship->id = "Ship_01";
    ship->ship = "FlyingShip_Shuttle";
    TowerBalancing tower;
    tower.id = "C";
    tower.maxFloorLevel = MaxFloorLevel;
    tower.vipShipTemplate = "VipShip";
    tower.roofTemplate = "RoofFloorUI";
    tower.botTemplate = "BotFloorUI";
    tower.constructionTemplate = "ConstructionFloorUI";
    tower.vipTemplate = "VipFloorUI";
    tower.basementFloorTemplate = "BasementFloorUI";
    tower.floorTemplates.Add({"FloorUI_1Dock", 1});
    tower.floorTemplates.Add({"FloorUI_2Docks", 2});
    for (int id = 1; id <= ColumnFloors; ++id) {
        auto floor = std::make_shared<FloorBalancing>();
        floor->ship = {"Ship_01", ship};
        const double costs[LevelCount] = {10, 20, 40};
        for (int level = 0; level < LevelCount; ++level) {
            FloorBalancingEntry entry;
            entry.Set(costs[level], 5 + level, 4, level < 2 ? 1 : 2);
            floor->balancing.Add(entry);
        }
        floor->AddShipUnlock(1, 0);
        floor->AddShipUnlock(3, 50);
        floor->unlocks.Add({2, FloorUnlockType::Bonus_50});
        tower.floors.Add({"C_Floor_" + std::to_string(id), floor});
    }
    return tower;
}

class TowerColumnTest : public TowerViewTest {
public:
    TowerColumnTest() : column(MakeColumnTower()) {
        IGameTelemetry::SetInstance(nullptr);
        view = TowerUI::Build(UiKit(World()), canvas);
    }
    ~TowerColumnTest() override {
        IVipStatus::SetInstance(nullptr);
        IGameTelemetry::SetInstance(nullptr);
    }

    TowersTowerFloor& LiveFloor(int id) { return LiveTowers().GetTower("C").GetFloor(id); }
    void Claim(int id, int level = 1) {
        LiveFloor(id).SetClaimed();
        LiveFloor(id).SetLevel(level);
    }
    void LayOut() {
        view->SetBalancing(&column);
        view->updateFloorUI();
        Step();
    }

    // The column top to bottom, one word per widget.
    std::vector<std::string> Column() const {
        std::vector<std::string> names;
        for (engine::Object* child : view->FloorLayer()->GetObject().Children()) {
            if (!child->ActiveSelf()) continue;
            if (child->GetComponent<RoofFloorUI>()) names.push_back("roof");
            else if (child->GetComponent<BotFloorUI>()) names.push_back("bot");
            else if (auto* c = child->GetComponent<ConstructionFloorUI>()) names.push_back("construction " + std::to_string(c->FloorId()));
            else if (child->GetComponent<VipFloorUI>()) names.push_back("vip");
            else if (auto* f = child->GetComponent<FloorUI>()) names.push_back("floor " + std::to_string(f->FloorId()));
            else if (child->GetComponent<BasementFloorUI>()) names.push_back("basement");
            else if (child == &view->creditsFXLayer.Get()->GetObject()) names.push_back("effects");
            else names.push_back("? " + child->Name());
        }
        return names;
    }

    // A press and release in the middle of the first visible element with that id.
    void TapId(const std::string& id) {
        for (IHighlightableUI* element : UIManager::Instance().GetUIObjects(id)) {
            auto* component = dynamic_cast<engine::Component*>(element);
            if (component == nullptr || !element->IsVisible() || !component->GetObject().ActiveInHierarchy()) continue;
            const engine::Rect box = engine::RectTransform::Ensure(component->GetObject()).WorldRect();
            const engine::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
            engine.GetInput().FeedPointerDown(at);
            Step();
            engine.GetInput().FeedPointerUp(at);
            Step();
            return;
        }
        ADD_FAILURE() << "nothing visible under " << id;
    }

    std::vector<std::string> TelemetryEvents() const {
        std::vector<std::string> events;
        for (const auto& message : TelemetrySent()) {
            if (message.kind == "event") events.push_back(message.text);
        }
        return events;
    }

    TowerBalancing column;
    TowerUI* view = nullptr;
    StandInVip vip;
};

TEST_F(TowerColumnTest, TheTowersStateGivesTheWidgetsInTheirOrder) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(TowerColumnTest&)> setUp;
        bool vipMember;
        Names expected;
    };
    // In this order, each case adds to the tower the one before left.
    const Case cases[] = {
        {"a new tower", [](TowerColumnTest&) {}, false, Names{"roof", "bot", "construction 1", "basement", "effects"}},
        // Floor 2 has finished its research but is not claimed: it gets no widget, and floor 1
        // keeps its place under floor 3.
        {"an unlocked floor not claimed", [](TowerColumnTest& t) { t.Claim(1); t.LiveFloor(2).SetResearchLevel(FloorBalancing::MaxResearchLevel); t.Claim(3); },
         false, Names{"roof", "bot", "construction 4", "floor 3", "floor 1", "basement", "effects"}},
        {"floors 1 to 3 claimed, VIP", [](TowerColumnTest& t) { t.Claim(2); }, true,
         Names{"roof", "bot", "construction 4", "vip", "floor 3", "floor 2", "floor 1", "basement", "effects"}},
        {"every floor claimed, VIP", [](TowerColumnTest& t) { for (int id = 1; id <= ColumnFloors; ++id) t.Claim(id); }, true,
         Names{"roof", "bot", "vip", "floor 4", "floor 3", "floor 2", "floor 1", "basement", "effects"}},
        {"every floor claimed", [](TowerColumnTest& t) { for (int id = 1; id <= ColumnFloors; ++id) t.Claim(id); }, false,
         Names{"roof", "bot", "floor 4", "floor 3", "floor 2", "floor 1", "basement", "effects"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp(*this);
        vip.member = c.vipMember;
        IVipStatus::SetInstance(&vip);
        LayOut();
        EXPECT_EQ(Column(), c.expected);
        // The widgets stand one under the other, the basement on the view's bottom edge.
        float bottom = -1;
        for (engine::Object* child : view->FloorLayer()->GetObject().Children()) {
            if (child == &view->creditsFXLayer.Get()->GetObject() || !child->ActiveSelf()) continue;
            const engine::Rect box = engine::RectTransform::Ensure(*child).WorldRect();
            if (bottom >= 0) {
                EXPECT_NEAR(box.y, bottom, 0.5f) << child->Name();
            }
            bottom = box.Bottom();
        }
        EXPECT_NEAR(bottom, 960 - TowerUI::BottomOffset, 0.5f);
    }
    // Losing the membership takes the VIP floor out again.
    vip.member = false;
    LayOut();
    EXPECT_EQ(Column(), (Names{"roof", "bot", "floor 4", "floor 3", "floor 2", "floor 1", "basement", "effects"}));
    EXPECT_EQ(view->Vip(), nullptr);
}

TEST_F(TowerColumnTest, TheColumnShrinksToALayerNarrowerThanTheReferenceAndItsMargin) {
    EXPECT_FLOAT_EQ(TowerUI::WidthScale(1000, 40, 1080), 0.89f);
    EXPECT_FLOAT_EQ(TowerUI::WidthScale(1120, 40, 1080), 1.0f);

    engine::Object& layer = view->FloorLayer()->GetObject();
    view->towerLeftMargin = 40;  // the layer is 540 wide, the reference 540: 0.93
    LayOut();
    EXPECT_FLOAT_EQ(layer.LocalScale().x, 0.93f);
    EXPECT_FLOAT_EQ(layer.LocalScale().y, 0.93f);
    // Towards the bottom-right corner, in this UI's downward y.
    EXPECT_EQ(view->FloorLayer()->Pivot().x, 1.0f);
    EXPECT_EQ(view->FloorLayer()->Pivot().y, 1.0f);

    view->towerLeftMargin = 0;
    LayOut();
    EXPECT_FLOAT_EQ(layer.LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(layer.LocalScale().y, 1.0f);
}

TEST_F(TowerColumnTest, AShrunkColumnStillStandsOnTheViewsBottomRightCorner) {
    const float viewBottom = 960 - TowerUI::BottomOffset;
    // A new tower's column is shorter than the view; four claimed floors and VIP make it taller.
    for (const bool tall : {false, true}) {
        SCOPED_TRACE(tall ? "taller than the view" : "shorter than the view");
        if (tall) {
            for (int id = 1; id <= ColumnFloors; ++id) Claim(id);
            IVipStatus::SetInstance(&vip);
        }
        view->towerLeftMargin = 40;
        LayOut();
        Step();
        ASSERT_LT(view->FloorLayer()->GetObject().LocalScale().y, 1.0f);
        const engine::Rect basement = engine::RectTransform::Ensure(view->Basement()->GetObject()).WorldRect();
        EXPECT_NEAR(basement.Bottom(), viewBottom, 0.5f);
        EXPECT_NEAR(basement.x + basement.w, 540, 0.5f);
        // Scrolled to the top, the roof meets the view's top edge: no empty band above it.
        view->scrollRect->SetVerticalNormalizedPosition(1);
        Step();
        const engine::Rect roof = engine::RectTransform::Ensure(view->Roof()->GetObject()).WorldRect();
        if (tall) {
            EXPECT_NEAR(roof.y, 0, 0.5f);
        } else {
            EXPECT_NEAR(basement.Bottom(), viewBottom, 0.5f);
        }
        view->scrollRect->SetVerticalNormalizedPosition(0);
    }
}

TEST_F(TowerColumnTest, TheBotFloorShowsTheRunningBoostsAndTheirTimeElseThePlayersPerk) {
    LayOut();
    BotFloorUI* bot = view->Bot();
    ASSERT_NE(bot, nullptr);
    const engine::DateTime start = TimeManager::UtcNow();
    auto* clock = dynamic_cast<engine::ManualClock*>(&engine::CurrentClock());
    ASSERT_NE(clock, nullptr);
    const auto shown = [](const engine::ComponentHandle<LocalizableText>& label) {
        return label->GetObject().ActiveSelf() ? label->Shown() : std::string("hidden");
    };

    vip.member = true;
    IVipStatus::SetInstance(&vip);
    Step();
    EXPECT_FALSE(bot->botUI.Get()->ActiveSelf()) << "no boost runs";
    EXPECT_EQ(bot->timerLabel->text, "VIP active");

    // A ship-speed bonus of -20 % for half an hour, then doubled credits for an hour.
    LiveTowers().GlobalBoosts().AddBoost(GlobalBoostTypes::Boost_20_Speed_BonusAd, start, engine::TimeSpan{30 * engine::TicksPerMinute});
    GlobalBoostManager::Instance().SetDirty();
    Step();
    EXPECT_TRUE(bot->botUI.Get()->ActiveSelf());
    EXPECT_EQ(shown(bot->speedFactorLabel), "Speed -20%");
    EXPECT_EQ(shown(bot->factorLabel), "hidden");
    const std::string halfHour = bot->timerLabel->text;
    EXPECT_EQ(halfHour, NumberFormatUtil::TimespanToShortFormatedString(GlobalBoostManager::Instance().BoostDuration()));

    LiveTowers().GlobalBoosts().AddBoost(GlobalBoostTypes::Boost_x2_Item, start, engine::TimeSpan{engine::TicksPerHour});
    GlobalBoostManager::Instance().SetDirty();
    clock->Advance(engine::TimeSpan{61 * engine::TicksPerSecond});
    Step();
    EXPECT_EQ(shown(bot->speedFactorLabel), "Speed -20%");
    EXPECT_EQ(shown(bot->factorLabel), "Income x2");
    EXPECT_NE(bot->timerLabel->text, halfHour) << "the time left goes down";
    EXPECT_EQ(bot->timerLabel->text, NumberFormatUtil::TimespanToShortFormatedString(GlobalBoostManager::Instance().BoostDuration()));

    // Once every boost has run out the perk comes back; without one the timer shows no time.
    clock->Advance(engine::TimeSpan{2 * engine::TicksPerHour});
    GlobalBoostManager::Instance().SetDirty();
    Step();
    EXPECT_FALSE(bot->botUI.Get()->ActiveSelf());
    EXPECT_EQ(bot->timerLabel->text, "VIP active");
    vip.member = false;
    Step();
    EXPECT_EQ(bot->timerLabel->text, NumberFormatUtil::TimespanToShortFormatedString({}));
}

TEST_F(TowerColumnTest, AClaimLaysTheColumnOutAgainAndAnUpgradeDoesNot) {
    Claim(1);
    LayOut();
    const int passes = view->LayoutPasses();
    CurrencyManager::Instance().AddCredits(100);

    TapId("claim_2");
    EXPECT_TRUE(LiveFloor(2).IsClaimed());
    EXPECT_EQ(LiveFloor(2).Level(), 1);
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 90);
    EXPECT_GT(view->LayoutPasses(), passes);
    EXPECT_EQ(Column(), (std::vector<std::string>{"roof", "bot", "construction 3", "floor 2", "floor 1", "basement", "effects"}));

    // An upgrade keeps the column and its widgets as they are.
    FloorUI* floor2 = view->Floor(2);
    ASSERT_NE(floor2, nullptr);
    const int afterClaim = view->LayoutPasses();
    TapId("upgrade_2");
    EXPECT_EQ(LiveFloor(2).Level(), 2);
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 70);
    EXPECT_EQ(view->LayoutPasses(), afterClaim);
    EXPECT_EQ(view->Floor(2), floor2);
}

TEST_F(TowerColumnTest, TheUpgradeButtonChargesRecordsAndTellsOnlyWhenTheUpgradeApplies) {
    struct Case {
        const char* name;
        int level;
        double credits;
        bool upgrades;
        std::vector<std::string> telemetry;
    };
    const Case cases[] = {
        // Level 1 to 2 reaches the floor's bonus: the telemetry event and "+50%".
        {"affordable, to the bonus level", 1, 25, true, {"upgradeFloor/C/1/2"}},
        {"affordable, past the last feature", 2, 45, true, {}},
        {"short by one credit", 1, 19, false, {}},
        // Level 3 is the last with a balancing entry, though the tower allows 5.
        {"no entry for the next level", 3, 1000, false, {}},
        {"at the tower's cap", MaxFloorLevel, 1000, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IGameTelemetry::SetInstance(nullptr);
        Claim(1, c.level);
        CurrencyManager::Instance().ReduceCredits(CurrencyManager::Instance().Credits());
        CurrencyManager::Instance().AddCredits(c.credits);
        LayOut();
        FloorUI* floor = view->Floor(1);
        ASSERT_NE(floor, nullptr);
        floor->updateUI();
        int upgradeMessages = 0;
        engine::Subscription heard = hub.bus.Subscribe<FloorUpgradeMessage>(EventBus::Listener<FloorUpgradeMessage>::Lambda(
            [&upgradeMessages](const FloorUpgradeMessage&) { ++upgradeMessages; }));
        StatefulButton* button = floor->floorUI->upgradeButton.Get();
        EXPECT_EQ(button->State(), c.upgrades) << "the button is enabled exactly when the upgrade can be paid";
        EXPECT_EQ(floor->floorUI->maxText.Get()->ActiveSelf(), c.level >= LevelCount);

        // The "+50%" texts flying over the floor, counted before and after the click.
        auto bonusTexts = [floor] {
            int shown = 0;
            for (engine::Object* child : floor->floorUI->animLayer->GetObject().Children()) {
                auto* text = child->GetComponent<OneTimePoolableTextAnim>();
                if (text != nullptr && child->ActiveSelf() && text->text->text == "+50%") ++shown;
            }
            return shown;
        };
        const int bonusBefore = bonusTexts();

        // Through the button's click, as the tutorial's injected click comes, whatever its look.
        button->InjectClick();
        Step();
        const double cost = c.level == 1 ? 20 : 40;
        EXPECT_EQ(LiveFloor(1).Level(), c.upgrades ? c.level + 1 : c.level);
        EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), c.upgrades ? c.credits - cost : c.credits);
        EXPECT_EQ(upgradeMessages, c.upgrades ? 1 : 0);
        EXPECT_EQ(TelemetryEvents(), c.telemetry);
        EXPECT_EQ(bonusTexts() - bonusBefore, c.telemetry.empty() ? 0 : 1);
    }
}

TEST_F(TowerColumnTest, AShortOrRepeatedClaimChangesNothingAndAMissingTemplateSkipsItsFloorNamingIt) {
    Claim(1);
    CurrencyManager::Instance().AddCredits(9);  // floor 2 costs 10
    LayOut();
    int claims = 0;
    engine::Subscription heard = hub.bus.Subscribe<FloorClaimMessage>(
        EventBus::Listener<FloorClaimMessage>::Lambda([&claims](const FloorClaimMessage&) { ++claims; }));
    view->Construction()->subUI->ClaimButton->InjectClick();
    Step();
    EXPECT_FALSE(LiveFloor(2).IsClaimed());
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 9);
    EXPECT_EQ(claims, 0);

    // A click on a floor already claimed (one that came before the column moved on) pays nothing.
    CurrencyManager::Instance().AddCredits(100);
    LiveFloor(2).SetClaimed();
    view->Construction()->subUI->ClaimButton->InjectClick();
    Step();
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 109);
    EXPECT_EQ(claims, 0);

    // Floor 3 reaches 2 docks; without a template of 2 docks it is left out, with an error
    // naming the tower, the floor and what was missing.
    Claim(2);
    Claim(3);
    TowerBalancing narrow = column;
    narrow.floorTemplates = {};
    narrow.floorTemplates.Add({"FloorUI_1Dock", 1});
    narrow.floorTemplates.Add({"FloorUI_NoSuchTemplate", 2});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    view->SetBalancing(&narrow);
    view->updateFloorUI();
    const std::string logged = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(logged.find("tower C, floor 2: template \"FloorUI_NoSuchTemplate\" is missing"), std::string::npos) << logged;
    EXPECT_EQ(view->Floor(2), nullptr);
    EXPECT_NE(view->Floor(1), nullptr);

    // A floor whose ship template is missing keeps its widget without ships, and says which.
    auto lost = std::make_shared<ShipConfig>(*narrow.GetFloor(3)->ShipConfig());
    lost->ship = "FlyingShip_NoSuchShip";
    auto floor3 = std::make_shared<FloorBalancing>(*narrow.GetFloor(3));
    floor3->ship = {"Ship_Lost", lost};
    narrow.floorTemplates = column.floorTemplates;
    narrow.floors.data[2] = {"C_Floor_3", floor3};
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    view->updateFloorUI();
    const std::string shipLogged = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(shipLogged.find("tower C, floor 3: ship template \"FlyingShip_NoSuchShip\" is missing"), std::string::npos)
        << shipLogged;
    ASSERT_NE(view->Floor(3), nullptr);
    for (const auto& dock : view->Floor(3)->Docks()) EXPECT_EQ(dock->Ship(), nullptr);
}

// Achievements are looked at after a claim the database took: not after a refused claim, and not
// after an upgrade, whose floor level counts only from the next claim on.
TEST_F(TowerColumnTest, OnlyAnAppliedClaimLooksForNewAchievements) {
    auto achievement = std::make_shared<AchievementBalancing>();
    achievement->id = "any_claim";  // no conditions: it holds whenever it is looked at
    auto list = std::make_shared<AchievementListConfig>();
    list->achievements.Add(engine::AssetRef<AchievementBalancing>{"any_claim", achievement});
    auto* achievements = World().CreateObject("Achievements")->AddComponent<AchievementContext>();
    achievements->achievements = list;
    const auto unlocked = [] { return TransactionDBManager::Instance().Statistics().achievements.IsAchievementUnlocked("any_claim"); };

    Claim(1);
    CurrencyManager::Instance().AddCredits(9);  // floor 2 costs 10
    LayOut();
    view->Construction()->subUI->ClaimButton->InjectClick();
    Step();
    EXPECT_FALSE(unlocked()) << "a short claim";

    CurrencyManager::Instance().AddCredits(11);  // 20: floor 1 to level 2
    TapId("upgrade_1");
    ASSERT_EQ(LiveFloor(1).Level(), 2);
    EXPECT_FALSE(unlocked()) << "an upgrade";

    CurrencyManager::Instance().AddCredits(10);
    Step();  // the claim button follows the balance
    view->Construction()->subUI->ClaimButton->InjectClick();
    Step();
    ASSERT_TRUE(LiveFloor(2).IsClaimed());
    EXPECT_TRUE(unlocked());
}

TEST_F(TowerColumnTest, DocksComeWithTheirSlotsUnlockLevelAndAHologramTapOpensTheHangar) {
    Claim(1);
    CurrencyManager::Instance().AddCredits(1000);
    LayOut();
    FloorUI* floor = view->Floor(1);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->DockCount(), 2) << "the template of the floor's most ships";
    ASSERT_EQ(floor->Docks().size(), 1u) << "slot 1 unlocks at level 3";
    EXPECT_FALSE(floor->Docks()[0]->HoloMode()) << "slot 0 comes with the floor";

    TapId("upgrade_1");
    TapId("upgrade_1");
    ASSERT_EQ(LiveFloor(1).Level(), 3);
    ASSERT_EQ(floor->Docks().size(), 2u);
    FloorDockUI* second = floor->Docks()[1].Get();
    EXPECT_EQ(second->DockId(), 1);
    EXPECT_TRUE(second->HoloMode()) << "unlocked, not bought";
    ASSERT_NE(second->Ship(), nullptr);
    EXPECT_EQ(second->Ship()->InterfaceId(), "ship_1_1");

    // The hologram's tap is the hangar button's click.
    reportedClicks.clear();
    Tap(*second->Ship());
    EXPECT_EQ(reportedClicks, std::vector<std::string>{"hangar_1"});

    LiveFloor(1).MarkShipBought(1);
    floor->updateUI();
    EXPECT_FALSE(second->HoloMode());
}

}  // namespace
