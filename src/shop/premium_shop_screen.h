#pragma once
// The premium shop: one scrolling list of entries in sections (SpaceCash packs, boosts and one-time
// products, energy, instant credits), built from the entry templates in list order each time it
// opens. A bought one-time product is replaced in place by its purchased variant when the shop
// shows again. Opened with a section, it scrolls there one frame after opening.
//
//   PremiumShopScreen::Register(engine.Templates());   // the screen, its entries and dialogs

#include <memory>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/ui/scroll_view.h"
#include "game/tower/tower_screen_configs.h"
#include "shop/shop_dialog.h"
#include "shop/shop_entries.h"

namespace engine {
class TemplateRegistry;
}

class PremiumShopScreen : public ShopDialog<PremiumShopScreenConfig> {
public:
    static constexpr const char* TemplateName = PremiumShopScreenTemplate;
    static constexpr float EntryGap = 10;

    // The shop while it is shown, else null.
    static PremiumShopScreen* Instance() { return instance; }
    static void Register(engine::TemplateRegistry& templates);

    engine::ComponentHandle<SimpleButton> clickCatcher;
    engine::ComponentHandle<StatefulButton> closeButton;
    engine::ObjectHandle content;
    engine::ComponentHandle<engine::ScrollView> scrollRect;
    // The entry templates in display order.
    std::vector<ShopEntryBaseUI*> entries;

    // Centres the first shown entry of the section in the view as far as the content allows;
    // nothing when no shown entry is of that section or the content fits the view.
    void ScrollToshopType(ShopType type);
    void SetScrolling(bool enabled);

    const std::vector<engine::ComponentHandle<ShopEntryBaseUI>>& EntryUIs() const { return entryUIs; }

protected:
    void SubscribeButtons() override;
    void Shown(bool firstTime) override;
    void Hidden(bool lastTime) override;
    void OnBack() override { Close(); }
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void Close();
    ShopEntryBaseUI* Take(ShopEntryBaseUI* prefab, int siblingIndex);
    void Relayout();

    static PremiumShopScreen* instance;

    std::vector<engine::ComponentHandle<ShopEntryBaseUI>> entryUIs;
    bool jumpOnNextFrame = false;
};
