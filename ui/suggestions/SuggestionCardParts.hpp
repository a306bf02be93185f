#pragma once

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include "core/design/RGB.hpp"
#include "core/design/StripPalette.hpp"

namespace vz {

// The pieces of the suggestion card. Only the card makes them.

// The card's text column: the question over the reason, each wrapped to the column's width and
// cut after its last allowed line. One static-text element for the screen reader.
class SuggestionCardText final : public QWidget {
    Q_OBJECT
  public:
    explicit SuggestionCardText(QWidget* parent);

    void setTexts(const QString& question, const QString& why);
    void setColors(const RGB& question, const RGB& why);
    // The lines as drawn.
    const QStringList& questionLines() const { return questionLines_; }
    const QStringList& whyLines() const { return whyLines_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void relayout();

    QString question_;
    QString why_;
    QStringList questionLines_;
    QStringList whyLines_;
    RGB questionColor_;
    RGB whyColor_;
};

// A small push button of the card: bordered, or filled with the accent when prominent.
class SuggestionCardButton final : public QAbstractButton {
    Q_OBJECT
  public:
    SuggestionCardButton(const QString& title, bool prominent, QWidget* parent);

    bool prominent() const { return prominent_; }
    void setColors(const StripPalette& palette, const RGB& accent);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    bool prominent_;
    bool hovered_ = false;
    StripPalette palette_;
    RGB accent_;
};

}  // namespace vz
