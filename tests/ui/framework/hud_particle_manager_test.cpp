#include "ui/framework/hud_particle_manager.h"

#include "hud_fx_fixture.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

class HudParticleManagerTest : public HudFxFixture {
protected:
    HudParticleManagerTest() {
        manager = World().CreateObject("HudParticles")->AddComponent<HudParticleManager>();
        AddTarget("hud_cash", {500, 40});
    }

    HudParticleManager* manager = nullptr;
};

TEST_F(HudParticleManagerTest, ABurstOfOneFliesInTheFirstFrame) {
    manager->SpawnParticles(TemplateOf("Coin"), {100, 800, 0}, 1, "hud_cash", nullptr);
    EXPECT_TRUE(manager->LiveParticles().empty());
    stepper.Step();
    ASSERT_EQ(manager->LiveParticles().size(), 1u);
    EXPECT_TRUE(manager->ScheduledSpawns().empty());
    const HudParticle* particle = manager->LiveParticles().front();
    EXPECT_EQ(particle->TargetPosition(), (Vector3{500, 40, 0}));
    EXPECT_EQ(particle->GetObject().Parent(), &manager->GetObject());
}

TEST_F(HudParticleManagerTest, ABurstOfTwentyReleasesTwoIconsPerFrameOverTenFrames) {
    manager->SpawnParticles(TemplateOf("Coin"), {100, 800, 0}, 20, "hud_cash", nullptr);
    for (int frame = 1; frame <= 10; ++frame) {
        stepper.Step();
        EXPECT_EQ(manager->LiveParticles().size(), static_cast<std::size_t>(2 * frame)) << "frame " << frame;
    }
    EXPECT_TRUE(manager->ScheduledSpawns().empty());
    stepper.Step();
    EXPECT_EQ(manager->LiveParticles().size(), 20u);
}

TEST_F(HudParticleManagerTest, ALongFrameNeverReleasesMoreIconsThanAsked) {
    int arrived = 0;
    manager->SpawnParticles(TemplateOf("Coin"), {100, 800, 0}, 5, "hud_cash", [&arrived] { ++arrived; });
    stepper.SetDelta(1.0);
    stepper.Step();
    EXPECT_EQ(manager->LiveParticles().size(), 5u);
    stepper.SetDelta(1.0 / 60.0);
    ASSERT_TRUE(stepper.StepUntil([&] { return manager->LiveParticles().empty(); }, 600));
    EXPECT_EQ(arrived, 5);
}

TEST_F(HudParticleManagerTest, AnIconOnItsTargetArrivesOnlyInItsFourthUpdate) {
    int arrived = 0;
    manager->SpawnParticles(TemplateOf("Coin"), {500, 40, 0}, 1, "hud_cash", [&arrived] { ++arrived; });
    stepper.Step(3);
    ASSERT_EQ(manager->LiveParticles().size(), 1u);
    HudParticle* particle = manager->LiveParticles().front();
    EXPECT_EQ(particle->UpdateCounter(), 3);
    EXPECT_EQ(arrived, 0);

    stepper.Step();
    EXPECT_TRUE(manager->LiveParticles().empty());
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(particle->GetObject().ActiveSelf()) << "back in its pool";
    stepper.Step(5);
    EXPECT_EQ(arrived, 1) << "a callback runs once per icon";
}

TEST_F(HudParticleManagerTest, EveryIconReachesItsTargetAndPoolsAreReused) {
    int arrived = 0;
    manager->SpawnParticles(TemplateOf("Coin"), {60, 900, 0}, 20, "hud_cash", [&arrived] { ++arrived; });
    ASSERT_TRUE(stepper.StepUntil([&] { return arrived == 20; }, 600));
    EXPECT_TRUE(manager->LiveParticles().empty());
    const ObjectPool* pool = PooledObjectManager::Instance()->FindPool("Coin");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->PooledCount(), 20);

    // A second burst flies the same copies, each started afresh.
    manager->SpawnParticles(TemplateOf("Coin"), {60, 900, 0}, 20, "hud_cash", nullptr);
    stepper.Step(10);
    EXPECT_EQ(pool->PooledCount(), 20);
    for (const HudParticle* particle : manager->LiveParticles()) EXPECT_LE(particle->UpdateCounter(), 10);
}

TEST_F(HudParticleManagerTest, ATargetThatIsMissingOrHiddenSkipsTheBurst) {
    AddTarget("hud_hidden", {300, 40}, false);
    int arrived = 0;
    for (const char* id : {"hud_nowhere", "hud_hidden"}) {
        manager->SpawnParticles(TemplateOf("Coin"), {100, 800, 0}, 3, id, [&arrived] { ++arrived; });
        EXPECT_TRUE(manager->ScheduledSpawns().empty()) << id;
    }
    manager->SpawnParticles(TemplateOf("Coin"), {100, 800, 0}, 0, "hud_cash", [&arrived] { ++arrived; });
    stepper.Step(120);
    EXPECT_TRUE(manager->LiveParticles().empty());
    EXPECT_EQ(arrived, 0);
}

TEST_F(HudParticleManagerTest, IconsGrowInOverTheirAppearTime) {
    manager->SpawnParticles(TemplateOf("Coin"), {100, 800, 0}, 1, "hud_cash", nullptr);
    stepper.Step();
    HudParticle* particle = manager->LiveParticles().front();
    const engine::CanvasGroup* group = particle->GetComponent<engine::CanvasGroup>();
    // One frame of the 0.15 s appear time; the template's size variation is 1.
    EXPECT_NEAR(group->alpha, (1.0f / 60) / 0.15f, 1e-4);
    EXPECT_NEAR(particle->GetObject().LocalScale().x, (1.0f / 60) / 0.15f, 1e-4);
    stepper.Step(9);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(particle->GetObject().LocalScale().y, 1);
}

TEST_F(HudParticleManagerTest, ASingleIconIsLaunchedWithinSixtyDegreesOfItsTarget) {
    // From (100, 800) the target (500, 40) lies up and to the right.
    const float towardsTarget = std::atan2(40.0f - 800.0f, 500.0f - 100.0f);
    for (int burst = 0; burst < 40; ++burst) {
        manager->SpawnParticles(TemplateOf("Coin"), {100, 800, 0}, 1, "hud_cash", nullptr);
        stepper.Step();
        const HudParticle* particle = manager->LiveParticles().back();
        const Vector3 v = particle->LaunchVelocity();
        const float speed = std::hypot(v.x, v.y);
        EXPECT_GE(speed, 600 * 0.9f - 1e-3);
        EXPECT_LE(speed, 600 * 1.1f + 1e-3);
        float off = std::atan2(v.y, v.x) - towardsTarget;
        off = std::remainder(off, 2 * std::numbers::pi_v<float>);
        EXPECT_LE(std::fabs(off), 60 * std::numbers::pi_v<float> / 180 + 1e-4) << "burst " << burst;
        EXPECT_GE(particle->SteeringSpeed(), 2000 * 0.9f - 1e-2);
        EXPECT_LE(particle->SteeringSpeed(), 2000 * 1.1f + 1e-2);
    }
}

TEST_F(HudParticleManagerTest, OnlyTheFirstManagerOfTheSceneLives) {
    EXPECT_EQ(HudParticleManager::Instance(), manager);
    engine::Object* second = World().CreateObject("SecondHud");
    second->AddComponent<HudParticleManager>();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(HudParticleManager::Instance(), manager);

    World().Destroy(&manager->GetObject());
    stepper.Step();
    EXPECT_EQ(HudParticleManager::Instance(), nullptr);
}

}  // namespace
