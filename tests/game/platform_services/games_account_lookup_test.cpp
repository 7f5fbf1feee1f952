// What a sign-in to the games service leads to: the lookup of the games account, its binding to
// the current player, or an account conflict with another player's game.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/backend_services.h"
#include "games_service_fixture.h"
#include "support/recording_log.h"

namespace {

// The server's side of the binding, answered by the test.
class ScriptedBinding final : public IGamesAccountBinding {
public:
    void AssignGoogleAccount(const std::string& idToken, std::function<void(bool)> callback) override {
        assignedTokens.push_back(idToken);
        assigned = std::move(callback);
    }
    void LookupGoogleIdToken(const std::string& idToken, LookupCallback callback) override {
        lookedUpTokens.push_back(idToken);
        lookup = std::move(callback);
    }
    void GetTowers(const std::string& userId, const std::string& password, TowersCallback callback) override {
        towersAskedFor.push_back(userId + ":" + password);
        towers = std::move(callback);
    }
    std::string CurrentUserId() const override { return currentUser; }

    std::string currentUser = "me";
    std::vector<std::string> assignedTokens, lookedUpTokens, towersAskedFor;
    std::function<void(bool)> assigned;
    LookupCallback lookup;
    TowersCallback towers;
};

class GamesAccountLookupTest : public ::testing::Test {
protected:
    GamesAccountLookupTest() : run(R"({"signedIn": true, "userId": "g1", "idToken": "token-1"})") {
        IGamesAccountBinding::SetInstance(binding);
        context = GooglePlayServicesContext::GetOrCreate();
        context->AccountConflictDetected.Add(engine::Action::Lambda([this] { ++conflictsRaised; }));
        context->Initialize(false, [] {});
        run.stepper.Step(2);
    }
    ~GamesAccountLookupTest() override {
        run.engine.GetWorld().DestroyEverything();
        IGamesAccountBinding::SetInstance(nullptr);
    }

    static GamesAccountLookup Known(const std::string& userId) {
        return {true, userId, "their-password", engine::DateTime::Utc(engine::UnixEpochTicks)};
    }

    GamesServiceRun run;
    std::shared_ptr<ScriptedBinding> binding = std::make_shared<ScriptedBinding>();
    GooglePlayServicesContext* context = nullptr;
    int conflictsRaised = 0;
    RecordingLog log;
};

TEST_F(GamesAccountLookupTest, TheSignInLooksTheAccountUpAndBindsAnUnknownOneLoggingTheOutcome) {
    ASSERT_EQ(binding->lookedUpTokens, std::vector<std::string>{"token-1"});
    binding->lookup(true, {});
    ASSERT_EQ(binding->assignedTokens, std::vector<std::string>{"token-1"});
    binding->assigned(false);
    EXPECT_FALSE(log.Contains("Assigned UserAccount to Google Play Id"));
    EXPECT_TRUE(log.Contains("could not be assigned"));
    EXPECT_FALSE(context->HasAccountConflict());
}

// Neither an invalid answer nor one naming the current player binds or conflicts.
TEST_F(GamesAccountLookupTest, AnInvalidAnswerOrTheCurrentPlayerChangesNothing) {
    for (const bool valid : {false, true}) {
        binding->lookup(valid, Known("me"));
        EXPECT_TRUE(binding->assignedTokens.empty());
        EXPECT_TRUE(binding->towersAskedFor.empty());
        EXPECT_FALSE(context->HasAccountConflict());
    }
    EXPECT_EQ(conflictsRaised, 0);
}

// Another player's account is a conflict at once, but it is raised only once that player's
// towers answered, and a failed read raises it without towers.
TEST_F(GamesAccountLookupTest, AnotherPlayersAccountIsRaisedOnceItsTowersAnswered) {
    for (const bool towersRead : {true, false}) {
        SCOPED_TRACE(towersRead);
        conflictsRaised = 0;
        binding->towersAskedFor.clear();
        binding->lookup(true, Known("other"));
        EXPECT_TRUE(context->HasAccountConflict());
        EXPECT_FALSE(context->IsConflictReady());
        EXPECT_EQ(conflictsRaised, 0);
        ASSERT_EQ(binding->towersAskedFor, std::vector<std::string>{"other:their-password"});
        binding->towers(towersRead ? std::optional<Towers>(Towers()) : std::nullopt);
        EXPECT_EQ(conflictsRaised, 1);
        EXPECT_TRUE(context->IsConflictReady());
        EXPECT_EQ(context->ConflictingAccount().userId, "other");
        EXPECT_EQ(context->ConflictingAccountTowers().has_value(), towersRead);
        EXPECT_TRUE(binding->assignedTokens.empty());
        context->ClearConflict();
    }
}

// Towers that answer after the conflict was settled raise nothing, and a sign-in while a conflict
// waits does not look it up again.
TEST_F(GamesAccountLookupTest, ASettledOrWaitingConflictIsNotRaisedAgain) {
    binding->lookup(true, Known("other"));
    auto lateTowers = binding->towers;
    run.engine.SetAppPaused(true);
    run.engine.SetAppPaused(false);
    run.stepper.Step(2);
    EXPECT_EQ(binding->lookedUpTokens.size(), 1u);
    context->ClearConflict();
    lateTowers(Towers());
    EXPECT_EQ(conflictsRaised, 0);
    EXPECT_FALSE(context->HasAccountConflict());

    // Once settled, the next sign-in looks the account up again.
    run.engine.SetAppPaused(true);
    run.engine.SetAppPaused(false);
    run.stepper.Step(2);
    EXPECT_EQ(binding->lookedUpTokens.size(), 2u);
}

}  // namespace
