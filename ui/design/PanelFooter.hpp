#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/design/TypeToken.hpp"

namespace vz {

class PanelView;

// The footer of a panel over the strip: the sentence about the last thing done (with a check
// mark, or a warning triangle in the warning colour for a failure), wrapped to at most two
// lines, or else the panel's key hints (a key in bold and what it does) from the left, and
// one more at the right edge when the panel has one. For assistive technology it is one static
// text: the sentence, or the hints.
class PanelFooter final : public QWidget {
    Q_OBJECT
  public:
    // A key hint: the key as the footer writes it, and what it does.
    using Hint = std::pair<QString, QString>;

    // The footer's sizes, in points.
    struct Metrics {
        double insetH = 20;
        double insetV = 12;
        // Between two hints, and between a hint's key and its words.
        double hintSpacing = 12;
        double keySpacing = 4;
        // The sentence's symbol, the column it stands in, and the space before the text.
        double symbolSide = 12;
        double symbolColumn = 12;
        double labelSpacing = 6;
        int messageLines = 2;
    };
    static constexpr DesignTokens::TypeToken font{11, DesignTokens::TypeToken::Weight::regular};
    static constexpr DesignTokens::TypeToken keyFont{11, DesignTokens::TypeToken::Weight::semibold};

    PanelFooter(PanelView* view, Metrics metrics, std::vector<Hint> hints,
                std::optional<Hint> trailingHint = std::nullopt);

    // The width the footer lays its sentence out in (the panel's width).
    void setPreferredWidth(double width);
    // Shows a sentence instead of the hints; none: the hints.
    void setMessage(const std::optional<std::string>& message, bool isError);

    // The message's lines as drawn (at most two); empty while the hints show.
    const QStringList& messageLines() const { return lines_; }
    bool showsHints() const { return !message_; }
    const std::vector<Hint>& hints() const { return hints_; }
    const std::optional<Hint>& trailingHint() const { return trailing_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double textWidth() const;
    void relayout();

    PanelView* view_;
    Metrics metrics_;
    std::vector<Hint> hints_;
    std::optional<Hint> trailing_;
    double preferredWidth_ = 0;
    std::optional<QString> message_;
    bool isError_ = false;
    QStringList lines_;
};

}  // namespace vz
