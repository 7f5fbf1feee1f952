/*
 * Tests overwrite resolution on hand-built PremiumPurchaseConfig objects, then parsing, lookup and
 * sanity checks on JSON text, and last the catalogue found in the assets folder. The JSON cases
 * are assembled from one product template, so a case spells out only what sets it apart. Catalogue
 * tests go through Parse or Load first and assert the result with its error text, because lookups
 * and checks run on the catalogue these return. Check results arrive through a logger that stores
 * its lines, which lets a test compare wording and order. The last test also holds the catalogue
 * against the store's own JSON file.
 */
#include "shop/premium_purchase_catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_folder.h"

namespace {

// Keeps the text of each message in call order and drops the context pointer, so a test can
// compare wording and order but not which object was meant.
class RecordingCheckLogger : public ISanityCheckLogger {
public:
    void Log(std::string_view message, const void*) override { lines.emplace_back(message); }
    std::vector<std::string> lines;
};

// Overwrites hold when their target is in `holding`.
OverwriteHolds HoldingTargets(std::set<const PremiumPurchaseConfig*> holding) {
    // The set is captured by value because the returned predicate is used after the parameter is
    // gone. An empty target is looked up as a null pointer, which no set in these tests holds, so
    // it counts as not holding.
    return [holding](const PremiumPurchaseOverwrite& overwrite) { return holding.count(overwrite.premiumPurchase) > 0; };
}

TEST(EffectivePurchaseConfig, FollowsTheFirstHoldingOverwriteOfEachConfigInTurn) {
    PremiumPurchaseConfig base, offerA, offerB, offerOfB;
    // The empty slot sits between two filled ones on purpose: offerB is reached only if the walk
    // passes over it.
    base.overwrites = {{&offerA, nullptr}, {nullptr, nullptr}, {&offerB, nullptr}};
    offerB.overwrites = {{&offerOfB, nullptr}};

    EXPECT_EQ(&EffectivePurchaseConfig(offerOfB), &offerOfB);  // no overwrites: itself
    EXPECT_EQ(&EffectivePurchaseConfig(base, HoldingTargets({})), &base);
    // A fails, B holds: B's own effective config, not A's.
    EXPECT_EQ(&EffectivePurchaseConfig(base, HoldingTargets({&offerB, &offerOfB})), &offerOfB);
    // offerB holds but its own overwrite does not, so the walk takes one step and ends there.
    EXPECT_EQ(&EffectivePurchaseConfig(base, HoldingTargets({&offerB})), &offerB);
    // offerOfB hangs under offerB and not under base, so only the config's own list decides
    // whether it has an overwrite.
    EXPECT_FALSE(HasOverwrite(base, HoldingTargets({&offerOfB})));
    EXPECT_TRUE(HasOverwrite(base, HoldingTargets({&offerB})));
    // Without a condition list an overwrite always applies; an empty target is skipped.
    EXPECT_EQ(&EffectivePurchaseConfig(base), &offerA);
    // Targets are listed whatever their conditions, without following their own overwrites.
    EXPECT_EQ(base.PossibleOverwrites(), (std::vector<const PremiumPurchaseConfig*>{&offerA, &offerB}));
}

// Two configs that overwrite each other would be followed forever. The walk ends on the last
// config not seen before: from first it goes to second, finds first again and stays on second.
TEST(EffectivePurchaseConfig, StopsAtAConfigAlreadyVisited) {
    PremiumPurchaseConfig first, second;
    first.overwrites = {{&second, nullptr}};
    second.overwrites = {{&first, nullptr}};
    EXPECT_EQ(&EffectivePurchaseConfig(first), &second);
    EXPECT_EQ(&EffectivePurchaseConfig(second), &first);
}

// %N is the product name, %T the purchase type number and %O a JSON array of overwrites. Product
// "A" therefore has the three ids "A", "ios.A" and "android.A".
constexpr std::string_view ProductTemplate = R"({"name": "%N", "purchaseType": %T, "productId": "%N",
    "iosPproductId": "ios.%N", "androidProductId": "android.%N", "premiumBoosts": [], "spaceCash": 0,
    "dailySpaceCash": 0, "overwrites": %O})";

std::string Product(const std::string& name, int type, const std::string& overwrites = "[]") {
    std::string text(ProductTemplate);
    // Each search starts again at the front of the text, so a name must not itself contain "%N" or
    // the loop would not end.
    for (std::size_t at; (at = text.find("%N")) != std::string::npos;) text.replace(at, 2, name);
    text.replace(text.find("%T"), 2, std::to_string(type));
    // The overwrites go in last, so their text is not searched for the other placeholders.
    text.replace(text.find("%O"), 2, overwrites);
    return text;
}

TEST(PremiumPurchaseCatalogue, LooksUpAnyIdInListOrderAndReportsDuplicatesAndCycles) {
    // A names B, which comes later in the list, so a target may be mentioned ahead of its product.
    // B names A in return, which gives the check below its cycle.
    const std::string text = R"({"products": [)" + Product("A", 0, R"([{"premiumPurchase": "B", "condition": {"conditions": []}}])") +
                             "," + Product("B", 0, R"([{"premiumPurchase": "A", "condition": {"conditions": []}}])") + "," +
                             Product("C", 1) + "," + Product("D", 2) +
                             R"(], "nonConsumables": ["A", "B"], "consumables": ["C"], "subscriptions": ["D"]})";
    std::string error;
    auto catalogue = PremiumPurchaseCatalogue::Parse(text, error);
    ASSERT_TRUE(catalogue) << error;

    // Pointers are compared: a lookup by any of the three ids must return the very object the list
    // holds. The lower-case "c" finds nothing, since ids are matched by case.
    EXPECT_EQ(catalogue->GetConfigById("C"), catalogue->Consumables()[0]);
    EXPECT_EQ(catalogue->GetConfigById("android.D"), catalogue->Subscriptions()[0]);
    EXPECT_EQ(catalogue->GetConfigById("ios.B"), catalogue->NonConsumables()[1]);
    EXPECT_EQ(catalogue->GetConfigById("c"), nullptr);
    EXPECT_EQ(catalogue->NonConsumables()[0]->overwrites[0].premiumPurchase, catalogue->NonConsumables()[1]);

    RecordingCheckLogger logger;
    // The cycle does not stop the file from parsing; it is the check that reports it, with one
    // line for each config on the cycle.
    EXPECT_FALSE(catalogue->DoSanityCheck(logger));
    EXPECT_EQ(logger.lines, (std::vector<std::string>{"Overwrites of A lead back to it.", "Overwrites of B lead back to it."}));
}

