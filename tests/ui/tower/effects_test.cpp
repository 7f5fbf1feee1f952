/*
 * Checks the moving parts around the tower column: pooled one-shot effects, the flying chest, the
 * progress bar and the picture a camera takes of a hangar ship. Most tests take an object from its
 * pool, put it on the canvas, step frames and then look at its state or at the pool's counts. The
 * pools are shared by everything in a test, so the counts tell whether an object really came back.
 * The render tests widen the global display for their duration and read pixels from the resulting
 * texture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/display_settings.h"
#include "engine/render/image_store.h"
#include "engine/ui/image.h"
#include "game/economy/currency_manager.h"
#include "support/recording_log.h"
#include "tower_view_fixture.h"
#include "ui/tower/flying_chest_ui.h"
#include "ui/tower/flying_ship_ui.h"
#include "ui/tower/hangar_ship_render_helper.h"
#include "ui/tower/one_time_poolable_anim.h"
#include "ui/tower/ship_progress_bar.h"
#include "ui/tower/tower_templates.h"

namespace {

namespace names = tower_templates;

// Fully saturated and opaque, so a pixel read back from the picture can be compared for equality.
constexpr engine::Color ShipRed{255, 0, 0, 255};

using EffectsTest = TowerViewTest;

TEST_F(EffectsTest, AOneShotIsBackInItsPoolInTheFirstFrameItsClipIsNoLongerPlaying) {
    for (const std::string_view name : {names::SpawnFlash, names::FloorBonusText}) {
        SCOPED_TRACE(std::string(name));
        engine::Object* effect = Pools().GetObject(TemplateOf(name));
        effect->SetParent(canvas, false);
        // The text variant needs its text when it starts, the plain one does not. After that both
        // are followed through the same OneTimePoolableAnim component.
        if (auto* text = effect->GetComponent<OneTimePoolableTextAnim>()) {
            text->StartAnimation("+50%");
            EXPECT_EQ(text->text->text, "+50%");
        } else {
            effect->GetComponent<OneTimePoolableAnim>()->StartAnimation();
        }
        const engine::ClipPlayer& clip = *effect->GetComponent<OneTimePoolableAnim>()->anim.Get();
        // StepUntil returns in the frame where the clip has just stopped. The effect's own update
        // in that frame still saw it playing, so the object stays active until one more step
        // releases it.
        ASSERT_TRUE(stepper.StepUntil([&] { return !clip.IsPlaying(); }, 200));
        EXPECT_TRUE(effect->ActiveSelf()) << "the clip stopped after this frame's updates";
        Step();
        EXPECT_FALSE(effect->ActiveSelf());
        // One idle object means that the single instance taken above came back, and came back
        // once.
        EXPECT_EQ(Pools().FindPool(std::string(name))->IdleCount(), 1u);
    }
}

TEST_F(EffectsTest, AShipSpawnEffectAppearsOnTheShipPicture) {
    FlyingShipUI* ship = ShipAt(1, 0);
    ship->PlaySpawnAnim();
    const ObjectPool* pool = Pools().FindPool(std::string(names::SpawnFlash));
    ASSERT_NE(pool, nullptr);
    // No idle object means that the flash is in use. The search below then shows that it hangs on
    // the ship picture and not elsewhere in the scene.
    ASSERT_EQ(pool->IdleCount(), 0u);
    const auto& children = ship->ShipContainer->GetObject().Children();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(),
                            [](const engine::Object* child) { return child->GetComponent<OneTimePoolableAnim>() != nullptr; }));
}

// Plays two flights: the first is stopped after 60 frames and must never report an end, the second
// runs out and must report exactly one.
TEST_F(EffectsTest, AChestRaisesAnimationEndedOncePerFinishedFlightAndNeverAfterStop) {
    engine::Object* object = Pools().GetObject(TemplateOf(names::FlyingChest));
    object->SetParent(canvas, false);
    auto* chest = object->GetComponent<FlyingChestUI>();
    int ended = 0;
    int clicked = 0;
    engine::Subscription endings = chest->AnimationEnded.Subscribe(engine::Action::Lambda([&] { ++ended; }));
    engine::Subscription clicks = chest->Clicked.Subscribe(engine::Action::Lambda([&] { ++clicked; }));

    chest->Play();
    Step(60);
    chest->Stop();
    EXPECT_EQ(chest->GetState(), FlyingChestUI::State::Stopped);
    // This is the same number of frames the second flight below is given to finish, so a stopped
    // flight that went on unseen would raise its event within it.
    Step(15 * 60);
    EXPECT_EQ(ended, 0);

    chest->Play();
    EXPECT_EQ(chest->GetState(), FlyingChestUI::State::Playing);
    ASSERT_TRUE(stepper.StepUntil([&] { return ended > 0; }, 15 * 60));
    EXPECT_EQ(chest->GetState(), FlyingChestUI::State::Stopped);
    // Further frames after the end would show an event that is raised again while the chest is
    // stopped.
    Step(120);
    EXPECT_EQ(ended, 1);

    // The click is injected into the button directly, so it reaches the button even after the
    // chest has gone back to its pool and only the chest's own subscription decides the count.
    chest->button->InjectClick();
    EXPECT_EQ(clicked, 1);
    Pools().ReleaseObject(chest);
    chest->button->InjectClick();
    EXPECT_EQ(clicked, 1) << "a chest back in its pool listens to its button no more";
}

// Lets two ships fly until each pool has grown to what the scene needs, then checks that five more
// cycles create no further objects.
TEST_F(EffectsTest, WarmPoolsGrowNoMoreOverManyShipCycles) {
    Crew(1, 0);
    Crew(1, 1);
    AddDock(1, 0);
    AddDock(1, 1, false, {200, 600});
    Step(2 * 600);  // two cycles of both ships
    const std::string pooled[] = {"FlyingShip_Shuttle", std::string(names::ProgressBar), std::string(names::CreditsText),
                                  std::string(names::FloorDock)};
    std::vector<std::int32_t> warm;
    for (const std::string& name : pooled) {
        ASSERT_NE(Pools().FindPool(name), nullptr) << name;
        // PooledCount is noted per name in the order of the pooled array, so warm[i] belongs to
        // pooled[i] in the comparison below.
        warm.push_back(Pools().FindPool(name)->PooledCount());
    }
    const double earned = CurrencyManager::Instance().Credits();
    Step(5 * 600);
    for (std::size_t i = 0; i < std::size(pooled); ++i) EXPECT_EQ(Pools().FindPool(pooled[i])->PooledCount(), warm[i]) << pooled[i];
    // Pools would also stay the same size if no ship flew. The earned credits show that the cycles
    // really took place, and as a lower bound they leave room for a flight still under way at the
    // end.
    EXPECT_GE(CurrencyManager::Instance().Credits() - earned, 4 * 2 * 2 * Credits);
}

// The bar keeps a margin of 2 on each side: 120 x 14 leaves 116 x 10 for mask and fill. Progress
// narrows the mask: a quarter of 116 is 29.
TEST_F(EffectsTest, TheProgressBarKeepsItsMarginsAtAnySizeAndShowsTheFractionOfItsFill) {
    engine::Object* object = Pools().GetObject(TemplateOf(names::ProgressBar));
    object->SetParent(canvas, false);
    auto* bar = object->GetComponent<ShipProgressBar>();
    bar->SetSize(120, 14);
    EXPECT_EQ(object->GetComponent<engine::RectTransform>()->SizeDelta(), (engine::Vec2{120, 14}));
    EXPECT_EQ(bar->MaskTransform->SizeDelta(), (engine::Vec2{116, 10}));
    EXPECT_EQ(bar->MaskTransform->AnchoredPosition(), (engine::Vec2{2, 2}));
    EXPECT_EQ(bar->FillTransform->SizeDelta(), (engine::Vec2{116, 10}));
    bar->SetProgress(0.25f);
    EXPECT_FLOAT_EQ(bar->MaskTransform->SizeDelta().x, 29);
    EXPECT_EQ(bar->Alpha(), 0) << "a bar comes from its pool invisible";
    bar->FadeIn();
    Step(30);
    EXPECT_EQ(bar->Alpha(), 1);
}

// Fixture for the ship picture. The display is global state, so the constructor sets a width of
// 1080 and the destructor puts 540 back for the tests that follow in the same process.
class HangarRenderTest : public TowerViewTest {
protected:
    HangarRenderTest() { engine::Display().screenWidth = 1080; }
    ~HangarRenderTest() override { engine::Display().screenWidth = 540; }

    engine::Image* AddImage(engine::Vec2 size) {
        engine::Object* object = World().CreateObject("ShipPicture", canvas);
        engine::RectTransform& rect = engine::RectTransform::Ensure(*object);
        rect.SetSizeDelta(size);
        return object->AddComponent<engine::Image>();
    }

    // A stage no canvas draws: its left half red, filmed by a camera over its 400 x 200 units.
    engine::UiCamera* AddCamera() {
        engine::Object* stage = World().CreateObject("ShipStage");
        engine::RectTransform& rect = engine::RectTransform::Ensure(*stage);
        // Anchors and pivots at zero for both stage and half make the red part start at the
        // stage's left edge, which the pixel checks rely on.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({400, 200});
        engine::Object* half = World().CreateObject("Half", stage);
        engine::RectTransform& halfRect = engine::RectTransform::Ensure(*half);
        halfRect.SetAnchors({0, 0}, {0, 0});
        halfRect.SetPivot({0, 0});
        halfRect.SetSizeDelta({200, 200});
        half->AddComponent<engine::Image>()->color = ShipRed;
        return stage->AddComponent<engine::UiCamera>();
    }

    // The object is inactive while the helper is added and wired, so the component first becomes
    // active with its handles already set. A null camera is allowed; one test sets it later.
    HangarShipRenderHelper* AddHelper(engine::Image* image, engine::UiCamera* camera) {
        engine::Object* object = World().CreateObject("Helper", canvas);
        object->SetActive(false);
        auto* helper = object->AddComponent<HangarShipRenderHelper>();
        helper->image = engine::ComponentHandle<engine::Image>(image);
        helper->shipCamera = engine::ComponentHandle<engine::UiCamera>(camera);
        object->SetActive(true);
        return helper;
    }

    static engine::Color PixelOf(engine::TextureId texture, int x, int y) {
        SDL_Surface* surface = engine::Images().Surface(texture);
        // The pitch is a row's length in bytes and may include padding, so the row is found in
        // bytes first and then indexed as 32-bit pixels. This holds only for surfaces with four
        // bytes per pixel.
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        engine::Color color;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &color.r, &color.g, &color.b, &color.a);
        return color;
    }
};

// The picture is as wide as the screen and keeps the image's proportions: 1080 * 200 / 400 = 540.
TEST_F(HangarRenderTest, AnImageOf400By200OnAScreen1080PixelsWideGetsA1080By540Picture) {
    engine::Image* image = AddImage({400, 200});
    engine::UiCamera* camera = AddCamera();
    HangarShipRenderHelper* helper = AddHelper(image, camera);
    Step();
    const engine::RenderTexture* texture = helper->RenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 1080);
    EXPECT_EQ(texture->Height(), 540);
    EXPECT_TRUE(helper->CameraSet());
    EXPECT_EQ(camera->targetTexture, texture);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->texture, texture->Texture());

    Step();  // the camera films its stage, scaled to the picture's width
    // The stage's 400 units fill 1080 pixels, a scale of 2.7, so the red half ends at pixel 540.
    // Column 100 lies inside it; column 1000 lies on the empty half and stays transparent.
    EXPECT_EQ(PixelOf(texture->Texture(), 100, 270), ShipRed);
    EXPECT_EQ(PixelOf(texture->Texture(), 1000, 270).a, 0);
}

// The picture does not wait for a camera: it exists after the first step, 1080 * 100 / 400 = 270
// high, and the camera is connected once the handle is filled.
TEST_F(HangarRenderTest, ACameraSetLaterIsPointedAtThePictureByTheNextFrame) {
    engine::Image* image = AddImage({400, 100});
    HangarShipRenderHelper* helper = AddHelper(image, nullptr);
    Step();
    ASSERT_NE(helper->RenderTexture(), nullptr);
    EXPECT_EQ(helper->RenderTexture()->Height(), 270);
    EXPECT_FALSE(helper->CameraSet());
    engine::UiCamera* camera = AddCamera();
    helper->shipCamera = engine::ComponentHandle<engine::UiCamera>(camera);
    Step();
    EXPECT_TRUE(helper->CameraSet());
    EXPECT_EQ(camera->targetTexture, helper->RenderTexture());
}

// With a width of zero there is no ratio to derive a height from. The helper must then leave both
// the sprite and the camera untouched and log the reason.
TEST_F(HangarRenderTest, AnImageOfNoWidthMakesNoPictureAndSaysSo) {
    // Created before the helper, so that the message is caught whichever step writes it.
    RecordingLog log;
    engine::Image* image = AddImage({0, 200});
    HangarShipRenderHelper* helper = AddHelper(image, AddCamera());
    Step(2);
    EXPECT_EQ(helper->RenderTexture(), nullptr);
    EXPECT_FALSE(helper->CameraSet());
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_TRUE(log.Contains("cannot be rendered"));
}

}  // namespace
