// The shipped tutorial data: every tutorial loads, passes its script check, records its own id
// and tests that record in its start conditions, and names only assets and templates that exist.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_folder.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "game/conditions/game_conditions.h"
#include "game/conditions/tutorial_id_condition.h"
#include "script/comparators.h"
#include "script/condition_util.h"
#include "tutorial/register_tutorial_commands.h"
#include "tutorial/tutorial_config.h"
#include "tutorial/tutorial_record_commands.h"
#include "tutorial/tutorial_scene.h"
#include "tutorial/tutorial_screen.h"
#include "tutorial/tutorial_screen_commands.h"
#include "tutorial/tutorial_text_config.h"
#include "tutorial/tutorial_wait_commands.h"
#include "ui/tower/idle_reward_screen.h"
#include "ui/tower/tower_templates.h"

namespace {

// Keeps its own copies of the messages, as a string_view may not outlive the call, so that the
// first one can be shown when a check fails.
struct CollectingLogger final : ISanityCheckLogger {
    void Log(std::string_view message, const void*) override { messages.emplace_back(message); }
    std::vector<std::string> messages;
};

bool TemplateIsScreen(engine::TemplateRegistry& templates, const std::string& name) {
    // Asks Has first, so an unknown name gives false instead of a lookup of a template that is not
    // there. A template counts as a screen only if it carries an IScreen component.
    engine::Object* asset = templates.Has(name) ? templates.Asset(name) : nullptr;
    return asset != nullptr && asset->GetComponent<IScreen>() != nullptr;
}

TEST(TutorialData, EveryShippedTutorialLoadsRecordsItsOwnIdAndNamesOnlyWhatExists) {
    RegisterGameConditions();
    RegisterTutorialCommands();
    engine::Engine engine;
    // TemplateIsScreen looks only in this engine's registry, so a screen named by a tutorial must
    // be registered here, or the test reports it as missing.
    TutorialScreen::Register(engine.Templates());
    IdleRewardScreen::Register(engine.Templates());
    RegisterTowerTemplates(engine.Templates());

    // A set, so a tutorial named by both lists counts once in the comparison of totals at the end.
    std::set<std::string> listed;
    for (const char* listId : {TowerTutorialsList, MinigameTutorialsList}) {
        const auto list = engine::Assets().Load<TutorialConfigList>(listId);
        ASSERT_TRUE(list) << list.error;
        for (const auto& tutorial : list.asset->tutorials) {
            EXPECT_TRUE(tutorial) << listId << " names " << tutorial.id;
            listed.insert(tutorial.id);
        }
    }
    std::set<std::string> ids;
    int checked = 0;
    for (const auto& file : std::filesystem::directory_iterator(engine::Assets().Folder() / "tutorials")) {
        if (file.path().extension() != ".json") continue;
        const std::string asset = file.path().stem().string();
        // The two lists lie in the same folder as the tutorials but are of another type, so they
        // must not be loaded as a TutorialConfig.
        if (asset == TowerTutorialsList || asset == MinigameTutorialsList) continue;
        SCOPED_TRACE(asset);
        ++checked;
        const auto loaded = engine::Assets().Load<TutorialConfig>(asset);
        ASSERT_TRUE(loaded) << loaded.error;
        const TutorialConfig& config = *loaded.asset;
        // The second part of the insert result is false when the id was already there, which is
        // how two files sharing an id are caught.
        EXPECT_TRUE(ids.insert(config.Id()).second) << "ids are distinct";
        EXPECT_TRUE(listed.contains(asset)) << "every tutorial is listed in a scene";
        CollectingLogger logger;
        // The message list is tested for emptiness first, because calling front on an empty vector
        // is undefined.
        EXPECT_TRUE(config.DoSanityCheck(logger)) << (logger.messages.empty() ? "" : logger.messages.front());

        bool testsOwnRecord = false;
        for (const GenericCondition& stored : config.conditions.conditions) {
            auto condition = ConditionUtil::DeserializeConditionBase64(stored.data, stored.dataObjects);
            ASSERT_NE(condition, nullptr);
            if (auto* record = dynamic_cast<TutorialIdCondition*>(condition.get())) {
                // Applies to conditions on other tutorials too: a prerequisite has to name a
                // tutorial that loads. Only a test of this tutorial's own id for false sets the
                // flag below.
                EXPECT_TRUE(engine::Assets().Load<TutorialConfig>(record->tutorial.Id())) << record->tutorial.Id();
                if (record->tutorial.Id() == asset && record->comp == static_cast<std::int32_t>(BooleanComparator::isFalse)) {
                    testsOwnRecord = true;
                }
            }
        }
        EXPECT_TRUE(testsOwnRecord) << "starts only while not yet done";

        bool recordsItself = false;
        for (const std::unique_ptr<ICommand>& command : config.Commands()) {
            ASSERT_NE(command, nullptr) << "every command decodes";
            // The |= keeps an earlier hit, so a script that records its own id and later another
            // one still passes.
            if (auto* record = dynamic_cast<SetTutorialIdCmd*>(command.get())) recordsItself |= record->tutorial.Id() == asset;
            if (auto* push = dynamic_cast<PushTutorialScreenCmd*>(command.get())) {
                EXPECT_TRUE(TemplateIsScreen(engine.Templates(), push->screen.Id())) << push->screen.Id();
                const auto text = engine::Assets().Load<TutorialTextConfig>(push->text.Id());
                ASSERT_TRUE(text) << text.error;
                // Goes through the language values from 0 up to the count, so a language added to
                // the enum needs a text in each tutorial that is shown.
                for (int language = 0; language < SupportedLanguagesCount; ++language) {
                    EXPECT_FALSE(text.asset->text.GetText(static_cast<SupportedLanguages>(language)).empty())
                        << push->text.Id() << " in language " << language;
                }
            }
            if (auto* wait = dynamic_cast<WaitForScreenEventCmd*>(command.get())) {
                for (const ScriptObject& screen : wait->screenList) {
                    EXPECT_TRUE(TemplateIsScreen(engine.Templates(), screen.Id())) << screen.Id();
                }
            }
        }
        EXPECT_TRUE(recordsItself);
    }
    // Each file was already found in the lists, so equal totals also prove the reverse, that no
    // listed tutorial lacks a file. Six listed and five files would fail here.
    EXPECT_EQ(checked, static_cast<int>(listed.size()));
}

}  // namespace
