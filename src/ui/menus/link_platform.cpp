/*
 * Matches the app's platform name exactly, case included, with every unknown name falling to
 * `Other`, and passes menu links on to the URL opener.
 */
#include "ui/menus/link_platform.h"

#include "engine/system/application.h"
#include "platform/url_opener.h"

LinkPlatform RunningLinkPlatform() {
    const std::string& platform = engine::App().Facts().platform;
    if (platform == "Android") return LinkPlatform::Android;
    if (platform == "iOS") return LinkPlatform::IPhone;
    return LinkPlatform::Other;
}

void OpenMenuLink(const std::string& url) { platform::GetUrlOpener().OpenUrl(url); }
