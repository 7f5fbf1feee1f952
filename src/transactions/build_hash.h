#pragma once
// Gives the process's records the build hash of the program that makes them. Every program calls
// InstallBuildHash once at the very start of main, before the first record is made: a record made
// without a build hash says so on the error log, once per record.

#include <ostream>
#include <string_view>

// Sets the registry's build hash to the commit this program was built from. When the build had no
// commit (a source archive) the hash is "unknown", and one line naming `program` says so on
// standard error.
void InstallBuildHash(std::string_view program);

// The same with the commit and the stream for that one line given, for tests.
void InstallBuildHash(std::string_view program, std::string_view commit, std::ostream& notices);
