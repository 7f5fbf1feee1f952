/*
 * Writes small JSON files into a scratch folder and loads them as typed records, checking values,
 * sharing and the exact error texts. A record type names its folder in AssetFolder and lists its
 * fields in Read, which the loader calls with a reader placed on the matching JSON object.
 * References load the asset they name along the way, so one Load can touch several files and an
 * error can pass through several of them. Loaded assets are kept by the loader, while failed loads
 * are tried again from disk.
 */
#include "engine/assets/asset_loader.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine {
namespace {

// Stored in JSON as its number, so 1 reads back as Income; changing the values changes what
// existing files mean.
enum class PerkType { None = 0, Income = 1 };

// AssetFolder plus an id gives the file: Drop_01 becomes crew/Drop_01.json. The keys passed to
// Field are the JSON names and also appear in error messages.
struct CrewDrop {
    static constexpr std::string_view AssetFolder = "crew";
    double costBase = 0;
    PerkType perk = PerkType::None;
    void Read(AssetReader& reader) {
        reader.Field("costBase", costBase);
        reader.Field("perk", perk);
    }
};

// Has no AssetFolder because it is read in place as a list element and never loaded by id.
struct Floor {
    double cost = 0;
    int shipCount = 0;
    std::vector<std::string> tags;
    void Read(AssetReader& reader) {
        reader.Field("cost", cost);
        reader.Field("shipCount", shipCount);
        reader.Field("tags", tags);
    }
};

// Covers the remaining shapes in one record: text, a boolean, a list of nested records and a
// reference to another asset.
struct Tower {
    static constexpr std::string_view AssetFolder = "balancing";
    std::string name;
    bool locked = false;
    std::vector<Floor> floors;
    AssetRef<CrewDrop> crewMember;
    void Read(AssetReader& reader) {
        reader.Field("name", name);
        reader.Field("locked", locked);
        reader.Field("floors", floors);
        reader.Field("crewMember", crewMember);
    }
};

// Two assets that name each other.
struct Loop {
    static constexpr std::string_view AssetFolder = "loops";
    // Loop is still incomplete at this point, so AssetRef must manage without knowing its size.
    AssetRef<Loop> next;
    void Read(AssetReader& reader) { reader.Field("next", next); }
};

class AssetLoaderTest : public ::testing::Test {
protected:
    void Write(const std::string& file, const std::string& text) {
        const auto path = folder.Path() / file;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a test calls Load. An existing file is replaced.
        std::ofstream(path) << text;
    }

    // Pastes the first floor in as raw text, so a case can put something malformed there, even a
    // bare 7. The rest of the tower is valid, which leaves that floor as the one source of an
    // error.
    static std::string TowerWithFirstFloor(const std::string& floor) {
        return R"({"name": "Alpha", "locked": false, "crewMember": "Drop_01", "floors": [)" + floor +
               R"(, {"cost": 250.5, "shipCount": 2, "tags": ["b"]}]})";
    }

