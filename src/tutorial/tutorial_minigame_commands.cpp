/*
 * Stores and runs the two commands that talk to the mini-game through ISymbolMatchTutorialHost.
 * SymbolMatchSetTutorialCmd keeps its board and code as asset references and resolves them to
 * symbols only when it runs, then hands both lists to the host; ResumeMinigameCmd carries no data.
 * Each payload starts with a version number that Deserialize reads first.
 */
#include "tutorial/tutorial_minigame_commands.h"

#include "engine/assets/asset_loader.h"
#include "minigame/symbol_match_symbol_config.h"
#include "minigame/symbol_match_tutorial_host.h"

#include <memory>

namespace {

void WriteObjects(DatastreamWithObjects& stream, const std::vector<ScriptObject>& objects) {
    stream.Write(static_cast<std::int32_t>(objects.size()));
    for (const ScriptObject& object : objects) stream.Write(object);
}

// Replaces the list's contents. The loop also stops after a failed read, so a cut payload ends it
// early instead of adding an entry for every counted object.
void ReadObjects(DatastreamWithObjects& stream, std::vector<ScriptObject>& objects) {
    objects.clear();
    const std::int32_t count = stream.ReadObjectCount();
    for (std::int32_t i = 0; i < count && !stream.Failed(); ++i) objects.push_back(stream.ReadObject());
}

// The symbols the references name, in order; a reference naming no symbol stays as null, which
// the round refuses as an unplayable board. The loader keeps every loaded symbol alive.
SymbolList ResolveSymbols(const std::vector<ScriptObject>& references) {
    SymbolList symbols;
    symbols.reserve(references.size());
    for (const ScriptObject& reference : references) {
        const SymbolMatchSymbolConfig* symbol = nullptr;
        // An empty reference and a failed load both give null, which keeps later symbols at their
        // own positions: if the second of three fails, the third still has index 2.
        if (reference) symbol = engine::Assets().Load<SymbolMatchSymbolConfig>(reference.Id()).asset.get();
        symbols.push_back(symbol);
    }
    return symbols;
}

}  // namespace

ScriptClassDefinition SymbolMatchSetTutorialCmd::Definition() {
    return {"B8FE6EA8-37A0-4FA6-AB75-F3278DB55813", "Minigame/SymbolMatch/SetTutorial", "SymbolMatchSetTutorialCmd", 2,
            {{"boardLayout", ScriptFieldType::ObjectReferenceList}, {"codeList", ScriptFieldType::ObjectReferenceList}}};
}

void SymbolMatchSetTutorialCmd::Serialize(DatastreamWithObjects& stream) {
    stream.Write(std::int32_t{2});
    WriteObjects(stream, boardLayout);
    WriteObjects(stream, codeList);
}

void SymbolMatchSetTutorialCmd::Deserialize(DatastreamWithObjects& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    // Version 1 holds no lists and is accepted as it stands, leaving both lists untouched.
    if (version == 2) {
        ReadObjects(stream, boardLayout);
        ReadObjects(stream, codeList);
    } else if (version != 1) {
        LogUnknownVersion("Unknown SymbolMatchSetTutorial data blob version: ", version);
    }
}

void SymbolMatchSetTutorialCmd::Update(StateMachineContext&) {
    ISymbolMatchTutorialHost* host = ISymbolMatchTutorialHost::Instance();
    if (host == nullptr) return;
    host->StartTutorial(ResolveSymbols(boardLayout), ResolveSymbols(codeList));
}

ScriptClassDefinition ResumeMinigameCmd::Definition() {
    return {"C6185B8F-4EA1-4F57-A3AB-5C3B74869F8C", "Minigame/Resume", "ResumeMinigameCmd", 1, {}};
}

void ResumeMinigameCmd::Serialize(DatastreamWithObjects& stream) { stream.Write(std::int32_t{1}); }

// Takes the version number off the stream; its value changes nothing.
void ResumeMinigameCmd::Deserialize(DatastreamWithObjects& stream) { stream.ReadInt(); }

void ResumeMinigameCmd::OnEnter(StateMachineContext&) {
    if (ISymbolMatchTutorialHost* host = ISymbolMatchTutorialHost::Instance()) host->ResumeGame();
}
