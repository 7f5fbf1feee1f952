// The developer cheat tools: numbers typed for a cheat, the save wipe that stays inside the data
// folder, what a build without cheats leaves of them, and (in a build with cheats) the menu
// opened by the C key and by four fingers.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/object_handle.h"
#include "engine/core/world.h"
#include "engine/render/device_language.h"
#include "engine/render/display_settings.h"
#include "engine/system/application.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event_system.h"
#include "services/cheats/cheat_controller.h"
#include "services/cheats/cheat_manager.h"
#include "services/cheats/cheat_screens.h"
#include "services/cheats/cheat_setup.h"
#include "services/cheats/cheats_build.h"
#include "services/cheats/debug_screen_controller.h"
#include "support/scratch_folder.h"
#include "ui/framework/language_manager.h"
#include "ui/framework/ui_manager.h"

namespace {

// Runs each text through a decimal and a hexadecimal action. "12" gives 12 to one and 0x12 = 18 to
// the other; "12a" must not be cut down to 12 for the decimal one but is 0x12A = 298 as
// hexadecimal. The row of twenty nines is too large for 64 bits either way and reaches neither.
TEST(CheatCategory, ANumberActionRunsOnlyForTextThatIsWhollyItsNumber) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> decimal;   // what the decimal action got; none: not called
        std::optional<std::uint64_t> hex;      // what the hexadecimal action got
    };
    const Case cases[] = {
        {"12", 12, 0x12},
        {"-3", -3, std::nullopt},
        {"0x1F", std::nullopt, 0x1F},
        {"ff", std::nullopt, 0xFF},
        {"", std::nullopt, std::nullopt},
        {"0x", std::nullopt, std::nullopt},
        {"12a", std::nullopt, 0x12A},
        {"1.5", std::nullopt, std::nullopt},
        {" 3", std::nullopt, std::nullopt},
        {"+3", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The quotes make the empty text and the leading blank visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // Declared anew for each row, so a value from an earlier row cannot pass for a call in
        // this one.
        std::optional<std::int64_t> decimal;
        std::optional<std::uint64_t> hex;
        CheatCategory root("ROOT");
        CheatCategory& decimalEntry = root.AddCategory("decimal").WithFn(CheatCategory::ParamFn([&](std::int64_t n) {
            decimal = n;
            return std::string("ok");
        }));
        CheatCategory& hexEntry = root.AddCategory("hex").WithFn(CheatCategory::HexParamFn([&](CheatCategory::HexNumber n) {
            hex = n.value;
            return std::string("ok");
        }));
        // The call returns a result only when the action ran, so result and captured value must
        // agree on whether it was called.
        EXPECT_EQ(decimalEntry.CallWithNumber(c.text).has_value(), c.decimal.has_value());
        EXPECT_EQ(hexEntry.CallWithNumber(c.text).has_value(), c.hex.has_value());
        EXPECT_EQ(decimal, c.decimal);
        EXPECT_EQ(hex, c.hex);
    }
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// step. The parent folder has to exist already.
void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(CheatSetupDeathTest, ResetSavegameEmptiesTheDataFolderButNothingALinkInsideItPointsAt) {
    // Forked where it stands, so the child wipes this very folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    ScratchFolder scratch;
    const std::filesystem::path data = scratch.Path() / "data";
    const std::filesystem::path outside = scratch.Path() / "elsewhere";
    std::filesystem::create_directories(data / "cache" / "deep");
    std::filesystem::create_directories(outside / "photos");
    WriteText(data / "v2_LIVEa.db", "save");
    WriteText(data / "cache" / "deep" / "blob", "cache");
    WriteText(outside / "photos" / "holiday.jpg", "photo");
    WriteText(outside / "notes.txt", "notes");
    // Three links lead out of the data folder: one to a folder, one deeper down to the whole
    // outside folder, and one to a single file. A wipe that followed any of them would delete
    // something checked at the end.
    std::filesystem::create_directory_symlink(outside / "photos", data / "photos");
    std::filesystem::create_directory_symlink(outside, data / "cache" / "up");
    std::filesystem::create_symlink(outside / "notes.txt", data / "notes.txt");

    // Set before the fork, so the child process inherits the application whose data folder it is
    // to empty.
    engine::SetApp(std::make_shared<engine::RecordingApplication>(data));
    // The wipe ends the process, so it runs in a child. Memory changes there are lost, but the
    // deletions on disk are what the parent checks next.
    EXPECT_EXIT(CheatSetup::resetSavegame(), ::testing::ExitedWithCode(0), "");
    engine::SetApp(nullptr);

    EXPECT_TRUE(std::filesystem::is_directory(data));
    std::string left;
    // The iterator lists links to folders without entering them, so a link left behind would
    // appear by its name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) left += entry.path().filename().string() + " ";
    EXPECT_EQ(left, "") << "the save, its sub-folders and the links are gone";
    EXPECT_TRUE(std::filesystem::exists(outside / "photos" / "holiday.jpg"));
    EXPECT_TRUE(std::filesystem::exists(outside / "notes.txt"));
}

TEST(CheatTools, ABuildWithoutCheatsRegistersNoneAndItsControllersRemoveThemselves) {
    if constexpr (CheatsBuiltIn) GTEST_SKIP() << "this build has cheats";
    // The manager is shared by all tests, so entries registered by an earlier one have to go
    // before the count means anything.
    CheatManager::Instance().Reset();
    CheatSetup::Setup();
    EXPECT_EQ(CheatManager::Instance().Root().ChildCount(), 0u);

    engine::Engine engine;
    engine::FrameStepper stepper(engine, 1.0 / 60.0);
    EXPECT_EQ(CheatController::Create(engine.GetWorld()), nullptr);
    engine::Object* cheats = engine.GetWorld().CreateObject("Cheats");
    // Added by hand, past Create, to show that the component itself takes its object away in such
    // a build.
    cheats->AddComponent<CheatController>();
    engine::Object* debug = engine.GetWorld().CreateObject("Debug");
    debug->AddComponent<DebugScreenController>();
    // Handles answer null once their object is destroyed, whereas the raw pointers could not be
    // asked after the step.
    const engine::ObjectHandle cheatsObject(cheats), debugObject(debug);
    stepper.Step(1);
    EXPECT_EQ(cheatsObject.Get(), nullptr);
    EXPECT_EQ(debugObject.Get(), nullptr);
    EXPECT_EQ(CheatController::Instance(), nullptr);
    EXPECT_EQ(DebugScreenController::Instance(), nullptr);
}

// A build with cheats: the cheat layer on an engine that takes taps, in English.
class CheatMenu {
public:
    // The language and an empty cheat manager are in place before the layer is created, so the
    // menu shows English texts and only the entries that Setup registers.
    CheatMenu() {
        engine::SetDeviceLanguageOverride(engine::SystemLanguageFromLocale("en"));
        LanguageManager::SetInstance(std::make_shared<LanguageManager>(LanguageConfig{{SupportedLanguages::EN}}));
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        CheatManager::Instance().Reset();
        CheatSetup::Setup();
        controller = CheatController::Create(engine.GetWorld());
        stepper.Step();
    }
    ~CheatMenu() {
        // Shut down first, while the cheats and the language manager that the screens use still
        // exist.
        engine.Shutdown();
        CheatManager::Instance().Reset();
        LanguageManager::SetInstance(nullptr);
        engine::SetDeviceLanguageOverride(std::nullopt);
    }

    // Needs a controller, which is why the test asserts that it is not null before its first use.
    std::size_t Shown() const { return controller->screenController.Get()->ScreenCount(); }
    // Down and up each get a frame of their own, so pressing the same key again counts as a new
    // press.
    void Press(engine::Key key) {
        engine.GetInput().FeedKeyDown(key);
        stepper.Step();
        engine.GetInput().FeedKeyUp(key);
        stepper.Step();
    }
    // Taps the first active element with the interface id; false when there is none.
    bool Tap(const std::string& id) {
        for (IHighlightableUI* element : UIManager::Instance().GetUIObjects(id)) {
            auto* component = dynamic_cast<engine::Component*>(element);
            // Several elements can share an id, and those on hidden screens are passed over.
            if (component == nullptr || !component->GetObject().ActiveInHierarchy()) continue;
            const engine::Rect box = engine::RectTransform::Ensure(component->GetObject()).WorldRect();
            // Aims at the centre: a box at x 100 that is 40 wide is tapped at x 120.
            const engine::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
            engine.GetInput().FeedPointerDown(at);
            stepper.Step();
            engine.GetInput().FeedPointerUp(at);
            stepper.Step();
            return true;
        }
        return false;
    }
    // The message of the open result screen, or an empty string when there is none. A closed
    // screen can still be among the children, so destroyed ones are skipped.
    std::string ResultText() const {
        for (engine::Object* child : controller->screenController.Get()->GetObject().Children()) {
            if (auto* result = child->GetComponent<CheatResultScreen>(); result && !child->IsDestroyed()) {
                return child->FindChild("Panel")->FindChild("Message")->GetComponent<LocalizableText>()->Shown();
            }
        }
        return {};
    }

    // Declared ahead of the stepper and the event system, which are built from it and must be
    // destroyed before it.
    engine::Engine engine;
    engine::FrameStepper stepper{engine, 1.0 / 60.0};
    engine::UiEventSystem events{engine};
    CheatController* controller = nullptr;
};

TEST(CheatTools, TheCKeyOrFourFingersOpenTheMenuWhoseNumberCheatCallsNothingForANonNumber) {
    if constexpr (!CheatsBuiltIn) GTEST_SKIP() << "this build has no cheats";
    CheatMenu menu;
    ASSERT_NE(menu.controller, nullptr);
    EXPECT_EQ(menu.Shown(), 0u);
    menu.Press(engine::Key::C);
    EXPECT_EQ(menu.Shown(), 1u);
    menu.Press(engine::Key::C);
    EXPECT_EQ(menu.Shown(), 1u) << "opens only over an empty layer";
    menu.Press(engine::Key::Escape);
    EXPECT_EQ(menu.Shown(), 0u) << "back at the top closes the menu";

    // One finger fewer and one more than four: the gesture asks for exactly that number.
    for (int fingers : {3, 5}) {
        menu.engine.GetInput().FeedTouchCount(fingers);
        menu.stepper.Step(2);
        EXPECT_EQ(menu.Shown(), 0u) << fingers << " fingers";
    }
    menu.engine.GetInput().FeedTouchCount(4);
    menu.stepper.Step(2);
    EXPECT_EQ(menu.Shown(), 1u) << "four fingers";
    // Lifts the fingers before the taps begin, so the gesture is not still held during them.
    menu.engine.GetInput().FeedTouchCount(0);
    menu.stepper.Step(1);

    // Tower > Switch tower, typed "1-": no number, so no switch is tried.
    const CheatCategory& root = CheatManager::Instance().Root();
    // Looks the entry up by name, because its index, which is part of the interface id, depends on
    // the order of registration. Past the last entry GetEntry gives null, which ends the search
    // and fails the assertion below.
    std::size_t towerIndex = 0;
    while (root.GetEntry(towerIndex) && root.GetEntry(towerIndex)->Name() != "Tower") ++towerIndex;
    ASSERT_NE(root.GetEntry(towerIndex), nullptr);
    ASSERT_TRUE(menu.Tap("cheat_entry_" + std::to_string(towerIndex)));
    ASSERT_TRUE(menu.Tap("cheat_entry_0"));
    EXPECT_EQ(menu.Shown(), 2u) << "the keypad is up";
    ASSERT_TRUE(menu.Tap("cheat_key_1"));
    ASSERT_TRUE(menu.Tap("cheat_key_minus"));
    ASSERT_TRUE(menu.Tap("cheat_ok"));
    EXPECT_EQ(menu.ResultText(), "Not a number: \"1-\"");

    // Typed "1": a number, but no tower scene is loaded to switch in.
    ASSERT_TRUE(menu.Tap("cheat_result_close"));
    // The menu is still inside Tower after the result closes, so entry 0 is the tower switch
    // again.
    ASSERT_TRUE(menu.Tap("cheat_entry_0"));
    ASSERT_TRUE(menu.Tap("cheat_key_1"));
    ASSERT_TRUE(menu.Tap("cheat_ok"));
    // A different message from the one for "1-", which shows that this time the text was taken as
    // a number and the action was called.
    EXPECT_EQ(menu.ResultText(), "Failed to switch.");
}

}  // namespace
