#pragma once
// The interface ids of the dialogs' and offers' buttons, in one place: input scripts, conditions
// and the tutorial reach them by these names.

namespace DialogInterfaceIds {

inline constexpr const char* LeaveYes = "leave_yes";
inline constexpr const char* LeaveNo = "leave_no";
inline constexpr const char* LeaveOutside = "leave_outside";

}  // namespace DialogInterfaceIds
