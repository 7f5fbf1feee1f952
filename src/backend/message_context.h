#pragma once
// Operators' messages in the tower scene. Each pending admin message from an operator (a sender
// in KestrelV2Config's operator ids) becomes an icon in the top bar ("message_<id>"); tapping it
// shows the text, and closing the text carries the commands out: every gift and the preview
// switch in one record, which also records the message as shown, after which the message is
// hidden on the server. An exchange-user command (only a valid one) moves the device to the named
// account through the restore scene. Messages from anyone else, the player's own included, get
// no icon and are never carried out: the inbox lets any player write to any other.
//
// Account switch claim: a stored SyncDownContextConfig belongs to the flow that stored it until
// the restore scene reads it; an exchange command meeting one is refused, logged.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/user_message.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "foundation/logger.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/stateful_button.h"

class AdminMessage;

// The inbox as the message handling reads it.
class IAdminInbox {
public:
    virtual ~IAdminInbox() = default;
    virtual const std::vector<UserMessage>& Messages() const = 0;
    virtual const UserMessage* GetMessage(const std::string& messageId) const = 0;
    virtual bool HasNewMessages() const = 0;
    virtual void HideMessage(const std::string& messageId) = 0;
    virtual engine::Event<>& NewMessageReceived() = 0;
};

// The process-wide server inbox.
std::shared_ptr<IAdminInbox> ServerInbox();

class MessageContext : public engine::Component {
public:
    static constexpr const char* IconTemplate = "MessageIcon";

    // Set by the scene's builder.
    std::int32_t maxIcons = 2;
    engine::ComponentHandle<IScreen> messageScreen;
    engine::ComponentHandle<IScreen> blockScreen;
    std::shared_ptr<IAdminInbox> inbox;
    std::vector<std::string> operatorIds;

    // The icons shown, by message id.
    std::vector<std::string> IconIds() const;

    // Puts the component, the message screen's template and the icon's on `world`, over the
    // server inbox, with the operator ids of the backend configuration.
    static MessageContext* AddTo(engine::World& world);
    static void RegisterTemplates(engine::TemplateRegistry& templates);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    struct Icon {
        int slot = 0;
        engine::ObjectHandle object;
        engine::Subscription clicks;
    };

    void onCheckMessage();
    void onMessageIconClicked(const std::string& messageId);
    void carryOut(const std::string& messageId);
    bool fromOperator(const UserMessage& message) const;
    engine::Routine exchangeUser(std::string messageId);

    static Logger log;
    std::map<std::string, Icon> activeMessageIcons;
    engine::Subscription newMessages;
};
