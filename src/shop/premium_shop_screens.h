#pragma once
// The three screens of the purchase flow, bottom to top:
// - PremiumShopBlockScreen covers the game while the flow runs, so no second tap starts anything;
// - PremiumShopErrorScreen says why a purchase ended without a grant; its OK button
//   ("shop_error_ok"), the back key and a tap beside the panel answer, once;
// - PremiumShopSyncScreen keeps the backend sync fast and fills its bar from the acknowledged id
//   at show time to the purchase record's id; it answers in the first frame in which the
//   acknowledgement has reached the record, and puts the sync back as it found it.
// The flow pushes and pops them (PremiumShopContext); none of them writes anything.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/simple_progress_bar.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class ITransactionDBManager;

class PremiumShopBlockScreen : public IAnimatedScreen {
public:
    static constexpr const char* TemplateName = "PremiumShopBlockScreen";

    void Init(std::shared_ptr<ScreenData>) override {}
    void OnShow(bool) override {}
    void OnHide(bool) override {}
};

class PremiumShopErrorScreenConfig : public ScreenConfig {
public:
    // Put into the text's "##1##": the store's reason ("UserCancelled", ...).
    std::string errorText;
    // When set, the screen shows this text of the game's own in place of the reason.
    std::string messageKey;
};

class PremiumShopErrorScreen : public IAnimatedScreen {
public:
    using Config = PremiumShopErrorScreenConfig;
    static constexpr const char* TemplateName = "PremiumShopErrorScreen";
    static constexpr const char* ErrorKey = "purchase.error.text";

    // Set by the template's builder.
    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> okButton;
    engine::ComponentHandle<LocalizableText> errorLabel;

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    const Config* ShownConfig() const { return config.get(); }

protected:
    void OnDestroy() override;

private:
    void close();

    std::shared_ptr<Config> config;
    std::vector<engine::Subscription> listeners;
    bool hearsBackKey = false;
};

class PremiumShopSyncScreenConfig : public ScreenConfig {
public:
    std::uint64_t transactionId = 0;  // the purchase record's id, which the acknowledgement must reach
};

class PremiumShopSyncScreen : public IAnimatedScreen {
public:
    using Config = PremiumShopSyncScreenConfig;
    static constexpr const char* TemplateName = "PremiumShopSyncScreen";

    // Set by the template's builder.
    engine::ComponentHandle<SimpleProgressBar> progressBar;
    // The database whose acknowledgement is read; null means the game's.
    ITransactionDBManager* manager = nullptr;

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    std::uint64_t StartTransaction() const { return startTransaction; }

protected:
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    const ITransactionDBManager& Manager() const;
    void restoreSyncMode();

    std::shared_ptr<Config> config;
    std::uint64_t startTransaction = 0;
    bool wasFastSyncMode = false;
    bool switchedSyncMode = false;
    float barTarget = 0;
};

// Registers the three templates once.
void RegisterPremiumShopScreens(engine::TemplateRegistry& templates);
