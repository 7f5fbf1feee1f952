#pragma once
// The interface ids of the consent screens' buttons, switches and dialog buttons, by which the
// tutorial and headless input scripts find them.

namespace ConsentInterfaceIds {

inline constexpr const char* AcceptAll = "dsgvo_accept_all";
inline constexpr const char* ManageData = "dsgvo_manage_data";

inline constexpr const char* PersonalAdsSwitch = "dsgvo_switch_personal_ads";
inline constexpr const char* AnalyticsSwitch = "dsgvo_switch_analytics";
inline constexpr const char* OverAge16Switch = "dsgvo_switch_over_16";
inline constexpr const char* InfoPersonalAds = "dsgvo_info_personal_ads";
inline constexpr const char* InfoAnalytics = "dsgvo_info_analytics";
inline constexpr const char* Accept = "dsgvo_accept";
inline constexpr const char* Back = "dsgvo_back";

// Each dialog's two buttons are its prefix + "_yes" and + "_no".
inline constexpr const char* ConfirmDeclinePersonal = "dsgvo_confirm_decline_personal";
inline constexpr const char* InfoPersonalDialog = "dsgvo_info_personal_dialog";
inline constexpr const char* InfoAnalyticsDialog = "dsgvo_info_analytics_dialog";

}  // namespace ConsentInterfaceIds
