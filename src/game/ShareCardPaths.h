#pragma once

#include "app/WidgetPath.h"

// Where the share card's widgets sit in its template, from the template's root.
namespace share_card_paths {

inline constexpr const char* kTemplate = "Templates/ShareCard";

inline constexpr WidgetPath kTitlePlate{1};
inline constexpr WidgetPath kFace{2};
inline constexpr WidgetPath kNicknamePlate{3};
inline constexpr WidgetPath kNickname = kNicknamePlate / 0;

inline constexpr WidgetPath kPanel{4};
// The result's lines, stacked in the panel in this order; a line the card leaves out gives up
// its room.
inline constexpr WidgetPath kLines = kPanel / 0;
inline constexpr WidgetPath kPassed = kLines / 0;
inline constexpr WidgetPath kBest = kLines / 1;
inline constexpr WidgetPath kPercentile = kLines / 2;
inline constexpr WidgetPath kStreak = kLines / 3;
inline constexpr WidgetPath kDate = kLines / 4;

inline constexpr WidgetPath kRibbon{5};
inline constexpr WidgetPath kTitle = kRibbon / 0;

}  // namespace share_card_paths
