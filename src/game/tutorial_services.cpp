/*
 * Holds the one button-gating state, built on first use.
 */
#include "game/tutorial_services.h"

TutorialUIManager& TutorialUIManager::Instance() {
    static TutorialUIManager manager;
    return manager;
}

void TutorialUIManager::Reset() {
    buttonsBlocked = false;
    allowedButtons.clear();
}
