#pragma once
// Which of the menu's per-platform links applies: the app's platform name "Android", "iOS" (the
// iPhone), or any other (this desktop build).

#include <string>

enum class LinkPlatform { Android, IPhone, Other };

LinkPlatform RunningLinkPlatform();

// Hands `url` to the run's URL opener (logged and recorded; a headless run opens nothing).
void OpenMenuLink(const std::string& url);
