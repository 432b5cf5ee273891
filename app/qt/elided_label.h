// A one-line label that shows a path too long for it shortened around its installation.
#pragma once

#include <QLabel>
#include <string>

namespace tarvik {

// A one-line label that shows a path too long for it shortened (ShortenedPath), so that the
// installation folder's name and the file name stay visible. text() keeps the whole path.
class ElidedLabel final : public QLabel {
    Q_OBJECT

  public:
    using QLabel::QLabel;

    // The folder of the path's installation, as the path starts with it; none when empty.
    void SetInstallation(std::string installation);
    // The text as it is drawn in the label's present width.
    QString ShownText() const;

    // However long the text, the label asks for no more room than its layout gives it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string installation_;
};

}  // namespace tarvik
