#pragma once
// What the shop's whole-game tests share: finding components in the running scene, tapping,
// the back key, and a shop stand-in that knows a few permanent products.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/boosts/premium_boost_manager.h"
#include "statedb/partitions/premium_purchase_config.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"
#include "ui/tower/game_run_fixture.h"

namespace shop_test {

// Every component of that type in the loaded scene, active or not, in tree order.
template <class T>
std::vector<T*> FindAll(engine::World& world) {
    std::vector<T*> found;
    std::vector<engine::Object*> open(world.LoadedScene().roots.rbegin(), world.LoadedScene().roots.rend());
    while (!open.empty()) {
        engine::Object* object = open.back();
        open.pop_back();
        if (T* component = object->GetComponent<T>()) found.push_back(component);
        const auto& children = object->Children();
        open.insert(open.end(), children.rbegin(), children.rend());
    }
    return found;
}

// Presses and releases over the middle of the element, a frame apart, then runs two frames.
inline void Tap(GameRun& run, const engine::Component& element) {
    const engine::Rect box = engine::RectTransform::Ensure(element.GetObject()).WorldRect();
    const engine::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
    run.Engine().GetInput().FeedPointerDown(at);
    run.Stepper().Step();
    run.Engine().GetInput().FeedPointerUp(at);
    run.Stepper().Step(2);
}

inline void TapAt(GameRun& run, engine::Vec2 at) {
    run.Engine().GetInput().FeedPointerDown(at);
    run.Stepper().Step();
    run.Engine().GetInput().FeedPointerUp(at);
    run.Stepper().Step(2);
}

inline void PressBack(GameRun& run) {
    run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
    run.Stepper().Step();
    run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
    run.Stepper().Step(2);
}

// Knows products that grant permanent boosts; OwnProduct gives the player one.
class PermanentProducts final : public IPremiumShopContext {
public:
    PermanentProducts() { IPremiumShopContext::SetInstance(this); }
    ~PermanentProducts() override {
        IPremiumShopContext::SetInstance(nullptr);
        PremiumBoostManager::Instance().Reset();
    }

    void Add(std::string productId, PremiumBoostTypes type, float amount) {
        PremiumPurchaseConfig& product = products.emplace_back();
        product.productId = std::move(productId);
        product.premiumBoosts.data = {{type, amount}};
    }
    void OwnProduct(const std::string& productId) {
        TransactionDBManager::Instance().Inventory().premiumPurchases.AddNonConsumable(productId, "t-" + productId, GameRun::Start);
        PremiumBoostManager::Instance().Reset();
    }
    const PremiumPurchaseConfig* GetConfigById(std::string_view id) const override {
        for (const PremiumPurchaseConfig& product : products) {
            if (product.productId == id) return &product;
        }
        return nullptr;
    }

private:
    std::deque<PremiumPurchaseConfig> products;  // configs handed out stay where they are
};

}  // namespace shop_test
