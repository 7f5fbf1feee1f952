// The tower scene's background: one instance that swaps the tower's picture, and the parts of it
// that drift with the column as the player scrolls.

#include "game_run_fixture.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "ui/tower/bg_ui.h"
#include "ui/tower/parallax.h"
#include "ui/tower/tower_ui.h"

namespace {

// Checks that the scene keeps a single serving background, and that a Parallax part takes its
// height from the column it follows times its own factor. Two tests use the background of a
// running tower; the third builds follower and column by hand without starting the game, so that
// every number is known. Positions are compared only after a step, since the parts move while the
// world is stepped. The log class keeps what a self-check reports, for comparing word by word.
class CollectingSanityLog final : public ISanityCheckLogger {
public:
    void Log(std::string_view message, const void*) override { messages.emplace_back(message); }
    std::vector<std::string> messages;
};

TEST(TowerBackground, ASecondBackgroundRemovesItselfAndTheFirstKeepsServing) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    ITowerBackground* first = ITowerBackground::Instance();
    ASSERT_NE(first, nullptr);

    engine::World& world = run.Engine().GetWorld();
    engine::Object* duplicate = world.CreateObject("SecondBackground");
    // A handle can still be asked whether its object exists after the step has removed it, which
    // the raw pointer cannot.
    const engine::ObjectHandle handle(duplicate);
    duplicate->AddComponent<BGUI>();
    run.Stepper().Step(1);

    EXPECT_FALSE(handle.Exists());
    EXPECT_EQ(ITowerBackground::Instance(), first);
}

TEST(TowerBackground, ThePlanetDriftsWithTheColumnByItsFactorAndKeepsItsSideways) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    auto* background = dynamic_cast<BGUI*>(ITowerBackground::Instance());
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->Current(), nullptr);
    Parallax* drifting = background->Current()->GetComponentInChildren<Parallax>();
    ASSERT_NE(drifting, nullptr) << "the background has a part that follows the column";
    ASSERT_GT(drifting->factor, 0.0f);
    ASSERT_LT(drifting->factor, 1.0f) << "a background part moves slower than the floors";

    auto* view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
    ASSERT_NE(view, nullptr);
    // Held still, so the scroll view does not pull the short column of a new tower back.
    view->SetScrolling(false);
    engine::Object& part = drifting->GetObject();
    // A sideways offset of 12 makes a follower that also overwrote x show up; with 0 it could go
    // unnoticed.
    part.SetLocalPosition({12, part.LocalPosition().y});
    for (const float columnY : {-400.0f, 0.0f, 250.0f}) {
        SCOPED_TRACE(columnY);
        view->FloorLayer()->SetAnchoredPosition({view->FloorLayer()->AnchoredPosition().x, columnY});
        run.Stepper().Step(1);
        // Makes sure the column stayed where it was put; otherwise the next check would compare
        // against a height it no longer has.
        ASSERT_FLOAT_EQ(view->FloorLayer()->AnchoredPosition().y, columnY);
        EXPECT_FLOAT_EQ(part.LocalPosition().y, columnY * drifting->factor);
        EXPECT_FLOAT_EQ(part.LocalPosition().x, 12);
    }
}

TEST(TowerBackground, AFollowerWithoutAReferenceStaysAndFailsItsSelfCheck) {
    GameRun run;
    engine::Object* object = run.Engine().GetWorld().CreateObject("Follower");
    engine::RectTransform::Ensure(*object);
    object->SetLocalPosition({5, 7});
    Parallax* follower = object->AddComponent<Parallax>();
    follower->factor = 0.5f;
    run.Stepper().Step(2);
    // With no reference set, the factor of 0.5 has nothing to act on and the position stays as
    // given.
    EXPECT_EQ(object->LocalPosition(), (engine::Vec2{5, 7}));

    CollectingSanityLog sanity;
    EXPECT_FALSE(follower->DoSanityCheck(sanity));
    EXPECT_EQ(sanity.messages, (std::vector<std::string>{"ParralaxReference of Type Transform is null!"}));

    engine::Object* column = run.Engine().GetWorld().CreateObject("Column");
    engine::RectTransform& columnRect = engine::RectTransform::Ensure(*column);
    columnRect.SetAnchoredPosition({0, -60});
    follower->reference.reference = engine::ComponentHandle<engine::RectTransform>(&columnRect);
    run.Stepper().Step(1);
    // The column's -60 times 0.5 gives -30. The old height of 7 is replaced, not added to, and x
    // keeps its 5.
    EXPECT_EQ(object->LocalPosition(), (engine::Vec2{5, -30}));
    // The log only ever appends, so the message from the failed check has to go before the list
    // can prove empty.
    sanity.messages.clear();
    EXPECT_TRUE(follower->DoSanityCheck(sanity));
    EXPECT_TRUE(sanity.messages.empty());
}

}  // namespace
