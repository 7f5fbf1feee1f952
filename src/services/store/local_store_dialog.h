#pragma once
// The store stand-in's purchase dialog, drawn above every layer of the game while the store waits
// for the player's choice: the product's title and price, Buy ("store_buy") and Cancel
// ("store_cancel"); the back key cancels too. It lives on an object kept across scene loads, made
// once where the app starts.
//
//   LocalStoreDialog::Attach(engine.GetWorld(), store);

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/text.h"
#include "platform/store/local_store.h"

class StatefulButton;

namespace LocalStoreInterfaceIds {
inline constexpr const char* Buy = "store_buy";
inline constexpr const char* Cancel = "store_cancel";
}  // namespace LocalStoreInterfaceIds

class LocalStoreDialog : public engine::Component {
public:
    // Above the game and its effects; below the ad network's full-screen ad, which is never up at
    // the same time.
    static constexpr int SortOrder = 1'900'000;

    // Makes the dialog's object, kept across scene loads, for `store`, which outlives it.
    static LocalStoreDialog* Attach(engine::World& world, platform::LocalStore& store);

    bool Showing() const { return shownProduct != nullptr; }

protected:
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void Build();
    void Refresh();
    void OnBuy(StatefulButton&);
    void OnCancel(StatefulButton&);
    void OnBackKey();
    void Cancel();
    void HearBackKey(bool hear);

    platform::LocalStore* store = nullptr;
    engine::Object* content = nullptr;
    engine::ComponentHandle<engine::Text> title;
    engine::ComponentHandle<engine::Text> price;
    const platform::StoreProduct* shownProduct = nullptr;
    bool hearsBackKey = false;
};
