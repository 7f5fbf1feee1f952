#pragma once
// What the game asks about the social network's app on the device.

class FBHelper {
public:
    static constexpr const char* AppPackageName = "com.facebook.katana";

    // True when the device lists the social network's app among its installed packages; false
    // when it does not, and on a device that cannot list them.
    static bool IsFBAppInstalled();
};
