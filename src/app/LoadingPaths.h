#pragma once

#include "app/WidgetPath.h"

// Where the loading screen's widgets sit in its template, from the template's root.
namespace loading_paths {

inline constexpr const char* kTemplate = "Templates/Loading";

// The line under the loading bar.
inline constexpr WidgetPath kStatus{6};

}  // namespace loading_paths
