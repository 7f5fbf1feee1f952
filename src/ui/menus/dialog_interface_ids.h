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

// The daily VIP reward: the top bar's collect icon and the popup's take button.
inline constexpr const char* HudVipCollect = "hud_vip_collect";
inline constexpr const char* VipRewardTake = "vipreward_take";

// The rating prompt: a star's id is the prefix and its number, 1 to 5.
inline constexpr const char* RatingStarPrefix = "rating_star_";
inline constexpr const char* RatingRate = "rating_rate";
inline constexpr const char* RatingClose = "rating_close";
inline constexpr const char* RatingOutside = "rating_outside";
inline constexpr const char* RatingFeedback = "rating_feedback";
inline constexpr const char* RatingFeedbackClose = "rating_feedback_close";
inline constexpr const char* RatingFeedbackOutside = "rating_feedback_outside";
inline constexpr const char* RatingSimpleRate = "rating_simple_rate";
inline constexpr const char* RatingSimpleClose = "rating_simple_close";
inline constexpr const char* RatingSimpleOutside = "rating_simple_outside";

}  // namespace DialogInterfaceIds
