#include "foundation/context_config_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct TowerConfig {
    std::string TowerId;
};
struct OtherConfig {
    int value = 0;
};
struct BaseConfig {
    virtual ~BaseConfig() = default;
};
struct DerivedConfig : BaseConfig {
    std::string action;
};

class ContextConfigStoreTest : public ::testing::Test {
protected:
    void TearDown() override {
        store.ClearConfig<TowerConfig>();
        store.ClearConfig<OtherConfig>();
        store.ClearConfig<BaseConfig>();
        store.ClearConfig<DerivedConfig>();
    }
    ContextConfigStore& store = ContextConfigStore::Instance();
};

TEST_F(ContextConfigStoreTest, KeepsOneRecordPerTypeUntilCleared) {
    EXPECT_EQ(store.GetConfig<TowerConfig>(), nullptr);
    store.StoreConfig(TowerConfig{"Tower_01"});
    store.StoreConfig(TowerConfig{"Tower_02"});
    store.StoreConfig(OtherConfig{7});

    const auto first = store.GetConfig<TowerConfig>();
    const auto second = store.GetConfig<TowerConfig>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->TowerId, "Tower_02");
    EXPECT_EQ(first, second);  // the same record both times
    EXPECT_EQ(store.GetConfig<OtherConfig>()->value, 7);

    store.ClearConfig<TowerConfig>();
    EXPECT_EQ(store.GetConfig<TowerConfig>(), nullptr);
    EXPECT_NE(store.GetConfig<OtherConfig>(), nullptr);
    store.ClearConfig<TowerConfig>();  // absent: nothing happens
}

TEST_F(ContextConfigStoreTest, RecordIsFiledUnderItsRunTimeType) {
    auto derived = std::make_shared<DerivedConfig>();
    derived->action = "restore";
    store.StoreConfig(std::shared_ptr<BaseConfig>(derived));
    EXPECT_EQ(store.GetConfig<BaseConfig>(), nullptr);
    ASSERT_NE(store.GetConfig<DerivedConfig>(), nullptr);
    EXPECT_EQ(store.GetConfig<DerivedConfig>()->action, "restore");
    EXPECT_EQ(store.GetConfig<DerivedConfig>().get(), derived.get());
}

}  // namespace
