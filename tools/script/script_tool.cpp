/*
 * Turns lines of script text into stored blobs and blobs back into text, as a command-line tool
 * working on the streams it is handed. RunScriptTool registers the script classes, then picks
 * Encode or Decode by the first argument. Both convert everything into a buffer first and write to
 * the output stream only if nothing failed, so a failing run leaves that stream empty. Problems go
 * to the error stream, and the returned int is the exit status.
 */
#include "script_tool.h"

#include <sstream>

#include "known_script_classes.h"
#include "script_text.h"
#include "script_text_lexer.h"
#include "script_text_printer.h"

namespace {

constexpr std::string_view kProgram = "spacetowers-script";

// Keeps quoted input short in error messages: 24 bytes are shown whole, while 25 become the first
// 24 plus "...".
std::string Abbreviated(std::string_view text) {
    constexpr std::size_t kShown = 24;
    if (text.size() <= kShown) return std::string(text);
    return std::string(text.substr(0, kShown)) + "...";
}

// A # counts only as the first character after spaces and tabs; later in a line it is left to the
// parser. The npos test must come first, as it guards the index.
bool IsBlankOrComment(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    return first == std::string_view::npos || line[first] == '#';
}

// A side-list argument: exactly one reference token.
std::optional<ObjectReference> ParseReferenceArgument(const std::string& arg) {
    auto tokens = LexScriptText(arg);
    // A lone reference lexes to two tokens with the reference in front, hence the 2. The failure
    // test comes first because value is empty when lexing fails.
    if (!tokens || tokens.value->size() != 2 || tokens.value->front().kind != ScriptTokenKind::Reference) {
        return std::nullopt;
    }
    return ObjectReference(tokens.value->front().text);
}

int Encode(std::istream& in, std::ostream& out, std::ostream& err) {
    std::vector<std::string> blobs;
    bool clean = true;
    std::string line;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        // getline removes only the \n, so CRLF input leaves a \r. It must go before the blank
        // test, which would otherwise see a line holding just \r as text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (IsBlankOrComment(line)) continue;
        auto stored = EncodeScriptText(line);
        if (!stored) {
            err << kProgram << ": line " << number << ": " << stored.error << "\n";
            clean = false;
            // Reading goes on after a failure so that one run reports every bad line.
            continue;
        }
        std::string text = stored.value->data;
        // Side-list order is kept, since decode hands references back in argument order. Data X
        // with references a and "b c" prints as X @a @"b c".
        for (const ObjectReference& reference : stored.value->dataObjects) text += " " + PrintScriptReference(reference);
        blobs.push_back(std::move(text));
    }
    if (!clean) return ExitScriptUnreadable;
    for (const std::string& blob : blobs) out << blob << "\n";
    return ExitScriptRead;
}

struct BlobArgument {
    std::string data;
    ScriptObjects objects;
};

int Decode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<BlobArgument> blobs;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The @ marks a reference because standard Base64 never contains it. An empty argument
        // becomes a blob with empty data, and testing for it first keeps front() off an empty
        // string.
        if (arg.empty() || arg.front() != '@') {
            blobs.push_back({arg, {}});
            continue;
        }
        const auto reference = ParseReferenceArgument(arg);
        if (!reference) {
            // args[0] is the command and counts as argument 1, so the first one after decode is
            // reported as argument 2.
            err << kProgram << ": argument " << i + 1 << " \"" << Abbreviated(arg)
                << "\": a reference is @id or @\"quoted id\"\n";
            return ExitScriptUnreadable;
        }
        // A reference belongs to the nearest blob before it; without one, back() below would be
        // undefined.
        if (blobs.empty()) {
            err << kProgram << ": reference " << arg << " comes before any blob\n";
            return ExitScriptUnreadable;
        }
        blobs.back().objects.push_back(*reference);
    }
    if (blobs.empty()) {
        err << kProgram << ": decode needs at least one blob; see --help\n";
        return ExitScriptUnreadable;
    }
    std::vector<std::string> lines;
    bool clean = true;
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        auto text = DecodeScriptText(blobs[i].data, blobs[i].objects);
        if (!text) {
            // Numbers blobs, not arguments: in "decode A @x B", B is blob 2 although it is
            // argument 4.
            err << kProgram << ": blob " << i + 1 << " \"" << Abbreviated(blobs[i].data) << "\": " << text.error << "\n";
            clean = false;
            continue;
        }
        lines.push_back(std::move(*text.value));
    }
    if (!clean) return ExitScriptUnreadable;
    for (const std::string& line : lines) out << line << "\n";
    return ExitScriptRead;
}

}  // namespace

