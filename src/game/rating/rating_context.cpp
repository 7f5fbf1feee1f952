/*
 * Decides when to ask for a rating, shows the star question and acts on the answer. A check only
 * sets the queued flag; the per-frame update waits for an empty menu and then pushes the screen.
 * The flag stays set while the question is open and is cleared by the answer, or when there is no
 * screen to show. The answer leads to the store, to a second screen offering a feedback mail, or
 * to neither, and is recorded in each case.
 */
#include "game/rating/rating_context.h"

#include "engine/core/world.h"
#include "engine/system/application.h"
#include "engine/system/url_escape.h"
#include "foundation/bus_messages.h"
#include "foundation/logger.h"
#include "game/backend_services.h"
#include "game/economy/time_manager.h"
#include "game/rating/rating_screen_configs.h"
#include "game/tower/tower_context.h"
#include "platform/url_opener.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/progress_records.h"
#include "ui/framework/screen_controller.h"

RatingContext* RatingContext::instance = nullptr;

namespace {
Logger ratingLog("RatingContext");
}

void RatingContext::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    IRatingCheck::SetInstance(this);
}

void RatingContext::OnStart() {
    if (instance != this) return;
    if (TowerContext* hub = TowerContext::Instance()) {
        Hold(hub->EventBus().Subscribe<ShipBoughtMessage>(
            ::EventBus::Listener<ShipBoughtMessage>::Lambda([this](const ShipBoughtMessage&) { CheckRatingPopup(); }, this)));
    }
}

void RatingContext::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    if (IRatingCheck::Instance() == this) IRatingCheck::SetInstance(nullptr);
}

void RatingContext::CheckRatingPopup() {
    // Also covers a prompt already on screen, since the flag is cleared only once it is answered.
    if (queuedPopup) return;
    const StatisticsRating& rating = TransactionDBManager::Instance().Statistics().rating;
    // With a maximum of 5, a stored count of 4 still allows a prompt and 5 does not.
    if (rating.HasRated() || rating.ShowCount() >= settings.maxPopupCount) return;
    // A wait of exactly the delay is enough, as only a shorter one returns.
    if (TimeManager::UtcNow() - rating.LastPopup() < settings.delay.Timespan()) return;
    if (!settings.condition.Evaluate()) return;
    queuedPopup = true;
}

void RatingContext::OnUpdate(double) {
    if (!queuedPopup) return;
    ScreenController* menu = ScreenController::MenuInstance();
    // Once pushed, the prompt itself counts as an open screen, which keeps later frames from
    // pushing it again while the flag is set.
    if (menu == nullptr || menu->ScreenCount() > 0) return;
    showPopup();
}

void RatingContext::showPopup() {
    ScreenController* menu = ScreenController::MenuInstance();
    IScreen* screen = ratingInteractiveScreen.Get();
    if (menu == nullptr || screen == nullptr) {
        // Without its screen the prompt could never be answered; it waits for a scene that has one.
        ratingLog.Error("No rating screen to show.");
        // Dropping the flag keeps the error from being logged every frame. Nothing is recorded, so
        // a later check can queue the prompt again.
        queuedPopup = false;
        return;
    }
    auto config = std::make_shared<RatingInteractiveScreenConfig>();
    // The callback holds a handle instead of a bare pointer, so an answer that arrives after this
    // component is gone is ignored.
    const engine::ComponentHandle<RatingContext> self(this);
    config->ClosedCallback = [self](std::int32_t stars) {
        if (RatingContext* live = self.Get()) live->onRatingAnswer(stars);
    };
    menu->PushScreen(screen, std::move(config));
}

void RatingContext::onRatingAnswer(std::int32_t stars) {
    IGameTelemetry::Instance().TrackRating(stars);
    ScreenController* menu = ScreenController::MenuInstance();
    // The star question is removed before the feedback screen is pushed, so the pop does not have
    // to reach beneath another screen.
    if (menu != nullptr) menu->PopScreen(ratingInteractiveScreen.Get());

    // Stars 4 and 5 go to the store, 1 to 3 to the feedback offer, and 0 to neither. Without a
    // feedback screen, a low rating is just recorded.
    if (stars >= 4) {
        platform::GetUrlOpener().OpenUrl(link != nullptr ? link->StoreLink() : std::string());
    } else if (stars >= 1 && menu != nullptr && ratingFeedbackScreen.Get() != nullptr) {
        auto feedback = std::make_shared<RatingFeedbackScreenConfig>();
        const engine::ComponentHandle<RatingContext> self(this);
        feedback->ClosedCallback = [self](bool send) {
            if (RatingContext* live = self.Get()) live->onFeedbackAnswer(send);
        };
        menu->PushScreen(ratingFeedbackScreen.Get(), std::move(feedback));
    }

    // Recorded right after the star answer, without waiting for the feedback choice. Two stars
    // pass true and 0 passes false, both with the current time.
    RatingTransaction record(stars > 0, TimeManager::UtcNow());
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) ratingLog.Error("The rating answer was not recorded.");
    // Cleared even when the record was refused, so a later check decides anew from the stored
    // state.
    queuedPopup = false;
}

void RatingContext::onFeedbackAnswer(bool send) {
    if (ScreenController* menu = ScreenController::MenuInstance()) menu->PopScreen(ratingFeedbackScreen.Get());
    if (!send) return;
    const IBackendUserService& user = IBackendUserService::Instance();
    // The handle is asked for only when there is one; otherwise an empty string stands in and the
    // subject leaves it out.
    const bool hasHandle = user.HasHandle();
    platform::GetUrlOpener().OpenUrl(
        FeedbackMailUrl(settings.email, engine::App().Facts().productName, hasHandle, hasHandle ? user.UserHandle() : std::string()));
}

std::string RatingContext::FeedbackMailUrl(const std::string& email, const std::string& productName, bool hasHandle,
                                           const std::string& handle) {
    std::string subject = productName;
    // Product "Tower" with handle "ab1" gives "Tower Feedback ab1", escaped to
    // "Tower%20Feedback%20ab1". Without a handle the subject is just "Tower".
    if (hasHandle) subject += " Feedback " + handle;
    // Mail programs read "+" in a subject as itself, not as a blank.
    return "mailto:" + email + "?subject=" + engine::UrlEscape(subject, engine::BlankEscape::Percent20);
}
