/*
 * Implements the commands that gate buttons, change the state of interface elements, switch tower
 * scrolling and clear the menu layer, along with the payload helpers they share. Deserialize reads
 * a version and then the fields that version holds; an unknown version is logged and leaves the
 * fields as they were. Update passes the work on to a shared object: TutorialUIManager for blocks
 * and element states, BackButtonStack for the back key, TowerContext for scrolling and
 * ScreenController for screens. The commands hold only their own parameters, so what they switch
 * on lasts until another step or a reset changes it.
 */
#include "tutorial/tutorial_ui_commands.h"

#include "game/tower/tower_context.h"
#include "script/script_log.h"
#include "tutorial/tutorial_ui_manager.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/screen_controller.h"

#include <string>

// The number is appended straight to the message, so the message has to bring its own separator:
// "version: " with 7 ends in "version: 7".
void LogUnknownVersion(const char* message, std::int32_t version) {
    StatemachineLog().Error(std::string(message) + std::to_string(version));
}

// A failed read returns before the version is judged, so a broken stream is not also reported as
// an unknown version.
void ReadEmptyPayload(DatastreamWithObjects& stream, const char* message) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version != 1) LogUnknownVersion(message, version);
}

// Null entries are written too, so the count matches the strings that follow it and positions
// survive a round trip.
void WriteStringList(DatastreamWithObjects& stream, const std::vector<NullableString>& list) {
    stream.Write(static_cast<std::int32_t>(list.size()));
    for (const NullableString& entry : list) stream.Write(entry);
}

void ReadStringList(DatastreamWithObjects& stream, std::vector<NullableString>& list) {
    list.clear();
    // A null string takes one byte, so a count beyond the bytes left cannot be genuine.
    const std::int32_t count = stream.ReadCount(1);
    // The stream is tested before each read: if the second of three strings fails, the third is
    // not tried.
    for (std::int32_t i = 0; i < count && !stream.Failed(); ++i) list.push_back(stream.ReadString());
}

namespace {

// Calls one manager operation, chosen by the member pointer, for the ids in list order. Null
// entries are skipped, since the operations take a real string.
void ForEachId(const std::vector<NullableString>& ids, void (TutorialUIManager::*apply)(const std::string&)) {
    TutorialUIManager& ui = TutorialUIManager::Instance();
    for (const NullableString& id : ids) {
        if (id) (ui.*apply)(*id);
    }
}

}  // namespace

// ---- BlockButtonCmd

ScriptClassDefinition BlockButtonCmd::Definition() {
    return {"40BD9C0F-8E99-4059-BC27-76C9C7E9D39F", "UI/Block Button", "BlockButtonCmd", 2,
            {{"ignoreBackButton", ScriptFieldType::Bool}, {"interfaceIds", ScriptFieldType::StringList}}};
}

void BlockButtonCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{2});
    stream.Write(ignoreBackButton);
    WriteStringList(stream, interfaceIds);
}

void BlockButtonCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 2) {
        // The flag comes before the list, as Serialize writes it; swapping the two reads would
        // take the flag's bytes for the list's count.
        ignoreBackButton = stream.ReadBool();
        ReadStringList(stream, interfaceIds);
    } else if (version == 1) {
        // Version 1 has no back key flag, so ignoreBackButton keeps its default of false and the
        // command leaves the back key alone.
        ReadStringList(stream, interfaceIds);
    } else {
        LogUnknownVersion("Unknown BlockButton data blob version: ", version);
    }
}

void BlockButtonCmd::Update(StateMachineContext&) {
    TutorialUIManager& ui = TutorialUIManager::Instance();
    // This has to come before the loop, because BlockButtons also empties the allowed set and
    // would wipe ids added earlier. With the list {"upgrade_1"} just that id works afterwards;
    // with an empty list, or one of nulls, no button does.
    ui.BlockButtons();
    for (const NullableString& id : interfaceIds) {
        if (id) ui.AllowButton(*id);
    }
    // The flag is only ever raised here. A second block with ignoreBackButton false does not lower
    // what a first one raised; UnblockButtonCmd does that.
    if (ignoreBackButton) BackButtonStack::Instance().SetIgnoreBackButtonOnScreen(true);
}

// ---- UnblockButtonCmd

ScriptClassDefinition UnblockButtonCmd::Definition() {
    return {"F5287520-9202-4F3A-AE53-D188DF54A191", "UI/Unblock Button", "UnblockButtonCmd", 1, {}};
}

void UnblockButtonCmd::Serialize(DatastreamWithObjects& stream) { stream.Write(std::int32_t{1}); }

void UnblockButtonCmd::Deserialize(DatastreamWithObjects& stream) {
    ReadEmptyPayload(stream, "Unknown UnblockButton data blob version: ");
}

void UnblockButtonCmd::Update(StateMachineContext&) {
    TutorialUIManager::Instance().UnblockButtons();
    // Lowered whether or not the matching block raised it, so one unblock ends both effects.
    BackButtonStack::Instance().SetIgnoreBackButtonOnScreen(false);
}

// ---- HideUICmd, ShowUICmd

ScriptClassDefinition HideUICmd::Definition() {
    return {"9ECF7F09-BEE3-4D41-84A0-C2B8018B499A", "UI/Hide UI", "HideUICmd", 2,
            {{"interfaceIds", ScriptFieldType::StringList}}};
}

void HideUICmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{2});
    WriteStringList(stream, interfaceIds);
}

void HideUICmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 2) {
        ReadStringList(stream, interfaceIds);
    } else if (version == 1) {
        // The single string of version 1 becomes a list of one, so Update needs no second path. A
        // null string gives one null entry, which ForEachId skips.
        interfaceIds.clear();
        interfaceIds.push_back(stream.ReadString());
    } else {
        LogUnknownVersion("Unknown HideUI data blob version: ", version);
    }
}

// An id with no element on screen still counts: the manager records it and hides an element that
// registers under it later.
void HideUICmd::Update(StateMachineContext&) { ForEachId(interfaceIds, &TutorialUIManager::HideUI); }

ScriptClassDefinition ShowUICmd::Definition() {
    return {"29D928F4-D25E-4BE0-B91E-480367FA69B9", "UI/Show UI", "ShowUICmd", 1,
            {{"interfaceIds", ScriptFieldType::StringList}}};
}

void ShowUICmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    WriteStringList(stream, interfaceIds);
}

void ShowUICmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 1) {
        ReadStringList(stream, interfaceIds);
    } else {
        LogUnknownVersion("Unknown ShowUI data blob version: ", version);
    }
}

// Records the ids as visible instead of dropping their records, so elements that register later
// are shown as well.
void ShowUICmd::Update(StateMachineContext&) { ForEachId(interfaceIds, &TutorialUIManager::ShowUI); }

// ---- HighlightUICmd, UnhighlightUICmd

ScriptClassDefinition HighlightUICmd::Definition() {
    return {"F5C52ABA-DEE0-484F-A966-FA9ED7C1D757", "UI/Highlight UI", "HighlightUICmd", 1,
            {{"interfaceId", ScriptFieldType::String}}};
}

void HighlightUICmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(interfaceId);
}

void HighlightUICmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 1) {
        interfaceId = stream.ReadString();
    } else {
        LogUnknownVersion("Unknown HighlightUI data blob version: ", version);
    }
}

void HighlightUICmd::Update(StateMachineContext&) {
    // A null id means no target, and the command does nothing; the optional must be tested before
    // it is dereferenced.
    if (interfaceId) TutorialUIManager::Instance().HighlightUI(*interfaceId);
}

ScriptClassDefinition UnhighlightUICmd::Definition() {
    return {"95A1F3CB-D5BB-409E-9E64-78FB5C84E6DF", "UI/Unhighlight UI", "UnhighlightUICmd", 1,
            {{"interfaceId", ScriptFieldType::String}}};
}

void UnhighlightUICmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{1});
    stream.Write(interfaceId);
}

void UnhighlightUICmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version == 1) {
        interfaceId = stream.ReadString();
    } else {
        LogUnknownVersion("Unknown UnhighlightUI data blob version: ", version);
    }
}

void UnhighlightUICmd::Update(StateMachineContext&) {
    // Clears the highlight for this one id; others highlighted by earlier steps keep theirs.
    if (interfaceId) TutorialUIManager::Instance().UnhighlightUI(*interfaceId);
}

// ---- Tower scrolling

ScriptClassDefinition DisableTowerScrolingCmd::Definition() {
    return {"C541ABB2-FC45-428E-BED4-C5212313EF83", "UI/Disable Tower Scrolling", "DisableTowerScrolingCmd", 1, {}};
}

void DisableTowerScrolingCmd::Serialize(DatastreamWithObjects& stream) { stream.Write(std::int32_t{1}); }

void DisableTowerScrolingCmd::Deserialize(DatastreamWithObjects& stream) {
    ReadEmptyPayload(stream, "Unknown DisableTowerScrolling data blob version: ");
}

void DisableTowerScrolingCmd::Update(StateMachineContext&) {
    // Acts on the tower present at this moment. Unlike the element states in TutorialUIManager,
    // the request is not recorded, so without a tower it is dropped.
    if (TowerContext* tower = TowerContext::Instance()) tower->SetTowerScrolling(false);
}

ScriptClassDefinition EnableTowerScrolingCmd::Definition() {
    return {"3E979D3A-028A-44E9-936B-6448B6285839", "UI/Enable Tower Scrolling", "EnableTowerScrolingCmd", 1, {}};
}

void EnableTowerScrolingCmd::Serialize(DatastreamWithObjects& stream) { stream.Write(std::int32_t{1}); }

void EnableTowerScrolingCmd::Deserialize(DatastreamWithObjects& stream) {
    ReadEmptyPayload(stream, "Unknown EnableTowerScrolling data blob version: ");
}

void EnableTowerScrolingCmd::Update(StateMachineContext&) {
    // Sets scrolling on outright and does not count earlier disables, so one enable ends any
    // number of them.
    if (TowerContext* tower = TowerContext::Instance()) tower->SetTowerScrolling(true);
}

// ---- CloseScreensCmd

ScriptClassDefinition CloseScreensCmd::Definition() {
    return {"F6BC9CA7-5DA5-4EA5-B054-4856B64DF156", "UI/Close Screens", "CloseScreensCmd", 1, {}};
}

void CloseScreensCmd::Serialize(DatastreamWithObjects& stream) { stream.Write(std::int32_t{1}); }

void CloseScreensCmd::Deserialize(DatastreamWithObjects& stream) {
    ReadEmptyPayload(stream, "Unknown CloseScreens data blob version: ");
}

void CloseScreensCmd::Update(StateMachineContext&) {
    // Addresses the menu layer alone; tutorial screens are pushed on the tutorial layer and have
    // their own pop command.
    if (ScreenController* menu = ScreenController::MenuInstance()) menu->PopAllScreens();
}
