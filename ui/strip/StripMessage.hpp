#pragma once

#include <QStringList>
#include <QTimer>
#include <string>

#include "ui/strip/StripWidget.hpp"

namespace vz {

// A message in place of the row: a symbol, or a small spinner while something is under way, and
// up to two lines of text at most 380 wide, as tall as a key. One element for assistive
// technology, read as its text.
class StripMessage final : public StripWidget {
    Q_OBJECT
  public:
    StripMessage(const std::string& text, const std::string& systemImage, bool progress,
                 QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    const std::string& systemImage() const { return systemImage_; }
    bool progress() const { return progress_; }
    // The lines as laid out.
    const QStringList& lines() const { return lines_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr double spacing = 6;
    static constexpr double paddingH = 10;
    static constexpr double symbolSide = 14;
    static constexpr double spinnerSide = 12;
    static constexpr int maxLines = 2;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void environmentChanged() override;

  private:
    void relayout();
    double glyphSide() const { return progress_ ? spinnerSide : symbolSide; }

    QString text_;
    std::string systemImage_;
    bool progress_;
    QStringList lines_;
    QTimer spin_;
    int spinStep_ = 0;
};

}  // namespace vz