// The raw string prints backslashes and quotes as they stand. It ends at the first closing
// parenthesis followed directly by a double quote, so the help text must not contain that pair.
std::string ScriptToolHelp() {
    return R"(usage: spacetowers-script encode < TEXT
       spacetowers-script decode BLOB [@REF...] [BLOB [@REF...]]...
       spacetowers-script --help

encode reads stored commands and conditions as text, one per line, and prints each as its stored
blob on a line of its own. Blank lines and lines beginning with # are skipped.
decode prints the text line of each blob.

A blob is its padded standard Base64 text, followed by the object references of its side list in
the order the blob reads them, each as @id or @"id" (@"" is the null reference), for example
  spacetowers-script decode ASQAAAA4NDhGNUNGNC1DMUJDLTQzREUtQkMyNy1DMzQ5QzgzMTIxM0MBAAAAAQUAAABzdGFydA==
  spacetowers-script decode BASE64 @tower_1 '@"premium/no ads"'
encode prints each blob in the same form.

Text form: the class, then its fields as name=value.
  WaitForConditionCmd internalId="start-wait" conditions=[PlatformCondition comp=0 platform=2]
  JumpCmd name="start" conditions=[OrCondition conditions=[[PlatformCondition platform=1], []]]
  "Flow Control/Label" name="start"
The class is its class name, or its editor name in quotes. Fields may come in any order; a field
left out takes the value a new instance of the class writes (an editor id left out becomes a new
GUID). decode prints every field, in stored order, so encoding a bare class name and decoding the
blob shows the fields of that class.

Values, by the field's type:
  int32                  -12, 0, 2147483647
  bool                   true, false
  double                 1.5, -0.25, 1e+100, inf, nan
  string                 "text" with the escapes \" \\ \n \r \t and \xHH, in UTF-8; or null
  string list            ["a", null, ""]
  object reference       @id (letters, digits and _ . : / + # -) or @"any id"; @"" is none
  object reference list  [@a, @"b c"]
  condition list         [PlatformCondition platform=1, OrCondition conditions=[]]
  list of cond. lists    [[PlatformCondition platform=1], []]
Lists separate their items with commas.

A blob stored in an older payload version of its class is printed in the current version.

Exit status: 0 when everything was read; 2 on an unreadable line or blob or bad arguments, with
one line per problem on standard error and nothing on standard output.
)";
}

int RunScriptTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    // Comes before the dispatch so that the classes are registered by the time Encode or Decode
    // runs.
    RegisterKnownScriptClasses();
    if (args.empty()) {
        // With no command the help goes to the error stream with status 2; when asked for, it goes
        // to the output stream with status 0.
        err << ScriptToolHelp();
        return ExitScriptUnreadable;
    }
    const std::string& command = args.front();
    if (command == "--help" || command == "-h" || command == "help") {
        out << ScriptToolHelp();
        return ExitScriptRead;
    }
    if (command == "encode") {
        if (args.size() != 1) {
            err << kProgram << ": encode reads standard input and takes no arguments\n";
            return ExitScriptUnreadable;
        }
        return Encode(in, out, err);
    }
    if (command == "decode") return Decode(args, out, err);
    err << kProgram << ": unknown command \"" << Abbreviated(command) << "\"; see --help\n";
    return ExitScriptUnreadable;
}
