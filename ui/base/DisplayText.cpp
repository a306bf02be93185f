#include "ui/base/DisplayText.hpp"

#include <QChar>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace vz {

namespace {

bool breaksLine(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Embeddings, overrides, their terminator and the isolates.
bool isBidiControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

QString DisplayText::line(const QString& text) {
    QString out;
    out.reserve(std::min(text.size(), longest) + 2);
    bool rightToLeft = false;
    bool spaced = false;
    qsizetype shown = 0;
    // Where the last character shown starts in `out`.
    qsizetype last = 0;
    bool cut = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const bool shows = breaksLine(c) ? !spaced : !isControl(c) && !isBidiControl(c);
        if (shows && shown == longest) {
            cut = true;
            break;
        }
        if (breaksLine(c)) {
            if (!spaced) {
                last = out.size();
                out.append(QLatin1Char(' '));
                ++shown;
            }
            spaced = true;
            continue;
        }
        spaced = false;
        if (!shows) {
            continue;
        }
        const auto direction = QChar::direction(c);
        rightToLeft = rightToLeft || direction == QChar::DirR || direction == QChar::DirAL;
        last = out.size();
        out.append(QString::fromUcs4(&c, 1));
        ++shown;
    }
    // A line cut short says so: its last character gives way to "…".
    if (cut) {
        out.truncate(last);
        while (!out.isEmpty() && out.back().isSpace()) {
            out.chop(1);
        }
        out.append(QChar(0x2026));
    }
    if (rightToLeft) {
        out.prepend(QChar(0x2068));
        out.append(QChar(0x2069));
    }
    return out;
}

QString DisplayText::line(std::string_view utf8) {
    // A character takes at most four bytes: past this many, nothing read could be shown unless
    // the text is mostly controls, which show nothing anyway.
    constexpr std::size_t read = static_cast<std::size_t>(longest) * 16;
    if (utf8.size() > read) {
        std::size_t end = read;
        while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
            --end;
        }
        utf8 = utf8.substr(0, end);
    }
    return line(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

namespace {

constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popDirectionalIsolate(0x2069);

// A piece of a line without the isolate `line` put around it.
QString unisolated(QString text) {
    if (text.startsWith(firstStrongIsolate) && text.endsWith(popDirectionalIsolate)) {
        text = text.mid(1, text.size() - 2);
    }
    return text;
}

// At most `bytes` bytes of the end of a UTF-8 text, starting on a character.
std::string_view lastBytes(std::string_view utf8, std::size_t bytes) {
    if (utf8.size() <= bytes) {
        return utf8;
    }
    std::size_t start = utf8.size() - bytes;
    while (start < utf8.size() && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) {
        ++start;
    }
    return utf8.substr(start);
}

bool holdsRightToLeft(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
}

void plainLabel(QLabel& label) {
    label.setTextFormat(Qt::PlainText);
    label.setOpenExternalLinks(false);
    label.setTextInteractionFlags(label.textInteractionFlags() & ~Qt::LinksAccessibleByMouse &
                                  ~Qt::LinksAccessibleByKeyboard);
}

}  // namespace

QString DisplayText::path(std::string_view utf8) {
    const QString start = line(utf8);
    const QString whole = unisolated(start);
    // `line` read the whole path when it did not reach its longest.
    if (whole.size() <= longestPath) {
        return start;
    }
    // The end, read on its own: a character takes at most four bytes.
    QString tail = unisolated(line(lastBytes(utf8, static_cast<std::size_t>(longestPath) * 4)));
    if (const qsizetype slash = tail.lastIndexOf(QLatin1Char('/')); slash >= 0) {
        tail = tail.mid(slash);
    }
    // The name keeps at most two thirds of the line; the rest is the path's start.
    const qsizetype room = longestPath - 1;
    tail = tail.right(room * 2 / 3);
    QString shown = whole.left(room - tail.size()) + QChar(0x2026) + tail;
    if (holdsRightToLeft(shown)) {
        shown = firstStrongIsolate + shown + popDirectionalIsolate;
    }
    return shown;
}

QString DisplayText::elided(const QString& text, const QFontMetricsF& metrics, double width,
                            Qt::TextElideMode mode) {
    if (mode == Qt::ElideNone || metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    const bool isolated = text.size() >= 2 && text.startsWith(firstStrongIsolate) &&
                          text.endsWith(popDirectionalIsolate);
    const QString inner = isolated ? text.mid(1, text.size() - 2) : text;
    QString cut = metrics.elidedText(inner, mode, width);
    if (cut.isEmpty()) {
        return cut;
    }
    // Where the mark stands: at the end, at the start, or past what is kept of the start.
    constexpr QChar ellipsis(0x2026);
    qsizetype mark = -1;
    if (mode == Qt::ElideRight) {
        mark = cut.endsWith(ellipsis) ? cut.size() - 1 : -1;
    } else if (mode == Qt::ElideLeft) {
        mark = cut.startsWith(ellipsis) ? 0 : -1;
    } else {
        qsizetype kept = 0;
        while (kept < cut.size() && kept < inner.size() && cut.at(kept) == inner.at(kept)) {
            ++kept;
        }
        mark = kept < cut.size() && cut.at(kept) == ellipsis ? kept : -1;
    }
    if (mark >= 0) {
        qsizetype after = mark + 1;
        while (after < cut.size() && cut.at(after).isSpace()) {
            ++after;
        }
        qsizetype before = mark;
        while (before > 0 && cut.at(before - 1).isSpace()) {
            --before;
        }
        cut = cut.left(before) + ellipsis + cut.mid(after);
    }
    return isolated ? firstStrongIsolate + cut + popDirectionalIsolate : cut;
}

QStringList DisplayText::wrapped(const QString& text, const QFont& font, double width,
                                 int maxLines) {
    QStringList lines;
    if (text.isEmpty() || maxLines <= 0 || !(width > 0)) {
        return lines;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).simplified();
            lines << elided(rest, QFontMetricsF(font), width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QString DisplayText::elidedPath(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width) {
        return path;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = slash > 0 ? path.mid(slash) : QString();
    const int nameWidth = metrics.horizontalAdvance(name);
    // The name, and at least a few characters of the folder before it.
    if (name.isEmpty() || nameWidth + metrics.horizontalAdvance(QStringLiteral("/ab…")) > width) {
        return elided(path, QFontMetricsF(metrics), width, Qt::ElideMiddle);
    }
    return elided(path.left(slash), QFontMetricsF(metrics), width - nameWidth) + name;
}

QString DisplayText::pathsIn(std::string_view utf8) {
    // Messages are short; a long one is read no further than its paths could be shown.
    utf8 = utf8.substr(0, std::min(utf8.size(), static_cast<std::size_t>(longest) * 64));
    QString out;
    std::size_t at = 0;
    while (at < utf8.size() && out.size() < longest) {
        std::size_t end = at;
        while (end < utf8.size() && utf8[end] != ' ') {
            ++end;
        }
        const std::string_view run = utf8.substr(at, end - at);
        const bool isPath = run.find('/') != std::string_view::npos &&
                            run.size() > static_cast<std::size_t>(longestPath);
        out += isPath ? path(run) : line(run);
        if (end < utf8.size()) {
            out += QLatin1Char(' ');
        }
        at = end + 1;
    }
    return line(out);
}

QLabel* DisplayText::label(const QString& text, QWidget* parent) {
    auto* shown = new QLabel(parent);
    plainLabel(*shown);
    shown->setText(text);
    return shown;
}

void DisplayText::makePlain(QWidget* root) {
    if (root == nullptr) {
        return;
    }
    if (auto* label = qobject_cast<QLabel*>(root)) {
        plainLabel(*label);
    }
    for (QLabel* label : root->findChildren<QLabel*>()) {
        plainLabel(*label);
    }
}

void DisplayText::setAlertTexts(QMessageBox& box, const QString& text, const QString& informative) {
    box.setTextFormat(Qt::PlainText);
    makePlain(&box);
    box.setText(text);
    if (informative.isEmpty()) {
        box.setInformativeText(QString());
        return;
    }
    // The box makes its informative label on the first text it is given, reading markup and
    // opening links: it gets a blank first, is made plain, and only then holds the text.
    box.setInformativeText(QStringLiteral(" "));
    makePlain(&box);
    box.setInformativeText(informative);
}

QString DisplayText::toolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) {
        return text;
    }
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

}  // namespace vz
