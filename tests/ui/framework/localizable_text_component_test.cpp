/*
 * Puts LocalizableText components on label objects in a widget scene and compares what the labels
 * show after activation, after SetText and after a language change. The fixture starts a run in
 * German, MakeLabel builds each object, and the tests then switch the language through the
 * process-wide LanguageManager. Expectations read the labels themselves, found by creation order,
 * while the returned components serve to pass values in.
 */
#include "ui/framework/localizable_text.h"

#include <gtest/gtest.h>

#include "engine/ui/rich_text_label.h"
#include "engine/ui/text.h"
#include "localization_fixture.h"
#include "widget_fixture.h"

namespace {

using L = SupportedLanguages;

LocalizableTextProperty Texts(std::vector<std::string> texts) {
    LocalizableTextProperty property;
    property.Texts = std::move(texts);
    return property;
}

class LocalizableTextComponentTest : public ::testing::Test {
protected:
    LocalizableTextComponentTest() { languages.StartRun(AllLanguages()).SetLanguage(L::DE); }

    // A label object with a plain text or a rich-text label, and the component set up on it as a
    // template would.
    template <class Label>
    LocalizableText* MakeLabel(const char* name, LocalizableTextProperty text) {
        // The object stays inactive until both components are on it and Text is filled, so
        // activation already finds the text. The tests rely on this: they expect the German text
        // straight after this call, without calling SetText.
        engine::Object* object = scene.MakeBox(name, nullptr, {0, 0, 200, 40});
        object->SetActive(false);
        labels.push_back(object->AddComponent<Label>());
        auto* component = object->AddComponent<LocalizableText>();
        component->Text = std::move(text);
        object->SetActive(true);
        return component;
    }

    // Members are destroyed in reverse order, so the scene and its components go while the
    // language manager is still installed; the scope clears it last.
    LocalizationScope languages;
    WidgetScene scene;
    // Not owned: the scene's objects hold the labels. The index is the order of the MakeLabel
    // calls, so labels[2] below is the hint.
    std::vector<engine::Text*> labels;
};

TEST_F(LocalizableTextComponentTest, ALabelShowsItsTextInTheCurrentLanguageAndAgainWithItsValuesAfterALanguageChange) {
    LocalizableText* level = MakeLabel<engine::Text>("Level", Texts({"Level ##1## of ##2##", "Stufe ##1## von ##2##", "Niveau ##1## sur ##2##"}));
    LocalizableText* title = MakeLabel<engine::RichTextLabel>("Title", Texts({"<b>Hangar</b>", "<b>Hangar</b>", "<b>Hangar</b>"}));
    LocalizableText* hint = MakeLabel<engine::Text>("Hint", Texts({"Tap ##1## to ##2##", "", "Touchez ##1## pour ##2##"}));
    EXPECT_EQ(labels[0]->text, "Stufe ##1## von ##2##") << "shown in German from its creation";
    EXPECT_EQ(labels[1]->text, "<b>Hangar</b>");

    level->SetText(12, 7);
    hint->SetText(std::string("OK"));
    EXPECT_EQ(labels[0]->text, "Stufe 12 von 7");
    EXPECT_EQ(labels[2]->text, "Tap OK to ##2##") << "no German text: English, with the unfilled placeholder as written";

    ASSERT_TRUE(LanguageManager::Instance().SetLanguage(L::FR));
    EXPECT_EQ(labels[0]->text, "Niveau 12 sur 7");
    EXPECT_EQ(labels[1]->text, "<b>Hangar</b>");
    EXPECT_EQ(labels[2]->text, "Touchez OK pour ##2##");
    EXPECT_EQ(level->Arguments().cachedData(), LocalizableText::CachedDataType::string2);
    EXPECT_EQ(title->Arguments().cachedData(), LocalizableText::CachedDataType::none);

    // The level has three texts, so the Japanese index lies past their end and index 0 is shown,
    // still with 12 and 7.
    ASSERT_TRUE(LanguageManager::Instance().SetLanguage(L::JA));
    EXPECT_EQ(labels[0]->text, "Level 12 of 7") << "no Japanese text: English";
}

TEST_F(LocalizableTextComponentTest, ASharedTextAssetWinsOverTheOwnText) {
    auto shared = std::make_shared<LocalizableTextPropertyAsset>();
    shared->text = Texts({"VIP floor", "VIP-Etage"});
    engine::Object* object = scene.MakeBox("Floor", nullptr, {0, 0, 200, 40});
    object->SetActive(false);
    auto* label = object->AddComponent<engine::Text>();
    auto* component = object->AddComponent<LocalizableText>();
    component->Text = Texts({"own", "eigen"});
    component->textAssetRef = shared;
    object->SetActive(true);
    EXPECT_EQ(label->text, "VIP-Etage");
}

TEST_F(LocalizableTextComponentTest, ADestroyedLabelNoLongerListensToLanguageChanges) {
    // The count is compared with this starting value, so listeners from elsewhere don't matter.
    const std::size_t before = LanguageManager::Instance().LanguageChanged.Count();
    LocalizableText* level = MakeLabel<engine::Text>("Level", Texts({"Level ##1##", "Stufe ##1##"}));
    level->SetText(3);
    EXPECT_EQ(labels[0]->text, "Stufe 3");
    EXPECT_EQ(LanguageManager::Instance().LanguageChanged.Count(), before + 1);

    scene.engine.GetWorld().Destroy(&level->GetObject());
    // The count is read after a step, so unsubscribing need not happen inside Destroy itself.
    scene.Step();
    EXPECT_EQ(LanguageManager::Instance().LanguageChanged.Count(), before);
    EXPECT_TRUE(LanguageManager::Instance().SetLanguage(L::EN));
}

}  // namespace
