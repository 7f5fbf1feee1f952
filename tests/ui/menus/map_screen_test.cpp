// The tower map in the running game: the current tower's tile, unlocking within the balance and
// a refused claim, the answers, and the pending credits of a tower left behind.

#include "ui/menus/menus_fixture.h"

#include "ui/framework/number_format_util.h"
#include "ui/menus/map_screen.h"
#include "ui/menus/tower_unlock.h"

namespace {

// An empty handle counts as not shown, just like an object that is inactive itself or under an
// inactive parent.
bool Shown(const engine::ObjectHandle& handle) { return handle.Get() != nullptr && handle.Get()->ActiveInHierarchy(); }
// The same question for a component, answered by the object that owns it.
template <class T>
bool Shown(const engine::ComponentHandle<T>& handle) {
    return handle.Get() != nullptr && handle.Get()->GetObject().ActiveInHierarchy();
}

}  // namespace

// Adds the map to the menus fixture: OpenMap goes through the hub as the game does, TileOf picks a
// tower's tile, and Price gives the cost the credits are set against.
class MapTest : public MenusTest {
protected:
    MapScreen* OpenMap() {
        // The map is read only after Idle, once the menu layer has stopped processing the push.
        run.Hub()->ShowMap();
        Idle();
        return run.TopScreen<MapScreen>();
    }
    // Tiles are found by tower id, so tests do not depend on their order. Empty handles are
    // skipped, and an id without a tile gives null.
    static MapTowerUI* TileOf(MapScreen& map, const std::string& towerId) {
        for (const auto& handle : map.towerUI) {
            if (handle.Get() != nullptr && handle.Get()->TowerId() == towerId) return handle.Get();
        }
        return nullptr;
    }
    // The lookup result is used directly, so the id has to be one the hub has balancing for.
    double Price(const std::string& towerId) const { return run.Hub()->GetTowerBalancingById(towerId)->UnlockCost(); }
};

TEST_F(MapTest, TheCurrentTowerIsHighlightedAndAnotherUnlocksOnlyWithinTheBalance) {
    enum class Setup { None, Refused };
    struct Case {
        const char* name;
        // Credits missing from the price: 1 sets the balance to price - 1 and the tower stays
        // locked, 0 sets it to exactly the price, which is enough.
        double shortBy;
        Setup setup;
        bool unlocked;
    };
    const Case cases[] = {
        {"one credit short", 1, Setup::None, false},
        {"the price exactly", 0, Setup::None, true},
    };
    // Both cases play in one game, so their order matters: a claim lasts, and after the successful
    // case Tower_02 would already be claimed when the short one began.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRun& game = run;
        const double price = Price("Tower_02");
        ASSERT_GT(price, 0);
        // SetCredits adds or removes the difference to reach this exact amount, so whatever the
        // previous case left does not count.
        SetCredits(price - c.shortBy);
        MapScreen* map = OpenMap();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->towerUI.size(), 3u);
        MapTowerUI* current = TileOf(*map, MenusTower);
        MapTowerUI* next = TileOf(*map, "Tower_02");
        ASSERT_NE(current, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(Shown(current->highlightUI));
        EXPECT_FALSE(Shown(current->idleCreditsUI));
        EXPECT_TRUE(Shown(current->enterButton));
        EXPECT_FALSE(Shown(next->highlightUI));
        EXPECT_TRUE(Shown(next->idleCreditsUI));
        // A tower not yet claimed has earned nothing, so its label reads a plain 0.
        EXPECT_EQ(next->idleCredits.Get()->GetObject().GetComponent<engine::Text>()->text, "0");
        EXPECT_FALSE(Shown(next->enterButton));
        // One of the two buttons shows and the other hides, depending on the balance when the map
        // opened.
        EXPECT_EQ(Shown(next->unlockedButton), c.shortBy == 0);
        EXPECT_EQ(Shown(next->lockedButton), c.shortBy != 0);
        EXPECT_EQ(next->lockedCost.Get()->GetObject().GetComponent<engine::Text>()->text,
                  NumberFormatUtil::DoubleToFormatedString(price, false));

        if (c.setup == Setup::Refused) TransactionDBManager::Instance().BeginServerRecovery();
        // Read before the clicks, so that the later comparison measures just what they cost.
        const double before = CurrencyManager::Instance().Credits();
        // Also when the hidden button's click arrives anyway.
        next->unlockedButton.Get()->InjectClick();
        // The second click comes in the same frame. It must not claim or charge again, hence one
        // journal entry and a balance of before - price, not before - 2 * price.
        next->unlockedButton.Get()->InjectClick();
        game.Stepper().Step();
        EXPECT_EQ(JournalCount("ClaimTowerTransaction"), c.unlocked ? 1u : 0u);
        EXPECT_EQ(CurrencyManager::Instance().Credits(), c.unlocked ? before - price : before);
        EXPECT_EQ(TowerUnlock::IsClaimed(*next->towerBalancing), c.unlocked);
        EXPECT_EQ(Shown(next->enterButton), c.unlocked);
        if (c.unlocked) {
            EXPECT_TRUE(LiveTower().IsClaimed());
            // A claim also hands over floor 1 of the new tower, at level 1, while the current
            // tower stays claimed.
            EXPECT_TRUE(TransactionDBManager::Instance().Towers().GetTower("Tower_02").GetFloor(1).IsClaimed());
            EXPECT_EQ(TransactionDBManager::Instance().Towers().GetTower("Tower_02").GetFloor(1).Level(), 1);
        }
        // The current tower's tile answers, and the hub only pops the map.
        current->enterButton.Get()->InjectClick();
        Idle();
        EXPECT_EQ(run.TopScreen<MapScreen>(), nullptr);
        // Entering the tower the player is already in closes the map and changes no tower.
        EXPECT_EQ(run.Hub()->CurrentTower()->Id(), MenusTower);
    }
}

