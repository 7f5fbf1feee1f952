#pragma once
// spacetowers-script: stored commands and conditions from their text form and back.
//
//   spacetowers-script encode                     text lines on standard input, one blob per
//                                                 line on standard output
//   spacetowers-script decode BLOB [@REF...]...   the text line of each blob
//   spacetowers-script --help                     the text form
//
// A blob is its Base64 text followed by the references of its side list, each as @id or @"id".
// Exit status: 0 when everything was read, 2 on an unreadable line or blob or bad arguments,
// with one line per problem on standard error and nothing on standard output.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

inline constexpr int ExitScriptRead = 0;
inline constexpr int ExitScriptUnreadable = 2;

// Runs the tool on the arguments that follow the program name.
int RunScriptTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The text of --help.
std::string ScriptToolHelp();
