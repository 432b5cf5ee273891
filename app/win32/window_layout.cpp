// The places of the window's elements at a DPI, from one design at 96 dots per inch.
#include "app/win32/window_layout.h"

namespace tarvik {
namespace {

// The design at 96 DPI, as wide as the Qt window.
constexpr int kDesignDpi = 96;
constexpr int kClientWidth = 520;
constexpr int kMargin = 11;
constexpr int kTitleHeight = 42;
constexpr int kVersionWidth = 120;
constexpr int kLabelHeight = 16;
constexpr int kButtonWidth = 170;
constexpr int kButtonHeight = 25;
constexpr int kTargetGap = 10;
constexpr int kHintHeight = 68;
constexpr int kLineHeight = 2;
constexpr int kLineGap = 8;

// Lays the rows out from the top, one thin line between each two.
class RowCursor {
  public:
    explicit RowCursor(int top) : y_(top) {}
    Box Row(int x, int width, int height) {
        const Box row{x, y_, width, height};
        y_ += height;
        return row;
    }
    Box Line() {
        y_ += kLineGap;
        const Box line{kMargin, y_, kClientWidth - 2 * kMargin, kLineHeight};
        y_ += kLineHeight + kLineGap;
        return line;
    }
    // Where the next row starts.
    int Top() const { return y_; }

  private:
    int y_;
};

Box Scaled(const Box& box, int dpi) {
    // Adding half the divisor rounds to the nearest pixel, which holds for values of zero or more.
    const auto scale = [dpi](int value) { return (value * dpi + kDesignDpi / 2) / kDesignDpi; };
    // Scaling the edges rather than the sizes keeps neighbours from overlapping by rounding.
    const int left = scale(box.x);
    const int top = scale(box.y);
    // The size is the distance between two rounded edges. At 120 DPI a button from 11 to 181 gets
    // edges 14 and 226, so it is 212 wide, while scaling 170 alone would give 213.
    return {left, top, scale(box.x + box.width) - left, scale(box.y + box.height) - top};
}

}  // namespace

WindowLayout LayoutAt(int dpi) {
    WindowLayout design;
    RowCursor rows(6);
    // The title is centred over the whole width; the version stands at its top right, beside
    // it rather than over it.
    design.Label2 = {kClientWidth - kMargin - kVersionWidth, rows.Top(), kVersionWidth,
                     kLabelHeight};
    design.Label1 = rows.Row(kMargin + kVersionWidth, kClientWidth - 2 * (kMargin + kVersionWidth),
                             kTitleHeight);
    design.lines[0] = rows.Line();
    design.OpenB = rows.Row(kMargin, kButtonWidth, kButtonHeight);
    const int targetLeft = kMargin + kButtonWidth + kTargetGap;
    design.ltarget = {targetLeft, design.OpenB.y + (kButtonHeight - kLabelHeight) / 2,
                      kClientWidth - kMargin - targetLeft, kLabelHeight};
    design.lines[1] = rows.Line();
    design.MassageB = rows.Row(kMargin, kButtonWidth, kButtonHeight);
    design.lines[2] = rows.Line();
    design.ReportB = rows.Row(kMargin, kButtonWidth, kButtonHeight);
    design.lines[3] = rows.Line();
    design.WriteB = rows.Row(kMargin, kButtonWidth, kButtonHeight);
    design.lines[4] = rows.Line();
    design.HintT = rows.Row(kMargin, kClientWidth - 2 * kMargin, kHintHeight);
    design.lines[5] = rows.Line();
    design.ExitB = rows.Row(kMargin, kButtonWidth, kButtonHeight);
    design.clientWidth = kClientWidth;
    design.clientHeight = rows.Top() + kMargin;

    WindowLayout layout;
    for (auto [from, to] : {std::pair{&design.Label1, &layout.Label1},
                            {&design.Label2, &layout.Label2},
                            {&design.OpenB, &layout.OpenB},
                            {&design.ltarget, &layout.ltarget},
                            {&design.MassageB, &layout.MassageB},
                            {&design.ReportB, &layout.ReportB},
                            {&design.WriteB, &layout.WriteB},
                            {&design.HintT, &layout.HintT},
                            {&design.ExitB, &layout.ExitB}}) {
        *to = Scaled(*from, dpi);
    }
    for (std::size_t line = 0; line < design.lines.size(); ++line) {
        layout.lines[line] = Scaled(design.lines[line], dpi);
    }
    const Box client = Scaled({0, 0, design.clientWidth, design.clientHeight}, dpi);
    layout.clientWidth = client.width;
    layout.clientHeight = client.height;
    return layout;
}

}  // namespace tarvik
