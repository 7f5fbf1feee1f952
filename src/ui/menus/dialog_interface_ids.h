#pragma once
// The interface ids of the dialogs' and offers' buttons, in one place: input scripts, conditions
// and the tutorial reach them by these names.

namespace DialogInterfaceIds {

inline constexpr const char* LeaveYes = "leave_yes";
inline constexpr const char* LeaveNo = "leave_no";
inline constexpr const char* LeaveOutside = "leave_outside";

// The double-income offer and its confirmation.
inline constexpr const char* BoostWatch = "boost_watch";
inline constexpr const char* BoostClose = "boost_close";
inline constexpr const char* BoostOutside = "boost_outside";
inline constexpr const char* BoostAddedOk = "boost_added_ok";

}  // namespace DialogInterfaceIds