// The balance covers the price, so the refusal can come from nothing but the server recovery.
TEST_F(MapTest, ARefusedClaimChargesNothingAndKeepsTheUnlockButton) {
    const double price = Price("Tower_02");
    SetCredits(price);
    MapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    MapTowerUI* next = TileOf(*map, "Tower_02");
    // Started after the map has opened, so the unlock button is already on offer when the claim is
    // turned down. The button has to remain, since the tower is still unclaimed and affordable.
    TransactionDBManager::Instance().BeginServerRecovery();
    next->unlockedButton.Get()->InjectClick();
    run.Stepper().Step();
    EXPECT_EQ(JournalCount("ClaimTowerTransaction"), 0u);
    EXPECT_EQ(CurrencyManager::Instance().Credits(), price);
    EXPECT_TRUE(Shown(next->unlockedButton));
    EXPECT_FALSE(Shown(next->enterButton));
}

TEST_F(MapTest, ALeftTowersPendingCreditsShowAtOnceThenOnceASecondAndWriteNothing) {
    // A pilot on floor 1's ship, so Tower_01 earns while the player is in Tower_02.
    PutCrew("pilot", {{CrewMemberPerkTypes::Income, 0.1f}}, 0);
    // Exactly the price of the tower to move to; the unlock below spends it.
    SetCredits(Price("Tower_02"));
    MapScreen* map = OpenMap();
    ASSERT_NE(map, nullptr);
    TileOf(*map, "Tower_02")->unlockedButton.Get()->InjectClick();
    // The enter click follows the unlock in the same frame, with no Step between them, and still
    // has to start the move.
    TileOf(*map, "Tower_02")->enterButton.Get()->InjectClick();
    ASSERT_TRUE(run.StepUntilTower("Tower_02", 900));
    // SetUp added the menus before the tower changed; they are added again once Tower_02 is up and
    // before its map is opened.
    TowerMenus::AddTo(run.Engine().GetWorld());

    // Moves the clock on by an hour without playing its frames. The pending credits must come from
    // the time passed, not from steps.
    run.Stepper().AdvanceUtc(engine::TimeSpan::FromSeconds(3600));
    // The first map went with the move, so map and tiles are fetched anew.
    map = OpenMap();
    ASSERT_NE(map, nullptr);
    MapTowerUI* left = TileOf(*map, MenusTower);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(Shown(left->idleCreditsUI));
    EXPECT_TRUE(Shown(left->enterButton));
    const engine::Text* shown = left->idleCredits.Get()->GetObject().GetComponent<engine::Text>();
    // handleIdleReward returns the amount the tile is expected to show, which must be above zero
    // after the hour with the pilot aboard.
    const double pending = left->handleIdleReward();
    EXPECT_GT(pending, 0);
    EXPECT_EQ(shown->text, NumberFormatUtil::DoubleToFormatedString(pending, false)) << "at once when shown";

    // Journal and towers are noted here, so the checks at the end cover the label's refresh and
    // the further handleIdleReward call.
    const std::size_t journal = run.JournalClasses().size();
    const std::string live = TransactionDBManager::Instance().Towers().ToJson();
    // Within the second nothing is worked out again (a mark put on the label stays); after it,
    // the label follows the grown credits.
    engine::Text* label = left->idleCredits.Get()->GetObject().GetComponent<engine::Text>();
    label->text = "mark";
    run.Stepper().Step(30);
    EXPECT_EQ(label->text, "mark");
    run.Stepper().AdvanceUtc(engine::TimeSpan::FromSeconds(600));
    run.Stepper().Step();
    EXPECT_EQ(shown->text, NumberFormatUtil::DoubleToFormatedString(left->handleIdleReward(), false));
    // Ten more minutes must have raised the amount. Without this line, a label rewritten with the
    // old value could not be told from one that followed the growth.
    EXPECT_NE(shown->text, NumberFormatUtil::DoubleToFormatedString(pending, false));
    EXPECT_EQ(run.JournalClasses().size(), journal);
    EXPECT_EQ(TransactionDBManager::Instance().Towers().ToJson(), live) << "the preview pays and registers nothing";
}
