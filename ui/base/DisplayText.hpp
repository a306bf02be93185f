#pragma once

#include <QString>
#include <QStringList>
#include <Qt>
#include <string_view>

class QFont;
class QFontMetrics;
class QFontMetricsF;
class QLabel;
class QMessageBox;
class QWidget;

namespace vz {

// Text that comes from outside (other apps' titles and names, media titles, messages that quote
// them) as a view may draw it: on one line, with nothing that can hide or reorder what is
// drawn. Tabs and line breaks become one space; other control characters and the bidi controls
// that embed, override or isolate are removed; text holding right-to-left letters is isolated
// (U+2068 … U+2069), so that it cannot reorder what follows it. A longer line is cut to its
// first `longest` characters, the last of them "…", and no more of it is read than they need: no
// view lays out more of one line than fits a screen, whatever length it was handed.
//
// Every label, alert and tooltip of the program shows such text as plain text: never read as
// markup, with no link to open and no image to load. The helpers below set that up.
struct DisplayText {
    static constexpr qsizetype longest = 1000;

    static QString line(const QString& text);
    static QString line(std::string_view utf8);

    // A line as drawn in `width` pixels: whole when it fits, else cut where `mode` says, with
    // "…" in place of what is left out and no space beside the mark, the same rule as a line cut
    // to its longest. A right-to-left line keeps its isolates around what is shown. Every view
    // that cuts a text to its room cuts it here.
    static QString elided(const QString& text, const QFontMetricsF& metrics, double width,
                          Qt::TextElideMode mode = Qt::ElideRight);

    // A text wrapped at word boundaries (anywhere in a word longer than `width`) to at most
    // `maxLines` lines; the last line takes the rest, cut as `elided` cuts it.
    static QStringList wrapped(const QString& text, const QFont& font, double width, int maxLines);

    // A file's path as one such line. A path longer than `longestPath` characters keeps its start
    // and its end, the file's own name (or as much of the name's end as fits), with "…" in place
    // of the middle; no more than its two ends is read.
    static constexpr qsizetype longestPath = 160;
    static QString path(std::string_view utf8);
    // A path as drawn in `width` pixels: whole when it fits, else its folder cut at its end with
    // "…" before the file's own name, or, when the name alone is too wide, cut in its middle.
    static QString elidedPath(const QString& path, const QFontMetrics& metrics, int width);
    // A line of text that quotes paths (a system's error message): each run of it without spaces
    // that holds a "/" and is longer than `longestPath` is cut in its middle as `path` cuts it.
    static QString pathsIn(std::string_view utf8);

    // A label that shows its text as plain text, with no link to open.
    static QLabel* label(const QString& text, QWidget* parent);
    // Makes `root`, when it is a label, and every label inside it show plain text with no link
    // to open.
    static void makePlain(QWidget* root);
    // An alert's main and informative texts, each shown as plain text (the informative label is
    // made plain before it first holds the text, so nothing in it is ever read as markup).
    static void setAlertTexts(QMessageBox& box, const QString& text, const QString& informative);
    // A tooltip that shows `text` as it is: tooltips read markup, so text that could be taken
    // for it is escaped.
    static QString toolTip(const QString& text);
};

}  // namespace vz
