#pragma once

#include "app/WidgetPath.h"

// Where the story reader's widgets sit in its template, from the template's root.
namespace story_paths {

inline constexpr const char* kTemplate = "Templates/FunStory";

inline constexpr WidgetPath kBack = WidgetPath{0} / 0;
inline constexpr WidgetPath kCounter = WidgetPath{0} / 1;
inline constexpr WidgetPath kTitle = WidgetPath{1} / 1;
// Put back to its start for every story.
inline constexpr WidgetPath kScroll = WidgetPath{2} / 0;
inline constexpr WidgetPath kContent = kScroll / 0;
// The bar that holds Next: hidden as each story shows, shown a while later.
inline constexpr WidgetPath kControlBar{3};
inline constexpr WidgetPath kNext = kControlBar / 0;

}  // namespace story_paths
