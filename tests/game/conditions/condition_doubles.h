#pragma once
// Stand-ins for the parts of the game the conditions read through interfaces. Each installs
// itself for as long as it lives; its fields are what it answers.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/conditions/current_tower.h"
#include "game/conditions/lifecycle_state.h"
#include "game/conditions/player_level_source.h"
#include "game/conditions/tutorial_configs.h"
#include "game/conditions/vip_status.h"
#include "statedb/partitions/premium_purchase_config.h"

// Installs `self` into Interface's slot and takes it out again.
template <class Interface>
class Installed : public Interface {
protected:
    Installed() { Interface::SetInstance(this); }
    ~Installed() override { Interface::SetInstance(nullptr); }
};

struct FakeCurrentTower final : Installed<ICurrentTower> {
    const TowerBalancing* balancing = nullptr;
    const TowerBalancing* CurrentTowerBalancing() const override { return balancing; }
};

struct FakePlayerLevel final : Installed<IPlayerLevelSource> {
    std::int32_t level = 1;
    std::int32_t CurrentLevel() const override { return level; }
};

struct FakeVip final : Installed<IVipStatus> {
    bool member = false;
    bool GetVipMemberStatus() const override { return member; }
};

struct FakeLifecycle final : Installed<ILifecycleState> {
    LifecycleState state = LifecycleState::Boot;
    LifecycleState CurrentState() const override { return state; }
};

// Reference id -> the tutorial config's id; other ids name no tutorial config.
struct FakeTutorialConfigs final : Installed<ITutorialConfigs> {
    std::map<std::string, std::string> tutorials;
    std::optional<std::string> TutorialId(const ObjectReference& reference) const override {
        const auto found = tutorials.find(reference.Id());
        if (found == tutorials.end()) return std::nullopt;
        return found->second;
    }
};

// Configs found by productId.
struct FakePremiumShop final : IPremiumShopContext {
    std::vector<const PremiumPurchaseConfig*> configs;
    FakePremiumShop() { IPremiumShopContext::SetInstance(this); }
    ~FakePremiumShop() override { IPremiumShopContext::SetInstance(nullptr); }
    const PremiumPurchaseConfig* GetConfigById(std::string_view id) const override {
        for (const PremiumPurchaseConfig* config : configs) {
            if (config->productId == id) return config;
        }
        return nullptr;
    }
};
