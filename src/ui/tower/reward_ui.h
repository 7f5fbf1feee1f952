#pragma once
// The two widgets that show one reward entry: RewardUI with its amount, MiniRewardUI with the
// icon only. Credits and SpaceCash show their own currency badge; an item shows its item's
// picture, hidden when the item list has no config for it. There is no artwork: an item's picture
// is its title on the item badge.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "game/balancing/item_config.h"
#include "game/balancing/reward_entry.h"
#include "ui/framework/localizable_text.h"

class MiniRewardUI : public engine::Component {
public:
    // Set by the template's builder.
    engine::ObjectHandle creditsUI;
    engine::ObjectHandle spaceCashUI;
    engine::ObjectHandle itemUI;
    engine::ComponentHandle<LocalizableText> itemImage;
    std::shared_ptr<const ItemListConfig> allItems;

    virtual void SetReward(const RewardEntry& entry);
};

class RewardUI final : public MiniRewardUI {
public:
    engine::ComponentHandle<LocalizableText> amountLabel;

    void SetReward(const RewardEntry& entry) override;
};
