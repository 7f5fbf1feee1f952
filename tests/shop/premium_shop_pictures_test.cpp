// The purchase flow's screens as the player sees them. Writes purchase_error.png and
// purchase_sync_half.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/offscreen_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_presenter.h"
#include "shop_flow_fixture.h"
#include "statedb/i_transaction_db_manager.h"

namespace {

// The strings are copied out, so the result stays valid after the draw list, a temporary at the
// call sites, is gone.
std::vector<std::string> DrawnTexts(const engine::DrawList& list) {
    std::vector<std::string> texts;
    for (const engine::TextCommand* text : list.All<engine::TextCommand>()) texts.push_back(text->run.text);
    return texts;
}

bool Save(engine::UiPresenter& presenter, const char* file) {
    // If no offscreen renderer can be created the result is false, which fails the calling test
    // instead of passing without a picture.
    std::unique_ptr<engine::OffscreenRenderer> target = engine::OffscreenRenderer::Create(540, 960);
    if (!target) return false;
    presenter.Render(*target);
    return target->SavePng(file);
}

TEST(PremiumShopPictures, TheErrorScreenNamesTheStoresReason) {
    ShopFlowFixture f;
    f.Start({platform::StoreOutcome::Failure});
    f.Buy("spacecash_pack_s");
    f.Step(30);
    engine::UiPresenter presenter(f.engine.GetWorld(), engine::colors::Black);
    const std::vector<std::string> texts = DrawnTexts(presenter.Build());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "The store said: PaymentDeclined"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "OK"), texts.end());
    EXPECT_TRUE(Save(presenter, "purchase_error.png"));
}

// Answers a settable acknowledged id.
class SettableAck : public ITransactionDBManager {
public:
    // Both ids answer the same number, so no live transaction seems to lie beyond the acknowledged
    // one.
    std::uint64_t LatestAckTransaction() const override { return ack; }
    std::uint64_t LatestLiveTransaction() const override { return ack; }
    bool CanReapplyAcknowledgedDB(std::uint64_t) override { return false; }
    void ApplyAckTransactions(std::uint64_t) override {}
    ::TransactionManager& TransactionManager() override { return TransactionDBManager::Instance().TransactionManager(); }
    // The starting value is the zero point of the progress bar in the test below.
    std::uint64_t ack = 100;
};

TEST(PremiumShopPictures, TheSyncScreenHalfWayToTheAcknowledgement) {
    ShopFlowFixture f;
    f.Start();
    SettableAck ack;
    engine::Object* object = f.engine.Templates().Instantiate(PremiumShopSyncScreen::TemplateName, &f.menu->GetObject());
    ASSERT_NE(object, nullptr);
    auto* screen = object->GetComponent<PremiumShopSyncScreen>();
    screen->manager = &ack;
    auto config = std::make_shared<PremiumShopSyncScreen::Config>();
    config->transactionId = 110;
    screen->Init(config);
    screen->OnShow(true);
    // Moved only after the screen is shown: from 100 to a target of 110, reaching 105 is (105 -
    // 100) / (110 - 100) = 0.5. Had it been 105 from the start, no progress would show.
    ack.ack = 105;
    f.Step(60);  // the bar eases there
    EXPECT_FLOAT_EQ(screen->progressBar->ShownFraction(), 0.5f);
    engine::UiPresenter presenter(f.engine.GetWorld(), engine::colors::Black);
    const std::vector<std::string> texts = DrawnTexts(presenter.Build());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Confirming your purchase"), texts.end());
    EXPECT_TRUE(Save(presenter, "purchase_sync_half.png"));
    // The screen was instantiated by hand, so the test hides it itself. It holds the address of
    // ack, which is destroyed before the fixture is.
    screen->OnHide(true);
}

}  // namespace