    ScratchFolder folder;
    // Must follow folder, whose path it is built from.
    AssetLoader loader{folder.Path()};
};

TEST_F(AssetLoaderTest, ReadsFieldsNestedRecordsListsAndReferences) {
    Write("crew/Drop_01.json", R"({"costBase": 1000, "perk": 1})");
    Write("balancing/Tower_01.json", TowerWithFirstFloor(R"({"cost": 10, "shipCount": 1, "tags": ["a", "x"]})"));

    const AssetResult<Tower> tower = loader.Load<Tower>("Tower_01");
    // Stops here on failure, since the lines below dereference the asset.
    ASSERT_TRUE(tower) << tower.error;
    EXPECT_EQ(tower.asset->name, "Alpha");
    ASSERT_EQ(tower.asset->floors.size(), 2u);
    EXPECT_EQ(tower.asset->floors[0].tags, (std::vector<std::string>{"a", "x"}));
    EXPECT_DOUBLE_EQ(tower.asset->floors[1].cost, 250.5);
    EXPECT_EQ(tower.asset->floors[1].shipCount, 2);
    ASSERT_TRUE(tower.asset->crewMember);
    EXPECT_EQ(tower.asset->crewMember.id, "Drop_01");
    EXPECT_DOUBLE_EQ(tower.asset->crewMember->costBase, 1000);
    EXPECT_EQ(tower.asset->crewMember->perk, PerkType::Income);
}

TEST_F(AssetLoaderTest, KeepsLoadedAssetsByTypeAndIdAndSharesThem) {
    Write("crew/Drop_01.json", R"({"costBase": 1, "perk": 0})");
    Write("balancing/Tower_01.json", TowerWithFirstFloor(R"({"cost": 1, "shipCount": 1, "tags": []})"));

    const auto tower = loader.Load<Tower>("Tower_01");
    const auto drop = loader.Load<CrewDrop>("Drop_01");
    ASSERT_TRUE(tower && drop);
    // Compares addresses, not contents: loading the tower already loaded the drop, and the later
    // Load must hand back that same object.
    EXPECT_EQ(tower.asset->crewMember.asset, drop.asset);

    // This text is not JSON, so a second read of the file would fail; getting the same pointer
    // shows that the kept asset was used.
    Write("balancing/Tower_01.json", "changed on disk");
    EXPECT_EQ(loader.Load<Tower>("Tower_01").asset, tower.asset);
}

TEST_F(AssetLoaderTest, ANullReferenceIsNoAsset) {
    Write("balancing/Tower_02.json",
          R"({"name": "B", "locked": true, "crewMember": null, "floors": []})");
    const auto tower = loader.Load<Tower>("Tower_02");
    ASSERT_TRUE(tower) << tower.error;
    // Null differs from a missing key: the field is present, the tower loads and the reference
    // tests as false.
    EXPECT_FALSE(tower.asset->crewMember);
    EXPECT_TRUE(tower.asset->locked);
}

// Every problem names the file and the field, and is an answer rather than a crash.
TEST_F(AssetLoaderTest, ReportsTheFileAndTheFieldOfEachProblem) {
    Write("crew/Drop_01.json", R"({"costBase": 1000, "perk": 1})");
    Write("crew/Drop_bad.json", R"({"costBase": "lots", "perk": 1})");
    // Messages give the path as assets/ plus folder and file, not the scratch folder's real
    // location.
    const std::string file = "assets/balancing/Tower_01.json: ";
    struct Case {
        std::string json;
        std::string error;
    };
    // The expected texts show how a location is built up: floors[0].tags[0] adds an index for a
    // list element and a dot for a nested field. An error inside a referenced file is prefixed
    // with the referring field and "in" that file. 4294967296 is 2 to the 32nd, a whole number but
    // too large for a 32-bit int. The id with ../ points at a file that exists, and is still
    // reported as no asset in crew.
    const Case cases[] = {
        {TowerWithFirstFloor(R"({"cost": "ten", "shipCount": 1, "tags": []})"),
         file + "floors[0].cost: expected a number"},
        {TowerWithFirstFloor(R"({"cost": 1, "tags": []})"), file + "floors[0].shipCount: missing"},
        {TowerWithFirstFloor(R"({"cost": 1, "shipCount": 1.5, "tags": []})"),
         file + "floors[0].shipCount: expected a whole number"},
        {TowerWithFirstFloor(R"({"cost": 1, "shipCount": 4294967296, "tags": []})"),
         file + "floors[0].shipCount: number out of range"},
        {TowerWithFirstFloor(R"({"cost": 1, "shipCount": 1, "tags": [1]})"),
         file + "floors[0].tags[0]: expected a string"},
        {TowerWithFirstFloor(R"({"cost": 1, "shipCount": 1, "tags": {}})"),
         file + "floors[0].tags: expected a list"},
        {TowerWithFirstFloor("7"), file + "floors[0]: expected an object"},
        {R"({"name": "A", "locked": "no", "crewMember": null, "floors": []})", file + "locked: expected true or false"},
        {R"({"name": "A", "locked": false, "crewMember": "Drop_99", "floors": []})",
         file + "crewMember: no asset \"Drop_99\" in assets/crew"},
        {R"({"name": "A", "locked": false, "crewMember": "../balancing/Tower_01", "floors": []})",
         file + "crewMember: no asset \"../balancing/Tower_01\" in assets/crew"},
        {R"({"name": "A", "locked": false, "crewMember": 5, "floors": []})",
         file + "crewMember: expected an asset id or null"},
        {R"({"name": "A", "locked": false, "crewMember": "Drop_bad", "floors": []})",
         file + "crewMember: in assets/crew/Drop_bad.json: costBase: expected a number"},
        {R"({"name": "A", "locked": false, "floors": [)", file + "malformed JSON at byte 43"},  // 42 bytes: it ends early
        {R"(["not", "an", "object"])", file + "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Every case reuses the same id. That works because failed loads are not kept; a case that
        // loaded by mistake would be handed back to the later ones.
        Write("balancing/Tower_01.json", c.json);
        const auto tower = loader.Load<Tower>("Tower_01");
        EXPECT_FALSE(tower);
        EXPECT_EQ(tower.error, c.error);
    }
}

TEST_F(AssetLoaderTest, AMissingFileIsReportedAndAMendedOneLoadsOnTheNextTry) {
    const auto missing = loader.Load<CrewDrop>("Drop_01");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "assets/crew/Drop_01.json: file not found");

    // The earlier failure must not be remembered, so the same loader finds the file now that it
    // exists.
    Write("crew/Drop_01.json", R"({"costBase": 3, "perk": 0})");
    EXPECT_TRUE(loader.Load<CrewDrop>("Drop_01"));
}

TEST_F(AssetLoaderTest, ReferencesThatGoRoundAreRefused) {
    Write("loops/A.json", R"({"next": "B"})");
    Write("loops/B.json", R"({"next": "A"})");
    // Loading A needs B, which needs A again while A is still being read. The loader has to notice
    // this or it would recurse without end; the message spells out the whole chain.
    const auto loop = loader.Load<Loop>("A");
    EXPECT_FALSE(loop);
    EXPECT_EQ(loop.error, "assets/loops/A.json: next: in assets/loops/B.json: next: in assets/loops/A.json: "
                          "refers back to itself");
}

}  // namespace
}  // namespace engine
