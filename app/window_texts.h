// The texts of the window's elements and its title's font, the same in every front end.
#pragma once

#include "tarvik_version.h"

namespace tarvik::window_text {

// The texts of the window's elements, the same in every front end.
inline constexpr const char* kTitle = "Form1";
inline constexpr const char* kLabel1 = "Tarvik";
inline constexpr const char* kLabel2 = "Version " TARVIK_VERSION;
inline constexpr const char* kOpenB = "Open Mission File";
inline constexpr const char* kTarget = "Target: ";
inline constexpr const char* kMassageB = "Massage File";
inline constexpr const char* kReportB = "Generate Report";
inline constexpr const char* kWriteB = "Write";
inline constexpr const char* kExitB = "Exit";
// The caption of every message box.
inline constexpr const char* kMessageCaption = "Tarvik";

// Label1's font; where it is missing the platform picks the nearest one.
inline constexpr const char* kTitleFont = "MS Sans Serif";
inline constexpr int kTitlePointSize = 24;

}  // namespace tarvik::window_text
