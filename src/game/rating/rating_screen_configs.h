#pragma once
// The configs of the rating screens the rating prompt pushes. The screens belong to the menus,
// built on the game core; each takes its config type from here.

#include <cstdint>

#include "ui/framework/screen_config.h"

// The star question. Answers the stars chosen, 0 when it was closed without a rating.
class RatingInteractiveScreenConfig : public TypedScreenConfig<std::int32_t> {};

// Whether to write to the support team: true sends a feedback mail.
class RatingFeedbackScreenConfig : public TypedScreenConfig<bool> {};

// The plain question to rate the game in its store: true rates.
class RatingScreenConfig : public TypedScreenConfig<bool> {};
