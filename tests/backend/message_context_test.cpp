// Operators' messages in the tower scene: icons, the message screen and what closing it carries
// out, over the game's database and an inbox played by the test.

#include "backend/message_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/admin_message.h"
#include "backend/message_screens.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/files/disk_file_system.h"
#include "foundation/context_config_store.h"
#include "game/economy/time_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/offers/offer_view_hooks.h"
#include "game/sync_down_config.h"
#include "support/scratch_folder.h"
#include "support/scratch_game_globals.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/i_button.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_manager.h"

namespace {

const std::string Operator = "0f5e7c1a-9b2d-4e8f-a6c3-5d4b3a2f1e0d";
const std::string Me = "11111111-2222-3333-4444-555555555555";
const std::string OtherPlayer = "99999999-8888-7777-6666-555555555555";

class ScriptedInbox final : public IAdminInbox {
public:
    const std::vector<UserMessage>& Messages() const override { return messages; }
    const UserMessage* GetMessage(const std::string& id) const override {
        auto found = std::find_if(messages.begin(), messages.end(), [&](const UserMessage& m) { return m.messageId == id; });
        return found != messages.end() ? &*found : nullptr;
    }
    bool HasNewMessages() const override { return !messages.empty(); }
    void HideMessage(const std::string& id) override {
        hidden.push_back(id);
        std::erase_if(messages, [&](const UserMessage& m) { return m.messageId == id; });
    }
    engine::Event<>& NewMessageReceived() override { return received; }

    void Add(const std::string& id, const std::string& sender, std::vector<AdminCommandPtr> commands) {
        AdminMessage payload;
        payload.SetAdminMessage("Hello " + id, std::move(commands));
        UserMessage message;
        message.senderId = sender;
        message.receiverId = Me;
        message.messageId = id;
        message.state = UserMessageState::New;
        EXPECT_TRUE(UserMessagePayloadUtil::SerializePayload(payload, message.type, message.payloadData));
        messages.push_back(std::move(message));
        received.Invoke();
    }

