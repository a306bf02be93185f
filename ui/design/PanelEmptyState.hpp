#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>

#include "core/design/TypeToken.hpp"

namespace vz {

class PanelView;

// What a panel over the strip shows in place of its list when there is nothing to list: its
// symbol, a title and a line of detail, centred; or, while the panel reads what it will list, a
// small progress indicator beside one line. For assistive technology it is one static text.
class PanelEmptyState final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double spacing = 8;
    static constexpr double symbolSide = 28;
    static constexpr DesignTokens::TypeToken title{13, DesignTokens::TypeToken::Weight::semibold};
    static constexpr DesignTokens::TypeToken detail{11, DesignTokens::TypeToken::Weight::regular};

    // `symbol` is the symbol table's name of the panel's symbol.
    PanelEmptyState(PanelView* view, std::string symbol);

    // The symbol with a title and a line of detail.
    void setTexts(const QString& titleText, const QString& detailText);
    // The progress indicator and one line.
    void setReading(const QString& text);

    // The texts shown, top to bottom.
    const QStringList& texts() const { return texts_; }
    bool isReading() const { return reading_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void shown();

    PanelView* view_;
    std::string symbol_;
    QStringList texts_;
    bool reading_ = false;
};

}  // namespace vz
