#pragma once
// Makes the game's condition types known to the condition registry, so that stored condition
// lists holding them decode. Call it once at start, before any condition list is evaluated;
// calling it again changes nothing.

void RegisterGameConditions();