    std::vector<UserMessage> messages;
    std::vector<std::string> hidden;
    engine::Event<> received;
};

class RecordingIconRow final : public IHudIconRow {
public:
    RecordingIconRow() { SetInstance(this); }
    ~RecordingIconRow() override { SetInstance(nullptr); }
    void AddToIconList(engine::Object&) override { ++added; }
    int added = 0;
};

template <class... Commands>
std::vector<AdminCommandPtr> List(Commands... commands) {
    std::vector<AdminCommandPtr> list;
    (list.push_back(std::make_unique<Commands>(std::move(commands))), ...);
    return list;
}

class MessageContextTest : public ::testing::Test {
protected:
    MessageContextTest() {
        InstallScratchGameGlobals(std::make_shared<engine::DiskFileSystem>(data.Path()), data.Path(), secrets.Path(),
                                  std::make_shared<engine::ManualClock>(engine::DateTime::Utc(engine::UnixEpochTicks +
                                                                                              1'800'000'000LL * engine::TicksPerSecond)));
        InstallInboxPayloadClasses();
        auto started = stepper.Start(TransactionDBManager::Instance().Initialize());
        EXPECT_TRUE(stepper.StepUntil([] { return TransactionDBManager::Instance().IsReady(); }, 100));
        engine::World& world = engine.GetWorld();
        world.CreateObject("Menu")->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Menu);
        world.CreateObject("Lifecycle")->AddComponent<Lifecycle>();
        engine.Scenes().Register(Lifecycle::SyncDownScene, [this](engine::World&) { ++syncDowns; });
        MessageContext::RegisterTemplates(engine.Templates());
        ContextConfigStore::Instance().ClearConfig<SyncDownContextConfig>();
    }
    ~MessageContextTest() override {
        ContextConfigStore::Instance().ClearConfig<SyncDownContextConfig>();
        engine.GetWorld().DestroyEverything();
        UserMessageTypeRegistry::SetClassSource(nullptr);
        AdminCommandRegistry::SetClassSource(nullptr);
        ClearScratchGameGlobals();
    }

    MessageContext* Start(int maxIcons = 2) {
        context = engine.GetWorld().CreateObject("MessageContext")->AddComponent<MessageContext>();
        context->maxIcons = maxIcons;
        context->inbox = inbox;
        context->operatorIds = {Operator};
        engine::TemplateRegistry& templates = engine.Templates();
        context->messageScreen =
            engine::ComponentHandle<IScreen>(templates.Asset(MessageScreen::TemplateName)->GetComponent<IScreen>());
        context->blockScreen =
            engine::ComponentHandle<IScreen>(templates.Asset(MessageBlockScreenTemplate)->GetComponent<IScreen>());
        stepper.Step();
        return context;
    }
    bool Tap(const std::string& id) {
        const auto buttons = UIManager::Instance().GetButtons(id);
        if (buttons.empty()) return false;
        buttons[0]->InjectClick();
        stepper.Step(30);
        return true;
    }
    // Taps the message's icon and closes its screen.
    void Open(const std::string& id) {
        ASSERT_TRUE(Tap("message_" + id));
        ASSERT_EQ(ScreenController::MenuInstance()->GetCurrentScreenId(), MessageScreen::TemplateName);
        ASSERT_TRUE(Tap("message_ok"));
    }
    static TransactionDBManager& Db() { return TransactionDBManager::Instance(); }

    ScratchFolder data;
    ScratchFolder secrets;
    engine::Engine engine;
    engine::FrameStepper stepper{engine, 1.0 / 60};
    std::shared_ptr<ScriptedInbox> inbox = std::make_shared<ScriptedInbox>();
    RecordingIconRow row;
    MessageContext* context = nullptr;
    int syncDowns = 0;
};

// What one message from each kind of sender leaves: only an operator's gets an icon and gives,
// once; energy gifts add up onto the regenerated energy, item gifts of one type add up.
TEST_F(MessageContextTest, OnlyAnOperatorsMessageGetsAnIconAndGivesItsGiftsOnce) {
    struct Row {
        const char* name;
        std::string sender;
        std::function<std::vector<AdminCommandPtr>()> commands;
        bool icon;
        std::int32_t spaceCash, microchips, energyAdded, boostItems;
        bool preview;
    };
    const Row rows[] = {
        {"operator currencies", Operator,
         [] {
             return List(GiveCurrencyCmd(CurrencyTypes::Energy, 5), GiveCurrencyCmd(CurrencyTypes::Energy, 3),
                         GiveCurrencyCmd(CurrencyTypes::SpaceCash, 100), GiveCurrencyCmd(CurrencyTypes::Microchips, 7));
         },
         true, 100, 7, 8, 0, false},
        {"operator items", Operator,
         [] { return List(GiveItemCmd(ItemTypes::Boost_x2_1h, 2), GiveItemCmd(ItemTypes::Boost_x2_1h, 3)); }, true, 0, 0, 0,
         5, false},
        {"operator credits", Operator, [] { return List(GiveCurrencyCmd(CurrencyTypes::Credits, 500)); }, true, 0, 0, 0, 0,
         false},
        {"operator preview", Operator, [] { return List(SetPreviewCmd(true)); }, true, 0, 0, 0, 0, true},
        {"another player", OtherPlayer, [] { return List(GiveCurrencyCmd(CurrencyTypes::SpaceCash, 100)); }, false, 0, 0,
         0, 0, false},
        {"the player", Me, [] { return List(GiveCurrencyCmd(CurrencyTypes::SpaceCash, 100)); }, false, 0, 0, 0, 0, false},
    };
    Start();
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string id = "m" + std::to_string(index++);
        const auto& before = Db().Inventory();
        const std::int32_t cash = before.currencies.SpaceCash(), chips = before.currencies.MicroChips();
        const std::int32_t items = before.items.GetItemCount(ItemTypes::Boost_x2_1h);
        const float energy = before.currencies.CalculateModifyEnergy(0, TimeManager::UtcNow());
        inbox->Add(id, row.sender, row.commands());
        stepper.Step();
        EXPECT_EQ(!UIManager::Instance().GetButtons("message_" + id).empty(), row.icon);
        if (row.icon) Open(id);
        const auto& after = Db().Inventory();
        EXPECT_EQ(after.currencies.SpaceCash() - cash, row.spaceCash);
        EXPECT_EQ(after.currencies.MicroChips() - chips, row.microchips);
        EXPECT_FLOAT_EQ(after.currencies.CalculateModifyEnergy(0, TimeManager::UtcNow()) - energy,
                        static_cast<float>(row.energyAdded));
        EXPECT_EQ(after.items.GetItemCount(ItemTypes::Boost_x2_1h) - items, row.boostItems);
        EXPECT_EQ(Db().Statistics().meta.IsPreviewUser(), row.preview);
        EXPECT_EQ(Db().Statistics().messageIds.ContainsId(id), row.icon);
        // Carried out messages leave the server's inbox; the others stay, unopened.
        EXPECT_EQ(inbox->GetMessage(id) == nullptr, row.icon);
        if (row.preview) {
            inbox->Add("reset" + id, Operator, List(SetPreviewCmd(false)));
            stepper.Step();
            Open("reset" + id);
        }
    }
}

// Two icons of five messages; each opening makes room for the next.
TEST_F(MessageContextTest, AtMostMaxIconsAreShownAndOpeningOneShowsTheNext) {
    for (int i = 0; i < 5; ++i) inbox->Add("m" + std::to_string(i), Operator, List(GiveCurrencyCmd(CurrencyTypes::SpaceCash, 1)));
    Start(2);
    EXPECT_EQ(context->IconIds(), (std::vector<std::string>{"m0", "m1"}));
    Open("m0");
    EXPECT_EQ(context->IconIds(), (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(Db().Inventory().currencies.SpaceCash(), 1);
}

// A valid exchange blocks input, hides its message, holds the account switch claim and starts the
// restore while other messages still wait; an invalid one is skipped and the gifts still come.
TEST_F(MessageContextTest, OnlyAValidExchangeSwitchesAndOnlyOneAtATime) {
    const std::string target = "abcdefab-cdef-abcd-efab-cdefabcdefab";
    inbox->Add("bad", Operator, List(ExchangeUserCmd("Live", "short", "pw"), GiveCurrencyCmd(CurrencyTypes::SpaceCash, 4)));
    inbox->Add("waiting", Operator, List(GiveCurrencyCmd(CurrencyTypes::SpaceCash, 1)));
    Start(3);
    Open("bad");
    EXPECT_EQ(Db().Inventory().currencies.SpaceCash(), 4);
    EXPECT_EQ(ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>(), nullptr);
    EXPECT_EQ(syncDowns, 0);

    inbox->Add("move", Operator, List(ExchangeUserCmd("Live", target, "secret-pw"), ExchangeUserCmd("Live", target, "again")));
    stepper.Step();
    ASSERT_TRUE(Tap("message_move"));
    UIManager::Instance().GetButtons("message_ok")[0]->InjectClick();
    stepper.Step(5);
    auto claim = ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>();
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->action, SyncDownContextConfig::SyncAction::ExchangeUser);
    EXPECT_EQ(claim->userId, target);
    EXPECT_EQ(claim->password, "secret-pw");
    EXPECT_NE(std::find(inbox->hidden.begin(), inbox->hidden.end(), "move"), inbox->hidden.end());
    EXPECT_NE(inbox->GetMessage("waiting"), nullptr);
    EXPECT_EQ(syncDowns, 1);
}

}  // namespace
