// The places of the window's elements at a DPI, from one design at 96 dots per inch.
#pragma once

#include <array>

namespace tarvik {

// Where an element stands in the window's client area, in pixels.
struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The places of the window's elements: one fixed design at 96 dots per inch, scaled to the
// window's DPI. The window keeps this size; it is never resized by the user.
struct WindowLayout {
    Box Label1, Label2, OpenB, ltarget, MassageB, ReportB, WriteB, HintT, ExitB;
    // The etched lines: below the title, between each two buttons, above and below the hint.
    std::array<Box, 6> lines;
    int clientWidth = 0;
    int clientHeight = 0;
};

WindowLayout LayoutAt(int dpi);

}  // namespace tarvik
