#include "backend/message_context.h"

#include "backend/admin_message.h"
#include "backend/kestrel_v2_config_manager.h"
#include "backend/kestrel_v2_user_messages_service.h"
#include "backend/message_screens.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "foundation/context_config_store.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/offers/offer_view_hooks.h"
#include "game/sync_down_config.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/admin_message_transaction.h"
#include "ui/framework/screen_controller.h"

#include <algorithm>

namespace {

class ServerInboxAdapter final : public IAdminInbox {
public:
    const std::vector<UserMessage>& Messages() const override { return Service().Messages(); }
    const UserMessage* GetMessage(const std::string& messageId) const override { return Service().GetMessage(messageId); }
    bool HasNewMessages() const override { return Service().HasNewMessages(); }
    void HideMessage(const std::string& messageId) override { Service().HideMessage(messageId); }
    engine::Event<>& NewMessageReceived() override { return Service().NewMessageReceived; }

private:
    static KestrelV2UserMessagesService& Service() { return KestrelV2UserMessagesService::Instance(); }
};

engine::ComponentHandle<IScreen> TemplateScreen(engine::TemplateRegistry& templates, const char* name) {
    engine::Object* asset = templates.Asset(name);
    return engine::ComponentHandle<IScreen>(asset != nullptr ? asset->GetComponent<IScreen>() : nullptr);
}

const AdminMessage* AdminPayload(const UserMessage& message) {
    return dynamic_cast<const AdminMessage*>(message.Payload().get());
}

bool RecordedAsShown(const std::string& messageId) {
    return TransactionDBManager::Instance().Statistics().messageIds.ContainsId(messageId);
}

}  // namespace

Logger MessageContext::log("MessageContext");

std::shared_ptr<IAdminInbox> ServerInbox() { return std::make_shared<ServerInboxAdapter>(); }

MessageContext* MessageContext::AddTo(engine::World& world) {
    engine::TemplateRegistry& templates = world.GetEngine().Templates();
    RegisterTemplates(templates);
    auto* context = world.CreateObject("MessageContext")->AddComponent<MessageContext>();
    context->messageScreen = TemplateScreen(templates, MessageScreen::TemplateName);
    context->blockScreen = TemplateScreen(templates, MessageBlockScreenTemplate);
    context->inbox = ServerInbox();
    context->operatorIds = KestrelV2ConfigManager::Instance().OperatorIds();
    return context;
}

void MessageContext::RegisterTemplates(engine::TemplateRegistry& templates) { RegisterMessageScreens(templates); }

std::vector<std::string> MessageContext::IconIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, icon] : activeMessageIcons) ids.push_back(id);
    return ids;
}

void MessageContext::OnStart() {
    if (inbox == nullptr) return;
    newMessages = inbox->NewMessageReceived().Subscribe(engine::Action::Bind(this, &MessageContext::onCheckMessage));
    if (inbox->HasNewMessages()) onCheckMessage();
}

void MessageContext::OnDestroy() {
    newMessages.End();
    activeMessageIcons.clear();
}

bool MessageContext::fromOperator(const UserMessage& message) const {
    return !message.senderId.empty() &&
           std::find(operatorIds.begin(), operatorIds.end(), message.senderId) != operatorIds.end();
}

void MessageContext::onCheckMessage() {
    if (inbox == nullptr) return;
    std::vector<std::string> toHide;
    for (const UserMessage& message : inbox->Messages()) {
        if (static_cast<std::int32_t>(activeMessageIcons.size()) >= maxIcons) break;
        if (RecordedAsShown(message.messageId)) {
            toHide.push_back(message.messageId);
            continue;
        }
        if (activeMessageIcons.count(message.messageId) != 0) continue;
        IHudIconRow* row = IHudIconRow::Instance();
        if (row == nullptr) {
            log.Error("Cannot add message due to missing topHudUi");
            return;
        }
        if (AdminPayload(message) == nullptr) continue;
        if (!fromOperator(message)) continue;
        engine::Object* icon = GetEngine().Templates().Instantiate(IconTemplate, &GetObject());
        auto* ui = icon != nullptr ? icon->GetComponent<MessageIconUI>() : nullptr;
        if (ui == nullptr) {
            if (icon != nullptr) GetEngine().GetWorld().Destroy(icon);
            log.Error("The message icon template is missing");
            return;
        }
        ui->SetMessageId(message.messageId);
        Icon entry;
        while (std::any_of(activeMessageIcons.begin(), activeMessageIcons.end(),
                           [&entry](const auto& shown) { return shown.second.slot == entry.slot; })) {
            ++entry.slot;
        }
        PlaceMessageIcon(*icon, entry.slot);
        row->AddToIconList(*icon);
        entry.object = engine::ObjectHandle(icon);
        entry.clicks = ui->Clicked.Subscribe(engine::Delegate<void(const std::string&)>::Lambda(
            [this](const std::string& id) { onMessageIconClicked(id); }));
        ui->OnShow();
        activeMessageIcons.emplace(message.messageId, std::move(entry));
    }
    for (const std::string& id : toHide) inbox->HideMessage(id);
}

