#pragma once
// Adds the tutorial's script commands to the command registry, so stored tutorials decode and
// the script tool reads and writes them. Safe to call more than once.

void RegisterTutorialCommands();
