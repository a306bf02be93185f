#pragma once

#include <QWidget>

#include "core/design/ZezizIdu.hpp"
#include "core/onboarding/SampleNote.hpp"

namespace vz {

// The sample note the sample strip edits: its title, its lines (plain, or a checklist whose
// first line is ticked and struck through) and, when it has one, a small table, on a rounded
// card of fixed size. One element for assistive technology, "Sample note", whose value is the
// note read aloud.
class SampleNoteView final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double padding = 20;
    static constexpr double spacing = DesignTokens::ZezizIdu::Spacing::s;
    static constexpr double cellPaddingH = 8;
    static constexpr double cellPaddingV = 4;
    static constexpr double tableGap = 4;

    explicit SampleNoteView(QWidget* parent = nullptr);

    void set(const SampleNote& note, const DesignTokens::ZezizIdu::Colors& colors);
    const SampleNote& note() const { return note_; }

    // Where the table's cells are drawn, row by row (empty without a table).
    std::vector<std::vector<QRectF>> tableCells() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The top of the first line and of the table, from the title down.
    double linesTop() const;
    double lineHeight() const;

    SampleNote note_;
    DesignTokens::ZezizIdu::Colors colors_ = DesignTokens::ZezizIdu::Colors::light();
};

}  // namespace vz
