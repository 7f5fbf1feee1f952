#pragma once
// The one-button screens around a restore from the server:
// - SyncErrorScreen: the server refused the local journal; its button ("syncerror_ok") and the back
//   key confirm, which leads to the restore. One class, two templates (an old local database, a
//   refusal by the server), each with its own text.
// - SyncDownInfoScreen: the outcome of a restore, its text as given; its button ("syncinfo_ok")
//   and the back key close it, and closing always reboots the game.
// - OldVersionInfoScreen: the server's copy was written by a newer game; its button opens the
//   store page, the back key does nothing, and it never closes.
// Each answers once, also to the button and the back key in one frame.

#include <memory>
#include <string>

#include "engine/core/object_handle.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

// A screen whose button and back key both give the closed callback of its ScreenConfig.
class ConfirmOnlyScreen : public IAnimatedScreen {
public:
    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> button;

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;
    // Keeps the data as the config when it is of this screen's kind, else none.
    virtual void Accept(std::shared_ptr<ScreenData> data);

    std::shared_ptr<ScreenConfig> config;

private:
    void onButton(StatefulButton&) { close(); }
    void close();
};

class SyncErrorScreenConfig : public ScreenConfig {};

class SyncErrorScreen : public ConfirmOnlyScreen {
public:
    using Config = SyncErrorScreenConfig;
    static constexpr const char* OldLocalDbTemplate = "SyncErrorScreen_OldLocalDB";
    static constexpr const char* ServerDeniedTemplate = "SyncErrorScreen_ServerDenied";

protected:
    void Accept(std::shared_ptr<ScreenData> data) override;
};

class SyncDownInfoScreenConfig : public ScreenConfig {
public:
    std::string text;
};

class SyncDownInfoScreen : public ConfirmOnlyScreen {
public:
    using Config = SyncDownInfoScreenConfig;
    static constexpr const char* TemplateName = "SyncDownInfoScreen";

    // Set by the template's builder.
    engine::ComponentHandle<LocalizableText> text;

    void OnShow(bool firstTime) override;

protected:
    void Accept(std::shared_ptr<ScreenData> data) override;
};

class OldVersionInfoScreen : public IAnimatedScreen {
public:
    static constexpr const char* TemplateName = "OldVersionInfoScreen";

    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> updateButton;
    std::string storeLink;

    void Init(std::shared_ptr<ScreenData>) override {}
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void onUpdate(StatefulButton&);
    // Keeps the back key from reaching the screens below.
    void ignoreBack() {}
};

// The templates of the four screens above.
void RegisterSyncScreens(engine::TemplateRegistry& templates);