TEST(PremiumPurchaseCatalogue, ChecksEveryIdKindForDuplicates) {
    std::string second = Product("B", 0);
    // B keeps its own name but takes over both store ids of A. The lengths 5 and 9 are those of
    // "ios.B" and "android.B".
    second.replace(second.find("ios.B"), 5, "ios.A");
    second.replace(second.find("android.B"), 9, "android.A");
    std::string error;
    auto catalogue = PremiumPurchaseCatalogue::Parse(
        R"({"products": [)" + Product("A", 0) + "," + second +
            R"(], "nonConsumables": ["A", "B"], "consumables": [], "subscriptions": []})",
        error);
    ASSERT_TRUE(catalogue) << error;
    RecordingCheckLogger logger;
    EXPECT_FALSE(catalogue->DoSanityCheck(logger));
    ASSERT_EQ(logger.lines.size(), 6u);  // Apple and Google ids, three lines each
    // Indexes 0 and 3 are the first lines of the two groups of three, so the Apple ids are
    // reported ahead of the Google ids.
    EXPECT_EQ(logger.lines[0], "Found duplicate id of type: PremiumPurchaseConfig  id: ios.A");
    EXPECT_EQ(logger.lines[3], "Found duplicate id of type: PremiumPurchaseConfig  id: android.A");
}

TEST(PremiumPurchaseCatalogue, RejectsBrokenFiles) {
    // Each case pairs a text with its exact error. The path in the message uses zero-based
    // indexes, so "products[1]" is the second product.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"[]", "not a JSON object"},
        {R"({"products": [], "nonConsumables": ["X"], "consumables": [], "subscriptions": []})",
         "nonConsumables[0]: no product \"X\""},
        {R"({"products": [)" + Product("A", 0, R"([{"premiumPurchase": "Z", "condition": {"conditions": []}}])") +
             R"(], "nonConsumables": [], "consumables": [], "subscriptions": []})",
         "products[0].overwrites[0].premiumPurchase: no product \"Z\""},
        {R"({"products": [)" + Product("A", 0) + "," + Product("A", 1) +
             R"(], "nonConsumables": [], "consumables": [], "subscriptions": []})",
         "products[1]: a second product \"A\""},
    };
    for (const auto& c : cases) {
        // The error string is new for each case, so a message left by the one before cannot
        // satisfy the comparison.
        std::string error;
        EXPECT_FALSE(PremiumPurchaseCatalogue::Parse(c.text, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(PremiumPurchaseCatalogue, TheShippedCatalogueLoadsAndPassesItsCheck) {
    const auto folder = engine::FindAssetsFolder();
    ASSERT_TRUE(folder);
    std::string error;
    auto catalogue = PremiumPurchaseCatalogue::Load(*folder, error);
    ASSERT_TRUE(catalogue) << error;
    RecordingCheckLogger logger;
    EXPECT_TRUE(catalogue->DoSanityCheck(logger));
    EXPECT_FALSE(catalogue->Consumables().empty());
    EXPECT_FALSE(catalogue->Subscriptions().empty());
    // A consumable that gives no SpaceCash would be sold for nothing, so each shipped one must
    // hold more than 0.
    for (const PremiumPurchaseConfig* pack : catalogue->Consumables()) EXPECT_GT(pack->spaceCash, 0);
}

}  // namespace

namespace {

// The store stand-in sells what the shop catalogues, under its Google ids and of the same kind.
TEST(PremiumPurchaseCatalogue, TheStoreStandInSellsEveryCataloguedProduct) {
    const auto folder = engine::FindAssetsFolder();
    ASSERT_TRUE(folder);
    std::string error;
    auto catalogue = PremiumPurchaseCatalogue::Load(*folder, error);
    ASSERT_TRUE(catalogue) << error;
    std::ifstream in(*folder / "platform" / "StoreCatalogue.json");
    // With exceptions turned off, a missing or malformed file yields a discarded value, which the
    // is_object check then rejects.
    const nlohmann::json store = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(store.is_object());
    std::map<std::string, int> kinds;
    for (const auto& product : store["products"]) kinds[product["storeProductId"]] = product["kind"];
    // Equal sizes together with the lookup of each config below rule out products that only the
    // store sells. A store id listed twice would collapse into one map key and show up here.
    ASSERT_EQ(kinds.size(), catalogue->Configs().size());
    for (const PremiumPurchaseConfig& config : catalogue->Configs()) {
        ASSERT_TRUE(kinds.count(config.androidProductId)) << config.androidProductId;
        // The store file holds its kind as a number, which must equal the numeric value of the
        // purchase type.
        EXPECT_EQ(kinds[config.androidProductId], static_cast<int>(config.purchaseType)) << config.androidProductId;
    }
}

}  // namespace
