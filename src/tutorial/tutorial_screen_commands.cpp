/*
 * Turns script steps into pushes and pops on two screen layers: the tutorial layer for text
 * screens and the menu layer for the shop. Deserialize fills a command's fields from its payload,
 * and Update acts on them. Both push commands resolve their screen reference to a template through
 * ScreenTemplateOf and push that template together with a config holding the text or the shop
 * section. Payloads start with a version number, and their fields must be read in the order they
 * were written.
 */
#include "tutorial/tutorial_screen_commands.h"

#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "game/tower/premium_shop_scrolling.h"
#include "game/tower/tower_screen_configs.h"
#include "tutorial/tutorial_screen.h"
#include "tutorial/tutorial_text_config.h"
#include "ui/framework/screen_controller.h"

namespace {

// The screen template a stored reference names, built in the controller's engine; null for
// the null reference or a name no template carries.
IScreen* ScreenTemplateOf(const ScreenController& controller, const ScriptObject& reference) {
    if (!reference) return nullptr;
    engine::TemplateRegistry& templates = controller.GetObject().GetWorld().GetEngine().Templates();
    // Has is asked first, so a name without a template ends as null here and never reaches Asset.
    // Both push commands take null as nothing to push.
    engine::Object* asset = templates.Has(reference.Id()) ? templates.Asset(reference.Id()) : nullptr;
    return asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
}

}  // namespace

// ---- PushTutorialScreenCmd

ScriptClassDefinition PushTutorialScreenCmd::Definition() {
    // The 2 equals the version Serialize writes, and the fields stand in the order they are
    // written; a change to the payload has to touch all three places.
    return {"AA063434-F700-4DE3-B956-78FD1268CA85", "Tutorial/Push Screen", "PushTutorialScreenCmd", 2,
            {{"screen", ScriptFieldType::ObjectReference}, {"text", ScriptFieldType::ObjectReference}}};
}

void PushTutorialScreenCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{2});
    stream.Write(screen);
    stream.Write(text);
}

void PushTutorialScreenCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 2) {
        screen = stream.ReadObject();
        text = stream.ReadObject();
    } else if (version == 1) {
        // The older payload holds no text, so that field keeps its default and Update falls back
        // to the template's own text.
        screen = stream.ReadObject();
    } else {
        LogUnknownVersion("Unknown PushTutorialScreen data blob version: ", version);
    }
}

void PushTutorialScreenCmd::Update(StateMachineContext&) {
    ScreenController* layer = ScreenController::TutorialInstance();
    if (layer == nullptr) return;
    IScreen* screenTemplate = ScreenTemplateOf(*layer, screen);
    if (screenTemplate == nullptr) return;
    auto config = std::make_shared<TutorialScreen::Config>();
    std::shared_ptr<const TutorialTextConfig> textConfig;
    // textConfig stays null without a text reference or when the load yields no asset; both cases
    // go on to the template's text.
    if (text) textConfig = engine::Assets().Load<TutorialTextConfig>(text.Id()).asset;
    if (textConfig != nullptr) {
        // The text is resolved at the push, so the config carries a finished string in the
        // language current at that moment.
        config->Text = textConfig->LocalizedText();
    } else if (const auto* tutorialTemplate = dynamic_cast<const TutorialScreen*>(screenTemplate)) {
        // Without a text of its own the screen still says something and still reports its taps.
        config->Text = tutorialTemplate->templateText.LocalizedText();
    }
    layer->PushScreen(screenTemplate, std::move(config));
}

// ---- PopTutorialScreenCmd

ScriptClassDefinition PopTutorialScreenCmd::Definition() {
    return {"49242D26-185D-4C1E-B389-9DDC10059EA0", "Tutorial/Pop Screen", "PopTutorialScreenCmd", 1, {}};
}

void PopTutorialScreenCmd::Serialize(DatastreamWithObjects& stream) { stream.Write(std::int32_t{1}); }

void PopTutorialScreenCmd::Deserialize(DatastreamWithObjects& stream) {
    ReadEmptyPayload(stream, "Unknown PopTutorialScreen data blob version: ");
}

// No link to an earlier push is kept: whatever is on top goes, so a script has to pair its pushes
// and pops in order.
void PopTutorialScreenCmd::Update(StateMachineContext&) {
    if (ScreenController* layer = ScreenController::TutorialInstance()) layer->PopTopScreen();
}

// ---- PushShopScreenCmd

ScriptClassDefinition PushShopScreenCmd::Definition() {
    return {"C698AB5D-A376-44AE-8CE7-AD589E3DCE39", "UI/Shop/Push Shop Screen", "PushShopScreenCmd", 1,
            {{"screen", ScriptFieldType::ObjectReference}, {"shopType", ScriptFieldType::Int32}}};
}

void PushShopScreenCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(screen);
    stream.Write(shopType);
}

void PushShopScreenCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 1) {
        screen = stream.ReadObject();
        shopType = stream.ReadInt();
    } else {
        LogUnknownVersion("Unknown PushShopScreen data blob version: ", version);
    }
}

void PushShopScreenCmd::Update(StateMachineContext&) {
    ScreenController* menu = ScreenController::MenuInstance();
    if (menu == nullptr) return;
    IScreen* shopTemplate = ScreenTemplateOf(*menu, screen);
    if (shopTemplate == nullptr) return;
    auto config = std::make_shared<PremiumShopScreenConfig>();
    // The stored integer becomes the enumerator with the same number, which makes the numbering of
    // ShopType part of the script data.
    config->type = static_cast<ShopType>(shopType);
    // The menu layer is looked up when the shop closes: the scene that pushed it may be gone.
    const std::string shopId = shopTemplate->GetScreenId();
    // The callback owns a copy of the id and holds neither the template nor the controller, so it
    // can run long after this Update has returned. It finds the template again by that id, which
    // therefore has to be the name the template is registered under.
    config->ClosedCallback = [shopId] {
        ScreenController* current = ScreenController::MenuInstance();
        if (current == nullptr) return;
        engine::TemplateRegistry& templates = current->GetObject().GetWorld().GetEngine().Templates();
        engine::Object* asset = templates.Has(shopId) ? templates.Asset(shopId) : nullptr;
        // Pops the shop by its template, not whatever is on top.
        if (IScreen* shop = asset != nullptr ? asset->GetComponent<IScreen>() : nullptr) current->PopScreen(shop);
    };
    menu->PushScreen(shopTemplate, std::move(config));
}

// ---- SetShopScrollingCmd

ScriptClassDefinition SetShopScrollingCmd::Definition() {
    return {"24A53E13-8A6F-49B0-8125-5245303B30B2", "UI/Shop/Set Shop Scrolling", "SetShopScrollingCmd", 1,
            {{"enabled", ScriptFieldType::Bool}}};
}

void SetShopScrollingCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(enabled);
}

void SetShopScrollingCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 1) {
        enabled = stream.ReadBool();
    } else {
        LogUnknownVersion("Unknown SetShopScrolling data blob version: ", version);
    }
}

void SetShopScrollingCmd::Update(StateMachineContext&) {
    // The setting is not kept for later: with no shop instance it is dropped, so a script has to
    // run this once the shop exists.
    if (IPremiumShopScrolling* shop = IPremiumShopScrolling::Instance()) shop->SetScrolling(enabled);
}
