// A one-line label that leaves out the middle of a text too long for it.
#pragma once

#include <QLabel>

namespace tarvik {

// A one-line label that shows a text too long for it with its middle left out, so both the
// start of a path and its file name stay visible. text() keeps the whole text.
class ElidedLabel final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

    // The text as it is drawn in the label's present width.
    QString ShownText() const;

    // However long the text, the label asks for no more room than its layout gives it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvik
