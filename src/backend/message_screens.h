#pragma once
// The views of operators' messages:
// - MessageScreen: the message's text, unchanged; its button ("message_ok") and the back key close
//   it, once.
// - MessageIconUI: the top bar's icon of one pending message ("message_<id>"), raising Clicked
//   with the message id.
// - a block screen that takes every tap while the device moves to another account.

#include <string>

#include "backend/sync_screens.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"

class MessageScreenConfig : public ScreenConfig {
public:
    std::string MessageText;
};

class MessageScreen : public ConfirmOnlyScreen {
public:
    using Config = MessageScreenConfig;
    static constexpr const char* TemplateName = "MessageScreen";

    // Set by the template's builder.
    engine::ComponentHandle<LocalizableText> popupText;

    void OnShow(bool firstTime) override;

protected:
    void Accept(std::shared_ptr<ScreenData> data) override;
};

class MessageIconUI : public engine::Component {
public:
    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> button;

    const std::string& MessageId() const { return messageId; }
    // Also names the icon's button "message_" + id for scripts.
    void SetMessageId(const std::string& id);
    void OnShow();

    engine::Event<const std::string&> Clicked;

private:
    void onClicked(StatefulButton&) { Clicked.Invoke(messageId); }

    std::string messageId;
    engine::Subscription clicks;
};

// Puts an icon in the top bar's slot `slot` of message icons, so that icons side by side never
// overlap.
void PlaceMessageIcon(engine::Object& icon, int slot);

inline constexpr const char* MessageBlockScreenTemplate = "MessageBlockScreen";

// The templates of the screen, the icon and the block screen.
void RegisterMessageScreens(engine::TemplateRegistry& templates);
