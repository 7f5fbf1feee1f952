/*
 * Checks the tutorial script commands in three ways: how they are stored, how they run inside a
 * StateMachine, and how they behave when the things they act on are absent. Stored commands pass
 * through CommandUtil as a base64 blob plus a separate list of script objects, and both halves are
 * needed to read one back. Running commands reach the widgets through process-wide singletons such
 * as TutorialUIManager, BackButtonStack and ScreenControllerEvents, so the fixture cleans up after
 * each test. A script advances only when its machine is updated, and a wait command holds it until
 * a matching click, screen event or ship state arrives.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/system/base64.h"
#include "foundation/data_stream.h"
#include "support/recording_log.h"
#include "script/command_util.h"
#include "script/state_machine.h"
#include "tutorial/register_tutorial_commands.h"
#include "tutorial/tutorial_minigame_commands.h"
#include "tutorial/tutorial_record_commands.h"
#include "tutorial/tutorial_screen_commands.h"
#include "tutorial/tutorial_ui_commands.h"
#include "tutorial/tutorial_ui_manager.h"
#include "tutorial/tutorial_wait_commands.h"
#include "tutorial_doubles.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/screen_controller_events.h"
#include "ui/framework/stateful_button.h"
#include "ui/framework/widget_fixture.h"
#include "ui/tower/flying_ship_ui.h"

namespace {

using Strings = std::vector<std::string>;

// Base for the command tests. Registration has to come first, because Decode finds the class to
// build from the type tag in the blob.
class TutorialCommandsTest : public ::testing::Test {
protected:
    // Runs once for each test of the fixture, so RegisterTutorialCommands has to tolerate being
    // called again in the same process.
    TutorialCommandsTest() { RegisterTutorialCommands(); }
    // The manager and the back button stack outlive a test. Without this reset, a recorded hide or
    // highlight, or a back key still set to be ignored, would carry over into the next test.
    ~TutorialCommandsTest() override {
        TutorialUIManager::Instance().Reset();
        BackButtonStack::Instance().SetIgnoreBackButtonOnScreen(false);
    }
};

// Leave out the objects only for blobs that refer to none; a command with ScriptObject fields
// takes them from this list and not from the base64 text.
std::unique_ptr<ICommand> Decode(const std::string& base64, const ScriptObjects& objects = {}) {
    return CommandUtil::DeserializeCommandBase64(base64, objects);
}

// A stored blob of the class `uuid` with nothing but the payload version.
std::string BlobWithVersion(const std::string& uuid, std::int32_t version) {
    // The tag is written first and the version second, the same order the golden blobs have. No
    // fields follow, so a reader that went on past an unknown version would run out of data. The
    // object list is there only because the stream needs one, and it stays empty.
    MemoryStream memory;
    ScriptObjects objects;
    DatastreamWithObjects stream(memory, objects);
    stream.Write(std::string_view(uuid));
    stream.Write(version);
    const std::vector<std::uint8_t> bytes = memory.TakeBytes();
    return engine::Base64Encode(bytes);
}

// Golden blobs written out by hand from the stored layout: the type tag as a present string
// (marker 1, int32 length 36, the UUID), then the int32 version and the fields little-endian.
struct GoldenCase {
    // Printed with a failed expectation, since the loop below runs the same checks for each case.
    const char* name;
    // Builds the command with its fields filled in. It is a factory and not a ready command
    // because unique_ptr cannot be copied out of an initializer list.
    std::function<std::unique_ptr<ICommand>()> make;
    // The script objects the command is expected to put out, in the order it writes them. The same
    // list is handed back for decoding, so a change in that order breaks the read as well as the
    // comparison.
    ScriptObjects objects;
    const char* base64;
};

// Pins the stored format in both directions. A changed tag, version number or field order in a
// writer fails the first comparison, and a reader that no longer fits its writer fails the second.
// Script data already stored depends on these bytes, so a new layout needs a new version with the
// older one still readable.
TEST_F(TutorialCommandsTest, EachClassWritesItsGoldenBlobAndReadsItBackToTheSameBlob) {
    const GoldenCase cases[] = {
        {"HideUICmd", [] { auto c = std::make_unique<HideUICmd>(); c->interfaceIds = {"ship_1_0"}; return c; }, {},
         "ASQAAAA5RUNGN0YwOS1CRUUzLTRENDEtODRBMC1DMkI4MDE4QjQ5OUECAAAAAQAAAAEIAAAAc2hpcF8xXzA="},
        {"BlockButtonCmd",
         [] {
             auto c = std::make_unique<BlockButtonCmd>();
             c->ignoreBackButton = true;
             c->interfaceIds = {"upgrade_1", "hangar_1"};
             return c;
         },
         {}, "ASQAAAA0MEJEOUMwRi04RTk5LTQwNTktQkMyNy03NkM5QzdFOUQzOUYCAAAAAQIAAAABCQAAAHVwZ3JhZGVfMQEIAAAAaGFuZ2FyXzE="},
        {"ShowUICmd", [] { auto c = std::make_unique<ShowUICmd>(); c->interfaceIds = {"hud_shop"}; return c; }, {},
         "ASQAAAAyOUQ5MjhGNC1EMjVFLTRCRTAtQjkxRS00ODAzNjdGQTY5QjkBAAAAAQAAAAEIAAAAaHVkX3Nob3A="},
        {"HighlightUICmd", [] { auto c = std::make_unique<HighlightUICmd>(); c->interfaceId = "upgrade_1"; return c; }, {},
         "ASQAAABGNUM1MkFCQS1ERUUwLTQ4NEYtQTk2Ni1GQTlFRDdDMUQ3NTcBAAAAAQkAAAB1cGdyYWRlXzE="},
        {"UnhighlightUICmd", [] { auto c = std::make_unique<UnhighlightUICmd>(); c->interfaceId = "upgrade_1"; return c; }, {},
         "ASQAAAA5NUExRjNDQi1ENUJCLTQwOUUtOUU2NC03OEZCNUM4NEU2REYBAAAAAQkAAAB1cGdyYWRlXzE="},
        {"WaitForButtonCmd", [] { auto c = std::make_unique<WaitForButtonCmd>(); c->interfaceId = "upgrade_1"; return c; }, {},
         "ASQAAABBNzEyMkEwNi1BQTVGLTQ3NEItQUFGNS00M0U0RkVFMDEwNjQBAAAAAQkAAAB1cGdyYWRlXzE="},
        {"WaitForShipStateCmd",
         [] {
             auto c = std::make_unique<WaitForShipStateCmd>();
             c->interfaceId = "ship_1_0";
             c->state = 2;
             return c;
         },
         {}, "ASQAAAA3N0M2MkI3OC1BMjlELTQwMTgtOTBFRi05MzM2RkZFMEUxRTcBAAAAAQgAAABzaGlwXzFfMAIAAAA="},
        {"WaitForScreenEventCmd",
         [] {
             auto c = std::make_unique<WaitForScreenEventCmd>();
             c->type = WaitForScreenEventCmd::Type::Pop;
             // The screens go to the object list, in list order, and not into the base64 text as
             // names.
             c->screenList = {ScriptObject("IdleRewardScreen"), ScriptObject("LeaveGameScreen")};
             return c;
         },
         {ScriptObject("IdleRewardScreen"), ScriptObject("LeaveGameScreen")},
         "ASQAAAA0NEY2RDgwMy00N0ZDLTQ4MDgtQkMwOS1ENjVBNEM0MkQ4RTkDAAAAAQAAAAIAAAA="},
        {"TrackEventCmd", [] { auto c = std::make_unique<TrackEventCmd>(); c->name = "tutorial_first_ship"; return c; }, {},
         "ASQAAAA1NUI0MTRDNy1DQUNGLTRBNEItQTk4Ny04RTY2NkVGMDQ2NDQBAAAAARMAAAB0dXRvcmlhbF9maXJzdF9zaGlwAA=="},
        {"SetShopScrollingCmd", [] { auto c = std::make_unique<SetShopScrollingCmd>(); c->enabled = true; return c; }, {},
         "ASQAAAAyNEE1M0UxMy04QTZGLTQ5QjAtODEyNS01MjQ1MzAzQjMwQjIBAAAAAQ=="},
        {"PushShopScreenCmd",
         [] {
             auto c = std::make_unique<PushShopScreenCmd>();
             c->screen = ScriptObject("PremiumShopScreen");
             c->shopType = 3;
             return c;
         },
         {ScriptObject("PremiumShopScreen")}, "ASQAAABDNjk4QUI1RC1BMzc2LTQ0QUUtOENFNy1BRDU4OUUzRENFMzkBAAAAAwAAAA=="},
        {"PushTutorialScreenCmd",
         [] {
             auto c = std::make_unique<PushTutorialScreenCmd>();
             // Screen is written before text, so the object list must hold them in that order;
             // swapped, each field would read back the other's object.
             c->screen = ScriptObject("TutorialHint");
             c->text = ScriptObject("Text_FirstShip");
             return c;
         },
         {ScriptObject("TutorialHint"), ScriptObject("Text_FirstShip")},
         "ASQAAABBQTA2MzQzNC1GNzAwLTRERTMtQjk1Ni03OEZEMTI2OENBODUCAAAA"},
        {"SetTutorialIdCmd",
         [] { auto c = std::make_unique<SetTutorialIdCmd>(); c->tutorial = ScriptObject("Tutorial_FirstShip"); return c; },
         {ScriptObject("Tutorial_FirstShip")}, "ASQAAAA1QUFFRDhCMC0xODk2LTRBN0EtOTMxNS04M0E3REI3MkMyOTEBAAAA"},
        {"SymbolMatchSetTutorialCmd",
         [] {
             auto c = std::make_unique<SymbolMatchSetTutorialCmd>();
             // Both lists share one object list: the two board entries come first, then the code
             // entry. Object "a" is used twice and appears twice, giving a, b, a, so repeated
             // objects are not merged.
             c->boardLayout = {ScriptObject("a"), ScriptObject("b")};
             c->codeList = {ScriptObject("a")};
             return c;
         },
         {ScriptObject("a"), ScriptObject("b"), ScriptObject("a")},
         "ASQAAABCOEZFNkVBOC0zN0EwLTRGQTYtQUI3NS1GMzI3OERCNTU4MTMCAAAAAgAAAAEAAAA="},
        {"UnblockButtonCmd", [] { return std::make_unique<UnblockButtonCmd>(); }, {},
         "ASQAAABGNTI4NzUyMC05MjAyLTRGM0EtQUU1My1EMTg4REY1NEExOTEBAAAA"},
    };
    for (const GoldenCase& test : cases) {
        std::unique_ptr<ICommand> command = test.make();
        // Starts empty for each case, as serializing adds to it; reusing one list would mix in the
        // objects of the case before.
        ScriptObjects objects;
        EXPECT_EQ(CommandUtil::SerializeCommandBase64(*command, objects), std::optional<std::string>(test.base64)) << test.name;
        EXPECT_EQ(objects, test.objects) << test.name;

        std::unique_ptr<ICommand> decoded = Decode(test.base64, test.objects);
        // Ends the whole test on a null result, because the lines below dereference the command.
        ASSERT_NE(decoded, nullptr) << test.name;
        // Writing the decoded command out again stands in for comparing fields, which ICommand
        // gives no common way to do. A field the reader dropped shows up as a different blob, as
        // long as its value is not the default.
        ScriptObjects again;
        EXPECT_EQ(CommandUtil::SerializeCommandBase64(*decoded, again), std::optional<std::string>(test.base64)) << test.name;
        EXPECT_EQ(again, test.objects) << test.name;
    }
}

// Uses blobs of earlier layouts to hold the readers to their compatibility promise: a single
// stored string becomes a list of one, and a flag that did not exist yet reads as false.
TEST_F(TutorialCommandsTest, OlderPayloadsReadIntoTheCurrentFieldsWithTheNewOnesLeftAtTheirDefaults) {
    // Version 1 of HideUICmd: one string.
    auto hide = Decode("ASQAAAA5RUNGN0YwOS1CRUUzLTRENDEtODRBMC1DMkI4MDE4QjQ5OUEBAAAAAQgAAABzaGlwXzFfMA==");
    // The type is asserted first, so the static_cast below is reached only with an object of the
    // right class.
    ASSERT_NE(dynamic_cast<HideUICmd*>(hide.get()), nullptr);
    EXPECT_EQ(static_cast<HideUICmd&>(*hide).interfaceIds, (std::vector<NullableString>{"ship_1_0"}));

    // Version 1 of BlockButtonCmd: the list alone.
    auto block = Decode("ASQAAAA0MEJEOUMwRi04RTk5LTQwNTktQkMyNy03NkM5QzdFOUQzOUYBAAAAAQAAAAEJAAAAdXBncmFkZV8x");
    ASSERT_NE(dynamic_cast<BlockButtonCmd*>(block.get()), nullptr);
    EXPECT_FALSE(static_cast<BlockButtonCmd&>(*block).ignoreBackButton);
    EXPECT_EQ(static_cast<BlockButtonCmd&>(*block).interfaceIds, (std::vector<NullableString>{"upgrade_1"}));

    // Version 2 of WaitForScreenEventCmd stored without a screen: one empty entry that matches
    // nothing, so the wait never ends by itself.
    auto wait = Decode("ASQAAAA0NEY2RDgwMy00N0ZDLTQ4MDgtQkMwOS1ENjVBNEM0MkQ4RTkCAAAAAAAAAAA=");
    // Kept as a plain pointer because the machine takes over ownership below. It stays usable
    // while the machine keeps the command.
    auto* screenWait = dynamic_cast<WaitForScreenEventCmd*>(wait.get());
    ASSERT_NE(screenWait, nullptr);
    EXPECT_EQ(screenWait->screenList, (std::vector<ScriptObject>{ScriptObject()}));
    // The command list is filled inside a lambda that is called on the spot, since a vector of
    // unique_ptr cannot be built from a braced list. The lambda moves from wait, which is null
    // afterwards.
    StateMachine machine([&] {
        std::vector<std::unique_ptr<ICommand>> commands;
        commands.push_back(std::move(wait));
        return commands;
    }());
    // One push and one pop are sent, so whichever event type the old payload selects has had its
    // chance to end the wait.
    ScreenControllerEvents::Instance().NotifyPush("", "");
    ScreenControllerEvents::Instance().NotifyPop("");
    machine.Update();
    EXPECT_FALSE(machine.IsFinished());
}

// An unknown version is not a decoding failure: the caller still gets a command, and the only
// trace is the log line. A script with one such command can therefore still run through to its
// end.
TEST_F(TutorialCommandsTest, AnUnknownPayloadVersionIsLoggedWithTheClassMessageAndTheCommandDoesNothing) {
    struct Case {
        const char* uuid;
        const char* message;
    };
    // The messages are matched as literal text, so rewording one in a command's reader means
    // changing it here too.
    const Case cases[] = {
        {"40BD9C0F-8E99-4059-BC27-76C9C7E9D39F", "Unknown BlockButton data blob version: 9"},
        {"F6BC9CA7-5DA5-4EA5-B054-4856B64DF156", "Unknown CloseScreens data blob version: 9"},
        {"C541ABB2-FC45-428E-BED4-C5212313EF83", "Unknown DisableTowerScrolling data blob version: 9"},
        {"3E979D3A-028A-44E9-936B-6448B6285839", "Unknown EnableTowerScrolling data blob version: 9"},
        {"9ECF7F09-BEE3-4D41-84A0-C2B8018B499A", "Unknown HideUI data blob version: 9"},
        {"F5C52ABA-DEE0-484F-A966-FA9ED7C1D757", "Unknown HighlightUI data blob version: 9"},
        {"49242D26-185D-4C1E-B389-9DDC10059EA0", "Unknown PopTutorialScreen data blob version: 9"},
        {"C698AB5D-A376-44AE-8CE7-AD589E3DCE39", "Unknown PushShopScreen data blob version: 9"},
        {"AA063434-F700-4DE3-B956-78FD1268CA85", "Unknown PushTutorialScreen data blob version: 9"},
        {"24A53E13-8A6F-49B0-8125-5245303B30B2", "Unknown SetShopScrolling data blob version: 9"},
        {"29D928F4-D25E-4BE0-B91E-480367FA69B9", "Unknown ShowUI data blob version: 9"},
        {"B8FE6EA8-37A0-4FA6-AB75-F3278DB55813", "Unknown SymbolMatchSetTutorial data blob version: 9"},
        {"55B414C7-CACF-4A4B-A987-8E666EF04644", "Unknown TrackEvent data blob version: 9"},
        {"14C904A7-88EC-494A-B912-C9AE8D9C309F", "Unknown TrackTutorialEndEvent data blob version: 9"},
        {"F5287520-9202-4F3A-AE53-D188DF54A191", "Unknown UnblockButton data blob version: 9"},
        {"95A1F3CB-D5BB-409E-9E64-78FB5C84E6DF", "Unknown UnhighlightUI data blob version: 9"},
        {"A7122A06-AA5F-474B-AAF5-43E4FEE01064", "Unknown WaitForButton data blob version: 9"},
        {"44F6D803-47FC-4808-BC09-D65A4C42D8E9", "Unknown WaitForScreenEvent data blob version: 9"},
        {"77C62B78-A29D-4018-90EF-9336FFE0E1E7", "Unknown WaitForShipState data blob version: 9"},
    };
    for (const Case& test : cases) {
        // A new log for each class, so that a message from an earlier pass cannot satisfy this
        // one.
        RecordingLog log;
        EXPECT_NE(Decode(BlobWithVersion(test.uuid, 9)), nullptr) << test.message;
        EXPECT_TRUE(log.Contains(test.message)) << test.message;
    }
    // These two read any version silently.
    for (const char* uuid : {"C6185B8F-4EA1-4F57-A3AB-5C3B74869F8C", "5AAED8B0-1896-4A7A-9315-83A7DB72C291"}) {
        RecordingLog log;
        EXPECT_NE(Decode(BlobWithVersion(uuid, 9)), nullptr);
        // Searches for the leading word alone, which all the messages in the table above begin
        // with.
        EXPECT_FALSE(log.Contains("Unknown")) << uuid;
    }

    // A HideUICmd of version 9 hides nothing.
    RecordingElement ship("ship_1_0");
    std::vector<std::unique_ptr<ICommand>> commands;
    commands.push_back(Decode(BlobWithVersion("9ECF7F09-BEE3-4D41-84A0-C2B8018B499A", 9)));
    StateMachine machine(std::move(commands));
    machine.Update();
    // One update is enough, because a hide command with no ids has nothing to wait for.
    EXPECT_TRUE(machine.IsFinished());
    EXPECT_TRUE(ship.calls.empty());
    // A null record shows more than an untouched widget would: the manager has not even noted a
    // state for this id to apply to an element registered later.
    EXPECT_EQ(TutorialUIManager::Instance().RecordedState("ship_1_0"), nullptr);
}

// Plays a typical guided step of three commands: block, wait for the tap, unblock. The first half
// shows what gets through while the block stands, the second that the tap lifts it for both the
// buttons and the back key.
TEST_F(TutorialCommandsTest, ABlockedStepLetsOnlyItsButtonActAndTheBackKeySkipsScreensUntilItIsTapped) {
    WidgetScene scene;
    auto makeButton = [&](const char* id) {
        engine::Object* object = scene.MakeTappable(id, {0, 0, 10, 10});
        // The component is added while its object is inactive, so that idPrefix is set before the
        // button becomes active. Added to an active object, it would be live for a moment without
        // its id.
        object->SetActive(false);
        auto* button = object->AddComponent<StatefulButton>();
        button->idPrefix = id;
        object->SetActive(true);
        return button;
    };
    // The result is dropped on purpose; the call sees to it that the manager exists before the
    // first button becomes active.
    TutorialUIManager::Instance();
    StatefulButton* upgrade = makeButton("upgrade_1");
    StatefulButton* shop = makeButton("hud_shop");

    Strings backKey;
    // Notes which of the two kinds of back handler was reached. The stack holds bindings to this
    // local object, so they have to be removed before the test returns.
    struct BackProbe {
        Strings* log;
        void Screen() { log->push_back("screen"); }
        void Context() { log->push_back("context"); }
    } probe{&backKey};
    BackButtonStack& back = BackButtonStack::Instance();
    back.AddCallback(engine::Action::Bind(&probe, &BackProbe::Screen));
    back.SetContextCallback(engine::Action::Bind(&probe, &BackProbe::Context));

    auto block = std::make_unique<BlockButtonCmd>();
    block->ignoreBackButton = true;
    block->interfaceIds = {"upgrade_1"};
    auto wait = std::make_unique<WaitForButtonCmd>();
    wait->interfaceId = "upgrade_1";
    std::vector<std::unique_ptr<ICommand>> commands;
    commands.push_back(std::move(block));
    commands.push_back(std::move(wait));
    commands.push_back(std::make_unique<UnblockButtonCmd>());
    StateMachine machine(std::move(commands));
    // A single update runs the block command and goes on into the wait, where the script stops;
    // the unblock command has not run yet.
    machine.Update();

    shop->InjectClick();
    // With screens ignored, the back key passes over the screen callback and reaches only the
    // context one.
    back.Notify();
    machine.Update();
    EXPECT_FALSE(machine.IsFinished());
    EXPECT_TRUE(scene.reportedClicks.empty()) << "a blocked button reports nothing";
    EXPECT_EQ(backKey, (Strings{"context"}));

    upgrade->InjectClick();
    // Both taps arrive before the next update and both are reported, so the wait has to take the
    // second one without skipping a further command.
    upgrade->InjectClick();  // a double tap ends the wait once
    // The tap alone does not move the script on. This update leaves the wait and runs the unblock,
    // so the clicks below find both buttons and the screen callback working again.
    machine.Update();
    EXPECT_TRUE(machine.IsFinished());
    shop->InjectClick();
    back.Notify();
    EXPECT_EQ(scene.reportedClicks, (Strings{"upgrade_1", "upgrade_1", "hud_shop"}));
    // The second press adds "screen" and no further "context": once screens count again, the
    // screen callback takes the key and the context callback is not called.
    EXPECT_EQ(backKey, (Strings{"context", "screen"}));

    // Binding the same object and method again yields an action equal to the one added, which is
    // how the stack finds the entry to remove.
    back.RemoveCallback(engine::Action::Bind(&probe, &BackProbe::Screen));
    back.RemoveContextCallback(engine::Action::Bind(&probe, &BackProbe::Context));
}

// Covers a script that is destroyed before its wait is met, once for the button wait and once for
// the screen event wait. Each wait has to take its listener down on destruction, not only on
// completion.
TEST_F(TutorialCommandsTest, AScriptDroppedMidWaitLeavesNoListenerForTheNextClickOrScreenEvent) {
    for (int which = 0; which < 2; ++which) {
        {
            std::vector<std::unique_ptr<ICommand>> commands;
            if (which == 0) {
                auto wait = std::make_unique<WaitForButtonCmd>();
                wait->interfaceId = "upgrade_1";
                commands.push_back(std::move(wait));
            } else {
                auto wait = std::make_unique<WaitForScreenEventCmd>();
                wait->screenList = {ScriptObject("LeaveGameScreen")};
                commands.push_back(std::move(wait));
            }
            StateMachine machine(std::move(commands));
            machine.Update();
            // The case means something only if the machine is still waiting when the scope ends; a
            // finished wait would have no listener left to forget.
            ASSERT_FALSE(machine.IsFinished());
        }
        // Under the address sanitizer a listener left behind would be a use after free here.
        UIManager::Instance().NotifyButtonClicked("upgrade_1");
        // Push and pop are both sent, so the event type the command starts with does not matter
        // here.
        ScreenControllerEvents::Instance().NotifyPush("LeaveGameScreen", "LeaveGameScreen");
        ScreenControllerEvents::Instance().NotifyPop("LeaveGameScreen");
    }
}

// No WidgetScene is made here, so the commands find no screen layer, tower or minigame. Each of
// the first ten has to pass without a crash and without holding the script up; only the ship wait
// may stop it.
TEST_F(TutorialCommandsTest, CommandsWithoutTheirLayerOrSceneDoNothingAndFinish) {
    std::vector<std::unique_ptr<ICommand>> commands;
    commands.push_back(std::make_unique<CloseScreensCmd>());
    commands.push_back(std::make_unique<PopTutorialScreenCmd>());
    auto push = std::make_unique<PushTutorialScreenCmd>();
    push->screen = ScriptObject("TutorialHint");
    commands.push_back(std::move(push));
    auto shop = std::make_unique<PushShopScreenCmd>();
    shop->screen = ScriptObject("PremiumShopScreen");
    commands.push_back(std::move(shop));
    commands.push_back(std::make_unique<DisableTowerScrolingCmd>());
    commands.push_back(std::make_unique<EnableTowerScrolingCmd>());
    commands.push_back(std::make_unique<SetShopScrollingCmd>());
    commands.push_back(std::make_unique<SymbolMatchSetTutorialCmd>());
    commands.push_back(std::make_unique<ResumeMinigameCmd>());
    commands.push_back(std::make_unique<TrackTutorialEndEventCmd>());
    auto ship = std::make_unique<WaitForShipStateCmd>();
    ship->interfaceId = "ship_1_0";
    commands.push_back(std::move(ship));
    StateMachine machine(std::move(commands));
    machine.Update();
    // The index counts from zero: ten commands stand before the ship wait, at 0 to 9, so 10 is the
    // wait itself.
    EXPECT_EQ(machine.CommandIndex(), 10) << "every command up to the ship wait finished in one frame";
    EXPECT_FALSE(machine.IsFinished()) << "without a tower no ship message can come";
}

// A ship that reached the state before the script got to the wait sends no further message, so the
// wait must look at the present state when it is entered. Both the id and the state have to agree.
TEST_F(TutorialCommandsTest, AShipWaitIsMetOnEntryOnlyByThatShipAlreadyInThatState) {
    using State = FlyingShipUI::State;
    WidgetScene scene;
    auto* ship = scene.engine.GetWorld().CreateObject("Ship")->AddComponent<FlyingShipUI>();
    ship->SetInterfaceId("ship_1_0");
    ship->switchState(State::Hover);
    // Guards the setup: had the switch to Hover not taken effect, the two unfinished cases below
    // would pass without showing anything.
    ASSERT_EQ(ship->ShipState(), State::Hover);

    const struct {
        const char* id;
        State state;
        bool finished;
    } cases[] = {
        {"ship_1_0", State::Hover, true},
        {"ship_1_0", State::FlyOut, false},
        {"ship_1_1", State::Hover, false},
    };
    for (const auto& test : cases) {
        auto wait = std::make_unique<WaitForShipStateCmd>();
        wait->interfaceId = test.id;
        wait->state = static_cast<std::int32_t>(test.state);
        std::vector<std::unique_ptr<ICommand>> commands;
        commands.push_back(std::move(wait));
        // A command after the wait, so a finished machine shows that the script also moved on from
        // the wait within the same update.
        commands.push_back(std::make_unique<TrackTutorialEndEventCmd>());
        StateMachine machine(std::move(commands));
        machine.Update();
        // The ship does not change state inside the loop, so only the check on entry can finish a
        // case: ship_1_0 in Hover does, while another state or another ship keeps waiting.
        EXPECT_EQ(machine.IsFinished(), test.finished) << test.id << " " << FlyingShipUI::StateName(test.state);
    }
}

}  // namespace
