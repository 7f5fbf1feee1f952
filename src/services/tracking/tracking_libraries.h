#pragma once
// The attribution and social network adapters' initializers, registered under "Tracking" for the
// tracking hub to start. Called where the app starts; calling it again changes nothing.
void RegisterTrackingLibraries();
