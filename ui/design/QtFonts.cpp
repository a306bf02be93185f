/*
 * Turns design type tokens into QFonts. Sizes are scaled from logical pixels to Qt points by the
 * primary screen's logical DPI. The UI family is chosen once per process from the system font and
 * the installed families, and named fonts are matched against the font database by
 * PostScript-style name. The metric helpers build the token's font anew on each call and measure
 * it.
 */
#include "ui/design/QtFonts.hpp"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include "core/design/StripTheme.hpp"
#include "ui/base/QtText.hpp"

namespace vz {

namespace {

// Falls back to 96 when there is no application, no primary screen or no positive reading.
double logicalDpi() {
    if (QGuiApplication::instance() != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const double dpi = screen->logicalDotsPerInchY();
            if (dpi > 0) {
                return dpi;
            }
        }
    }
    return 96.0;  // what X11 and the offscreen platform report by default
}

QString withoutSpaces(QString text) {
    return text.remove(QLatin1Char(' '));
}

}  // namespace

// At 96 dpi a design size of 13 becomes 13 * 72 / 96 = 9.75 points; at 120 dpi it becomes 7.8.
double QtFonts::pointSize(double designSize) {
    return designSize * 72.0 / logicalDpi();
}

QFont::Weight QtFonts::weight(DesignTokens::TypeToken::Weight weight) {
    using W = DesignTokens::TypeToken::Weight;
    switch (weight) {
        case W::regular:
            return QFont::Normal;
        case W::medium:
            return QFont::Medium;
        case W::semibold:
            return QFont::DemiBold;
        case W::bold:
            return QFont::Bold;
    }
    return QFont::Normal;
}

// An empty family, or one equal (in any case) to a default face, counts as unchosen. The first
// narrower face found in `installed`, in list order, then replaces it: "DejaVu Sans" with only
// Noto Sans installed gives "Noto Sans". If neither is installed, the system family is kept.
QString QtFonts::uiFamily(const QString& systemFamily, const QStringList& installed) {
    const bool chosen = std::none_of(defaultFaces.begin(), defaultFaces.end(), [&](const char* f) {
        return systemFamily.compare(QLatin1String(f), Qt::CaseInsensitive) == 0;
    });
    if (chosen && !systemFamily.isEmpty()) {
        return systemFamily;
    }
    for (const char* face : narrowerFaces) {
        if (installed.contains(QLatin1String(face), Qt::CaseInsensitive)) {
            return QLatin1String(face);
        }
    }
    return systemFamily;
}

QFont QtFonts::uiFont() {
    // The family is worked out once, on the first call. The font itself is read afresh on each
    // call, so its size and other settings follow the system.
    static const QString family = [] {
        const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        return uiFamily(system.family(), QFontDatabase::families());
    }();
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // The family is replaced only when it differs, leaving a chosen system font untouched.
    if (font.family() != family) {
        font.setFamilies({family});
    }
    return font;
}

QFont QtFonts::font(const DesignTokens::TypeToken& token) {
    const bool monospaced = token.design == DesignTokens::TypeToken::Design::monospaced;
    QFont font = monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : uiFont();
    // The token's size replaces the system size, so the result does not depend on the desktop's
    // font size.
    font.setPointSizeF(pointSize(token.size));
    font.setWeight(weight(token.weight));
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    // Asks for the font's tabular-figure feature, so digits take equal widths.
    if (token.monospacedDigits) {
        font.setFeature(QFont::Tag("tnum"), 1);
    }
#endif
    return font;
}

std::optional<QFont> QtFonts::fontNamed(std::string_view name, double designSize) {
    const QString full = QtText::toQString(name);
    // Splits at the last hyphen: "Foo-Bar-Bold" gives family "Foo-Bar" and style "Bold"; a name
    // with no hyphen is all family, with an empty style.
    const qsizetype hyphen = full.lastIndexOf(QLatin1Char('-'));
    const QString familyPart = hyphen < 0 ? full : full.left(hyphen);
    const QString stylePart = hyphen < 0 ? QString() : full.mid(hyphen + 1);
    if (familyPart.isEmpty()) {
        return std::nullopt;
    }
    for (const QString& family : QFontDatabase::families()) {
        // Families are compared with their spaces removed and in any case, so a database family
        // "Noto Sans Mono" matches "NotoSansMono".
        if (withoutSpaces(family).compare(familyPart, Qt::CaseInsensitive) != 0) {
            continue;
        }
        const QStringList styles = QFontDatabase::styles(family);
        for (const QString& style : styles) {
            // With no style written, only a style named "Regular" or "Book" matches.
            const bool regular = stylePart.isEmpty() && (style == QLatin1String("Regular") ||
                                                         style == QLatin1String("Book"));
            if (regular || withoutSpaces(style).compare(stylePart, Qt::CaseInsensitive) == 0) {
                // The 12 is replaced at once by the design size below.
                QFont font = QFontDatabase::font(family, style, 12);
                font.setPointSizeF(pointSize(designSize));
                return font;
            }
        }
    }
    return std::nullopt;
}

QFont QtFonts::monospacedLabelFont(double designSize) {
    // Falls back to the system fixed-pitch font when the theme's named font is not installed.
    if (auto named = fontNamed(StripTheme::monoFontName, designSize)) {
        return *named;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(pointSize(designSize));
    font.setWeight(QFont::DemiBold);
    return font;
}

double QtFonts::lineHeight(const DesignTokens::TypeToken& token) {
    // Rounded up so that stacked lines land on whole units: a height of 15.2 gives 16.
    return std::ceil(QFontMetricsF(font(token)).height());
}

double QtFonts::textWidth(const QString& text, const DesignTokens::TypeToken& token) {
    return QFontMetricsF(font(token)).horizontalAdvance(text);
}

}  // namespace vz
