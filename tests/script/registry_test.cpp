/*
 * Checks the command and condition registries that tie a uuid to a script class: their leading
 * order, lookup by uuid and by instance, refused registrations, and the match between declared
 * fields and written bytes. The last test encodes one instance of each registered class, then
 * walks the blob with only that class's field list to guide it, so a payload change without a
 * matching description fails. The registries are shared by the whole process and a class
 * registered by one test stays visible to later ones, which is why the tests look at leading
 * entries and minimum counts.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "script/command_registry.h"
#include "script/command_util.h"
#include "script/condition_registry.h"
#include "script/condition_util.h"
#include "script/jump_cmd.h"
#include "script/or_condition.h"
#include "script/platform_condition.h"
#include "script/wait_for_condition_cmd.h"
#include "script_fixtures.h"
#include "support/recording_log.h"

namespace {

using ::testing::ElementsAre;

// Claims the uuid of PlatformCondition.
class ImpostorCondition : public PlatformCondition {
public:
    // Starts from the base's definition and changes only the class name, so the uuid collides with
    // PlatformCondition's while the C++ type differs.
    static ScriptClassDefinition Definition() {
        ScriptClassDefinition definition = PlatformCondition::Definition();
        definition.className = "ImpostorCondition";
        return definition;
    }
};

class LowerCaseUUIDCondition : public PlatformCondition {
public:
    static ScriptClassDefinition Definition() {
        // Apart from its lower-case letters, this uuid ends in d where PlatformCondition's ends in
        // C, so the two differ even when case is ignored. A refusal can't be put down to a clash
        // between them.
        return {"74ee7796-1507-41e4-9798-1bdc34117edd", "Test/Lower", "LowerCaseUUIDCondition", 1, {}};
    }
};

// Adds nothing to PlatformCondition but a definition, so it inherits that class's payload and
// Evaluate. The two fields declared here must keep to the inherited writing order, comp before
// platform.
class LateCondition : public PlatformCondition {
public:
    static ScriptClassDefinition Definition() {
        return {"0E570000-0000-4000-8000-0000000000AA", "Test/Late", "LateCondition", 1,
                {{"comp", ScriptFieldType::Int32}, {"platform", ScriptFieldType::Int32}}};
    }
};

template <class Registry>
std::vector<std::string> ClassNames() {
    std::vector<std::string> names;
    for (const auto& entry : Registry::Classes()) names.push_back(entry.definition.className);
    return names;
}

TEST(ScriptRegistry, TheEngineClassesComeFirstInTheirFixedOrder) {
    const auto commands = ClassNames<CommandRegistry>();
    // Has to be a fatal check, because begin() + 3 below is undefined on a shorter vector.
    ASSERT_GE(commands.size(), 3u);
    // Only the first three are compared, as tests may have appended classes of their own. The
    // parentheses matter: with braces, std::vector would deduce a vector holding two iterators.
    EXPECT_THAT(std::vector(commands.begin(), commands.begin() + 3), ElementsAre("JumpCmd", "LabelCmd", "WaitForConditionCmd"));
    const auto conditions = ClassNames<ConditionRegistry>();
    ASSERT_GE(conditions.size(), 2u);
    EXPECT_THAT(std::vector(conditions.begin(), conditions.begin() + 2), ElementsAre("OrCondition", "PlatformCondition"));

    const ConditionClass* platform = ConditionRegistry::GetType("74EE7796-1507-41E4-9798-1BDC34117EDC");
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(platform->definition.name, "Platform Condition");
    // The registries are separate and lookup is case-sensitive: the same uuid is unknown among
    // commands, and its lower-case spelling is unknown among conditions.
    EXPECT_EQ(CommandRegistry::GetType("74EE7796-1507-41E4-9798-1BDC34117EDC"), nullptr);
    EXPECT_EQ(ConditionRegistry::GetType("74ee7796-1507-41e4-9798-1bdc34117edc"), nullptr);

    JumpCmd jump;
    EXPECT_EQ(CommandRegistry::GetUUID(jump), "F57230E4-9959-4713-916D-01580697CFAA");
    UnregisteredCondition stranger;
    EXPECT_EQ(ConditionRegistry::GetUUID(stranger), std::nullopt);
}

TEST(ScriptRegistry, TheFirstClassRegisteredForAUuidWins) {
    EXPECT_FALSE(ConditionRegistry::Register<ImpostorCondition>());
    EXPECT_FALSE(ConditionRegistry::Register<LowerCaseUUIDCondition>());
    const ConditionClass* found = ConditionRegistry::GetType("74EE7796-1507-41E4-9798-1BDC34117EDC");
    ASSERT_NE(found, nullptr);
    // The type tells the two classes apart where the uuid can't: had the impostor replaced the
    // first entry, the lookup by uuid would still succeed.
    EXPECT_EQ(found->type, std::type_index(typeid(PlatformCondition)));
    // The impostor's instances are not the registered class, so they have no stored form.
    ImpostorCondition impostor;
    ScriptObjects objects;
    RecordingLog log;
    EXPECT_FALSE(ConditionUtil::SerializeCondition(impostor, objects));
}

TEST(ScriptRegistry, ALaterSubsystemsConditionDecodesOnceRegistered) {
    LateCondition late;
    late.platform = static_cast<std::int32_t>(RuntimePlatform::Linux);
    RecordingLog log;
    ScriptObjects objects;
    ASSERT_FALSE(ConditionUtil::SerializeCondition(late, objects));

    // Drops the error line of the failed encoding, so the exact match below sees the registration
    // line alone.
    log.Clear();
    ASSERT_TRUE(ConditionRegistry::Register<LateCondition>());
    EXPECT_THAT(log.Texts(), ElementsAre("[DBG] [Statemachine] Registering Condition: LateCondition wit id "
                                         "0E570000-0000-4000-8000-0000000000AA"));
    const auto text = ConditionUtil::SerializeConditionBase64(late, objects);
    ASSERT_TRUE(text);
    const auto decoded = ConditionUtil::DeserializeConditionBase64(text, objects);
    ASSERT_NE(dynamic_cast<LateCondition*>(decoded.get()), nullptr);
    EXPECT_TRUE(decoded->Evaluate());
}

// Reads a payload by its class's field list alone, as a text authoring tool would; counts the
// side-list entries the fields take.
bool WalkFields(DatastreamWithObjects& stream, const std::vector<ScriptField>& fields, std::size_t& references);

// Follows the layout of an embedded list: list version, entry count, then per entry a version, the
// Base64 text and a reference count. The text is skipped undecoded, since the references of the
// condition inside it stand next to it in the entry.
bool WalkConditionList(DatastreamWithObjects& stream, std::size_t& references) {
    if (stream.ReadInt() != 1) return false;
    // Nine bytes is the smallest entry: a 4-byte version, a 1-byte marker for a null string and a
    // 4-byte reference count.
    const std::int32_t count = stream.ReadCount(9);
    for (std::int32_t i = 0; i < count && !stream.Failed(); ++i) {
        if (stream.ReadInt() != 1) return false;
        stream.ReadString();
        const std::int32_t objects = stream.ReadObjectCount();
        for (std::int32_t k = 0; k < objects; ++k) stream.ReadObject();
        references += static_cast<std::size_t>(objects);
    }
    return !stream.Failed();
}

bool WalkFields(DatastreamWithObjects& stream, const std::vector<ScriptField>& fields, std::size_t& references) {
    for (const ScriptField& field : fields) {
        switch (field.type) {
            case ScriptFieldType::Int32: stream.ReadInt(); break;
            case ScriptFieldType::Bool: stream.ReadBool(); break;
            case ScriptFieldType::Double: stream.ReadDouble(); break;
            case ScriptFieldType::String: stream.ReadString(); break;
            case ScriptFieldType::StringList: {
                const std::int32_t count = stream.ReadCount(1);
                for (std::int32_t i = 0; i < count; ++i) stream.ReadString();
                break;
            }
            case ScriptFieldType::ObjectReference:
                stream.ReadObject();
                ++references;
                break;
            case ScriptFieldType::ObjectReferenceList: {
                const std::int32_t count = stream.ReadObjectCount();
                for (std::int32_t i = 0; i < count; ++i) stream.ReadObject();
                references += static_cast<std::size_t>(count);
                break;
            }
            case ScriptFieldType::ConditionList:
                if (!WalkConditionList(stream, references)) return false;
                break;
            case ScriptFieldType::ConditionListArray: {
                const std::int32_t count = stream.ReadCount(4);
                for (std::int32_t i = 0; i < count; ++i) {
                    if (!WalkConditionList(stream, references)) return false;
                }
                break;
            }
        }
        // Checked after each field, so a read past the end stops the walk there instead of letting
        // later fields run on a failed stream.
        if (stream.Failed()) return false;
    }
    return true;
}

// Checks that a written blob is exactly: the uuid, the declared version, the declared fields.
template <class Base>
void ExpectBlobMatchesDescription(const ScriptClass<Base>& entry, const std::vector<std::uint8_t>& blob,
                                  const ScriptObjects& objects) {
    const ScriptClassDefinition& definition = entry.definition;
    MemoryStream memory(blob);
    // The stream works on a copy, so objects.size() is still the written count when it is compared
    // at the end.
    ScriptObjects sideList = objects;
    DatastreamWithObjects stream(memory, sideList);
    EXPECT_EQ(stream.ReadString(), definition.uuid);
    EXPECT_EQ(stream.ReadInt(), definition.version) << definition.className;
    std::size_t references = 0;
    EXPECT_TRUE(WalkFields(stream, definition.fields, references)) << definition.className;
    // Leftover bytes mean that the class writes more than it declares; if it declares more than it
    // writes, the walk above runs out of data.
    EXPECT_EQ(memory.Remaining(), 0u) << definition.className;
    EXPECT_EQ(references, objects.size()) << definition.className;
}

// The first entry brings two references and the switch none, so a walk over this list adds exactly
// 2 to the count.
ConditionList ListWithReferences() {
    RefCondition ref;
    ref.assets = {ObjectReference("a"), ObjectReference("b")};
    return ListOf({StoredCondition(ref), StoredSwitch("s")});
}

TEST(ScriptRegistry, EveryClassDescribesItsCurrentPayloadFieldByField) {
    RegisterTestScriptClasses();
    int described = 0;
    for (const CommandClass& entry : CommandRegistry::Classes()) {
        auto instance = entry.create();
        if (auto* jump = dynamic_cast<JumpCmd*>(instance.get())) jump->conditions = ListWithReferences();
        if (auto* wait = dynamic_cast<WaitForConditionCmd*>(instance.get())) wait->conditions = ListWithReferences();
        ScriptObjects objects;
        const auto blob = CommandUtil::SerializeCommand(*instance, objects);
        ASSERT_TRUE(blob) << entry.definition.className;
        ExpectBlobMatchesDescription(entry, *blob, objects);
        ++described;
    }
    for (const ConditionClass& entry : ConditionRegistry::Classes()) {
        auto instance = entry.create();
        // Give list-holding classes content, so their entries are walked too.
        if (auto* ref = dynamic_cast<RefCondition*>(instance.get())) ref->assets = {ObjectReference("x"), ObjectReference("y")};
        // One filled and one empty list: the walk has to step over both, and the side list ends up
        // with 2 + 0 = 2 references.
        if (auto* either = dynamic_cast<OrCondition*>(instance.get())) either->conditions = {ListWithReferences(), ConditionList()};
        ScriptObjects objects;
        const auto blob = ConditionUtil::SerializeCondition(*instance, objects);
        ASSERT_TRUE(blob) << entry.definition.className;
        ExpectBlobMatchesDescription(entry, *blob, objects);
        ++described;
    }
    // Three engine commands and two engine conditions are the floor; test classes only raise it.
    // Without this check, empty registries would pass with both loops skipped.
    EXPECT_GE(described, 5);
}

}  // namespace
