// The no-ads offer: its button is up exactly while the offer is unlocked and not owned (a VIP
// member is not offered it), and a tap opens the shop.

#include "game/offers/no_ads_context.h"

#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "game/offers/offers_fixture.h"
#include "game/vip/vip_context.h"
#include "ui/framework/ui_kit.h"

namespace {

// Checks a context that creates its offer button from the "NoAds" template registered here by
// name. StartNoAds builds the object inactive and fills in the template name and balancing before
// activating it, so the context starts with both set, then runs one frame to bring the button up.
// The recording icon row counts each button handed to it, which shows whether one was made again.
class NoAdsTest : public OffersTest {
protected:
    NoAdsTest() {
        engine.Templates().Register("NoAds", [](engine::Object& root) {
            UiKit kit(root.GetWorld());
            kit.Button("Button", &root, {0, 0, 64, 64}, kit.Theme().primaryButton, "common.ok", "no_ads_button");
        });
    }

    NoAdsContext* StartNoAds() {
        StartHub();
        engine::Object* object = engine.GetWorld().CreateObject("NoAds");
        object->SetActive(false);
        NoAdsContext* made = object->AddComponent<NoAdsContext>();
        made->noAdsButton = "NoAds";
        made->balancing = global;
        object->SetActive(true);
        Frame();
        return made;
    }
};

TEST_F(NoAdsTest, TheButtonIsUpWhileTheOfferIsNotOwnedAndATapOpensTheShop) {
    NoAdsContext* context = StartNoAds();
    ASSERT_NE(context->ActiveNoAdsButton(), nullptr);
    EXPECT_EQ(iconRow.moved, 1);
    Frame(3);
    EXPECT_EQ(iconRow.moved, 1) << "one button, made once";
    context->ActiveNoAdsButton()->InjectClick();
    EXPECT_NE(Top("Shop"), nullptr);

    OwnNoAds();
    Frame();
    EXPECT_EQ(context->ActiveNoAdsButton(), nullptr);
}

TEST_F(NoAdsTest, AVipMemberIsNotOfferedItButAButtonAlreadyUpStays) {
    BecomeVip();
    NoAdsContext* context = StartNoAds();
    EXPECT_EQ(context->ActiveNoAdsButton(), nullptr);

    // Membership ends with the destroyed VIP context, and the button comes up. Joining again
    // leaves it standing, so membership only matters while no button is up, whereas ownership
    // takes an existing one down.
    engine.GetWorld().Destroy(&VipContext::Instance()->GetObject());
    Frame(2);
    ASSERT_NE(context->ActiveNoAdsButton(), nullptr);
    BecomeVip();
    Frame(2);
    EXPECT_NE(context->ActiveNoAdsButton(), nullptr);
}

}  // namespace
