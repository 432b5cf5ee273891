// A Qt font's measure of the texts the window's rules fit into its elements.
#pragma once

#include <QFontMetrics>

#include "app/text_width.h"

namespace tarvik {

// The width in pixels of a UTF-8 text drawn with the font of metrics.
TextWidth WidthIn(const QFontMetrics& metrics);

}  // namespace tarvik
