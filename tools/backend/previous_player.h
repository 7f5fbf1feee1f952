#pragma once
// make-previous-player: a player who started on the previous backend, for trying and testing the
// move. The data folder gets only a previous (no-prefix) database holding a short session of play
// as journal records none of which is acknowledged yet; its password goes into the platform's
// credential storage under that database's key; the account is registered on the previous side
// of the state folder, with an empty image. Refused while a server uses the state folder (it
// would not see the new account).

#include <filesystem>
#include <ostream>

// Prints {"userId", "handle"}. 0 done, 1 the state folder or the data folder could not be used.
int MakePreviousPlayer(const std::filesystem::path& stateDir, const std::filesystem::path& dataDir, std::ostream& out,
                       std::ostream& err);
