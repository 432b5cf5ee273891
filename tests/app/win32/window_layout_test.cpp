// Tests of the Win32 window's layout: each edge rounded to the nearest pixel at another DPI.
#include "app/win32/window_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "support/case_name.h"

namespace tarvik::test {
namespace {

struct LayoutCase {
    const char* name;
    int dpi;
    std::function<Box(const WindowLayout&)> element;
    Box expected;
};

void PrintTo(const LayoutCase& layoutCase, std::ostream* out) {
    *out << layoutCase.name;
}

class WindowLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// At another DPI every edge of the design goes to the nearest pixel, a half up; cut off, the
// elements would stand a pixel up and left of where they belong.
TEST_P(WindowLayoutTest, RoundsEachEdgeToTheNearestPixel) {
    const LayoutCase& c = GetParam();
    const Box box = c.element(LayoutAt(c.dpi));
    EXPECT_EQ(box.x, c.expected.x);
    EXPECT_EQ(box.y, c.expected.y);
    EXPECT_EQ(box.width, c.expected.width);
    EXPECT_EQ(box.height, c.expected.height);
}

Box OpenB(const WindowLayout& layout) {
    return layout.OpenB;
}
Box HintT(const WindowLayout& layout) {
    return layout.HintT;
}
Box ExitB(const WindowLayout& layout) {
    return layout.ExitB;
}
Box Label2(const WindowLayout& layout) {
    return layout.Label2;
}
Box Client(const WindowLayout& layout) {
    return {0, 0, layout.clientWidth, layout.clientHeight};
}

// The design at 96 DPI: OpenB at (11, 66), 170 by 25; HintT at (11, 238), 498 by 68; ExitB at
// (11, 324), 170 by 25; Label2 at (389, 6), 120 by 16; the client area 520 by 360.
INSTANTIATE_TEST_SUITE_P(
    Dpis, WindowLayoutTest,
    ::testing::Values(LayoutCase{"OpenBAt96", 96, OpenB, {11, 66, 170, 25}},
                      LayoutCase{"ClientAt96", 96, Client, {0, 0, 520, 360}},
                      // 11 * 1.25 = 13.75 and 181 * 1.25 = 226.25: 14 and 226.
                      LayoutCase{"OpenBAt120", 120, OpenB, {14, 83, 212, 31}},
                      LayoutCase{"HintTAt120", 120, HintT, {14, 298, 622, 85}},
                      LayoutCase{"Label2At120", 120, Label2, {486, 8, 150, 20}},
                      LayoutCase{"ClientAt120", 120, Client, {0, 0, 650, 450}},
                      // 11 * 1.5 = 16.5 and 91 * 1.5 = 136.5: 17 and 137.
                      LayoutCase{"OpenBAt144", 144, OpenB, {17, 99, 255, 38}},
                      LayoutCase{"ExitBAt144", 144, ExitB, {17, 486, 255, 38}},
                      LayoutCase{"Label2At144", 144, Label2, {584, 9, 180, 24}},
                      LayoutCase{"ClientAt144", 144, Client, {0, 0, 780, 540}}),
    CaseName());

}  // namespace
}  // namespace tarvik::test