void MessageContext::onMessageIconClicked(const std::string& messageId) {
    auto found = activeMessageIcons.find(messageId);
    if (found == activeMessageIcons.end()) return;
    engine::Object* icon = found->second.object.Get();
    activeMessageIcons.erase(found);
    if (icon != nullptr) GetEngine().GetWorld().Destroy(icon);

    const UserMessage* message = inbox != nullptr ? inbox->GetMessage(messageId) : nullptr;
    const AdminMessage* admin = message != nullptr ? AdminPayload(*message) : nullptr;
    ScreenController* menu = ScreenController::MenuInstance();
    IScreen* screen = messageScreen.Get();
    if (admin == nullptr || menu == nullptr || screen == nullptr) return;
    auto config = std::make_shared<MessageScreen::Config>();
    config->MessageText = admin->Message();
    const engine::ComponentHandle<MessageContext> self(this);
    config->ClosedCallback = [self, screen, messageId] {
        if (ScreenController* layer = ScreenController::MenuInstance()) layer->PopScreen(screen);
        if (MessageContext* context = self.Get()) context->carryOut(messageId);
    };
    menu->PushScreen(screen, config);
}

void MessageContext::carryOut(const std::string& messageId) {
    const UserMessage* message = inbox != nullptr ? inbox->GetMessage(messageId) : nullptr;
    const AdminMessage* admin = message != nullptr ? AdminPayload(*message) : nullptr;
    // A message closed a second time (two screens, a reload) gives nothing again.
    if (admin == nullptr || !fromOperator(*message) || RecordedAsShown(messageId)) {
        onCheckMessage();
        return;
    }
    AdminMessageTransaction record(messageId);
    float energy = 0;
    bool exchange = false;
    SyncDownContextConfig target;
    for (const AdminCommandPtr& command : admin->AdminCommands()) {
        if (const auto* currency = dynamic_cast<const GiveCurrencyCmd*>(command.get())) {
            switch (currency->CurrencyType()) {
                case CurrencyTypes::SpaceCash: record.AddSpaceCash(currency->Amount()); break;
                case CurrencyTypes::Microchips: record.AddMicroChip(currency->Amount()); break;
                case CurrencyTypes::Energy: energy += static_cast<float>(currency->Amount()); break;
                default: break;
            }
        } else if (const auto* item = dynamic_cast<const GiveItemCmd*>(command.get())) {
            record.AddItemReward(item->ItemType(), item->Amount());
        } else if (const auto* preview = dynamic_cast<const SetPreviewCmd*>(command.get())) {
            record.SetPreviewUser(preview->IsPreviewUser());
        } else if (const auto* user = dynamic_cast<const ExchangeUserCmd*>(command.get())) {
            std::vector<std::string> problems;
            if (!user->isValid(problems)) {
                log.Warn("Skipped an exchange-user command that is not valid");
            } else if (exchange || ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>() != nullptr) {
                log.Warn("Skipped an exchange-user command: an account switch is already under way");
            } else {
                exchange = true;
                target.action = SyncDownContextConfig::SyncAction::ExchangeUser;
                target.userId = user->UserId();
                target.password = user->Password();
            }
        }
    }
    if (energy != 0) {
        const engine::DateTime now = TimeManager::UtcNow();
        record.SetEnergy(TransactionDBManager::Instance().Inventory().currencies.CalculateModifyEnergy(energy, now), now);
    }
    if (!TransactionDBManager::Instance().ApplyTransaction(record)) {
        log.Error("The admin message was not applied; it stays pending.");
        return;
    }
    if (exchange) {
        ContextConfigStore::Instance().StoreConfig(target);
        if (ScreenController* menu = ScreenController::MenuInstance(); menu != nullptr && blockScreen.Get() != nullptr) {
            menu->PushScreen(blockScreen.Get());
        }
        StartRoutine(exchangeUser(messageId));
    }
    onCheckMessage();
}

engine::Routine MessageContext::exchangeUser(std::string messageId) {
    if (inbox != nullptr) inbox->HideMessage(messageId);
    co_await engine::NextFrame{};
    // Only this message has to leave the local inbox: other unopened ones would hold the block
    // for good.
    while (inbox != nullptr && inbox->GetMessage(messageId) != nullptr) co_await engine::NextFrame{};
    if (ScreenController* menu = ScreenController::MenuInstance(); menu != nullptr && blockScreen.Get() != nullptr) {
        menu->PopScreen(blockScreen.Get());
    }
    if (Lifecycle* lifecycle = Lifecycle::Instance()) lifecycle->SwitchToSyncDown();
}
