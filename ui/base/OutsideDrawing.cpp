#include "ui/base/OutsideDrawing.hpp"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QStringView>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace vz {

namespace {

constexpr std::int64_t saturated = std::int64_t{1} << 60;

// The reader's text size where a drawing sets none, in pixels.
constexpr double defaultFontSize = 16;
// How long the outline of one of the system fonts' glyphs is, at most, in letter sizes.
constexpr double outlinePerEm = 16;
// The units of a letter's size in the drawing's own fonts where one says none.
constexpr double defaultUnitsPerEm = 1000;

std::int64_t sum(std::int64_t a, std::int64_t b) {
    return std::min(saturated, a + b);
}

void add(OutsideDrawing::Cost& to, const OutsideDrawing::Cost& more) {
    to.elements = sum(to.elements, more.elements);
    to.pathData = sum(to.pathData, more.pathData);
    to.text = sum(to.text, more.text);
}

std::int64_t saturatedOf(double value) {
    return value >= static_cast<double>(saturated) || std::isnan(value)
               ? saturated
               : static_cast<std::int64_t>(std::max(0.0, std::ceil(value)));
}

// The name without its namespace prefix, in lower case: whatever prefix or case a drawing
// writes, it is judged as the reader might take it.
QString localName(QStringView qualified) {
    return qualified.mid(qualified.lastIndexOf(QLatin1Char(':')) + 1).toString().toLower();
}

// The kinds of picture a drawing may embed: pictures of pixels whose size is in their header.
bool embeddable(const QByteArray& format) {
    return format == "png" || format == "jpeg" || format == "jpg" || format == "gif" ||
           format == "bmp" || format == "webp";
}

// A number at the start of `text` (a length's unit or per cent sign after it is left); none when
// it starts with none.
std::optional<double> leadingNumber(QStringView text) {
    text = text.trimmed();
    qsizetype end = 0;
    const auto digits = [&] {
        const qsizetype from = end;
        while (end < text.size() && text[end].isDigit()) {
            ++end;
        }
        return end > from;
    };
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+'))) {
        ++end;
    }
    bool any = digits();
    if (end < text.size() && text[end] == QLatin1Char('.')) {
        ++end;
        any = digits() || any;
    }
    if (!any) {
        return std::nullopt;
    }
    if (end < text.size() && (text[end] == QLatin1Char('e') || text[end] == QLatin1Char('E'))) {
        qsizetype mark = end++;
        if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+'))) {
            ++end;
        }
        if (!digits()) {
            end = mark;
        }
    }
    bool ok = false;
    const double value = text.left(end).toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The numbers of a list of path data or points, in order, as the reader splits them: by space,
// comma, a sign, or a second point; an arc's flags may stand without a space after them.
class Numbers {
  public:
    explicit Numbers(QStringView text) : text_(text) {}

    // The next command letter, when one comes before the next number.
    std::optional<QChar> command() {
        skip();
        if (at_ < text_.size() && text_[at_].isLetter() && text_[at_] != QLatin1Char('e') &&
            text_[at_] != QLatin1Char('E')) {
            return text_[at_++];
        }
        return std::nullopt;
    }

    std::optional<double> next() {
        skip();
        qsizetype end = at_;
        if (end < text_.size() &&
            (text_[end] == QLatin1Char('-') || text_[end] == QLatin1Char('+'))) {
            ++end;
        }
        bool dot = false;
        bool any = false;
        while (end < text_.size() &&
               (text_[end].isDigit() || (!dot && text_[end] == QLatin1Char('.')))) {
            dot = dot || text_[end] == QLatin1Char('.');
            any = any || text_[end].isDigit();
            ++end;
        }
        if (!any) {
            return std::nullopt;
        }
        if (end < text_.size() &&
            (text_[end] == QLatin1Char('e') || text_[end] == QLatin1Char('E'))) {
            qsizetype exponent = end + 1;
            if (exponent < text_.size() &&
                (text_[exponent] == QLatin1Char('-') || text_[exponent] == QLatin1Char('+'))) {
                ++exponent;
            }
            if (exponent < text_.size() && text_[exponent].isDigit()) {
                end = exponent;
                while (end < text_.size() && text_[end].isDigit()) {
                    ++end;
                }
            }
        }
        const double value = text_.mid(at_, end - at_).toDouble();
        at_ = end;
        return std::isfinite(value) ? value : 0;
    }

    // An arc's flag: one digit, with or without a space after it.
    std::optional<double> flag() {
        skip();
        if (at_ < text_.size() &&
            (text_[at_] == QLatin1Char('0') || text_[at_] == QLatin1Char('1'))) {
            return text_[at_++] == QLatin1Char('1') ? 1 : 0;
        }
        return std::nullopt;
    }

    bool atEnd() {
        skip();
        return at_ >= text_.size();
    }

    // Passes over what is neither a number nor a command.
    void pass() {
        if (at_ < text_.size()) {
            ++at_;
        }
    }

  private:
    void skip() {
        while (at_ < text_.size() && (text_[at_].isSpace() || text_[at_] == QLatin1Char(','))) {
            ++at_;
        }
    }

    QStringView text_;
    qsizetype at_ = 0;
};

// How long the lines of path data are at most: a curve is no longer than the lines through its
// control points, an arc no longer than the ellipse it is on.
double pathLength(QStringView data) {
    Numbers numbers(data);
    double length = 0;
    double x = 0;
    double y = 0;
    double startX = 0;
    double startY = 0;
    QChar command = QLatin1Char('M');
    const auto to = [&](double nx, double ny) {
        length += std::hypot(nx - x, ny - y);
        x = nx;
        y = ny;
    };
    while (!numbers.atEnd()) {
        if (const auto given = numbers.command()) {
            command = *given;
            if (command == QLatin1Char('z') || command == QLatin1Char('Z')) {
                to(startX, startY);
                continue;
            }
        }
        const bool relative = command.isLower();
        const double baseX = relative ? x : 0;
        const double baseY = relative ? y : 0;
        const QChar kind = command.toUpper();
        // The points the command goes through, each after the one before.
        int points = 0;
        int values = 0;
        if (kind == QLatin1Char('M') || kind == QLatin1Char('L') || kind == QLatin1Char('T')) {
            points = 1;
        } else if (kind == QLatin1Char('S') || kind == QLatin1Char('Q')) {
            points = 2;
        } else if (kind == QLatin1Char('C')) {
            points = 3;
        } else if (kind == QLatin1Char('H') || kind == QLatin1Char('V')) {
            values = 1;
        } else if (kind == QLatin1Char('A')) {
            values = 7;
        } else {
            // Not a command the reader knows: it stops reading the path there.
            break;
        }
        if (points > 0) {
            bool whole = true;
            for (int i = 0; i < points && whole; ++i) {
                const auto px = numbers.next();
                const auto py = px ? numbers.next() : std::nullopt;
                if (!py) {
                    whole = false;
                    break;
                }
                to(baseX + *px, baseY + *py);
            }
            if (!whole) {
                break;
            }
            if (kind == QLatin1Char('M')) {
                startX = x;
                startY = y;
                command = relative ? QLatin1Char('l') : QLatin1Char('L');
            }
        } else if (values == 1) {
            const auto value = numbers.next();
            if (!value) {
                break;
            }
            if (kind == QLatin1Char('H')) {
                to(baseX + *value, y);
            } else {
                to(x, baseY + *value);
            }
        } else {
            const auto rx = numbers.next();
            const auto ry = rx ? numbers.next() : std::nullopt;
            const auto rotation = ry ? numbers.next() : std::nullopt;
            const auto large = rotation ? numbers.flag() : std::nullopt;
            const auto sweep = large ? numbers.flag() : std::nullopt;
            const auto ex = sweep ? numbers.next() : std::nullopt;
            const auto ey = ex ? numbers.next() : std::nullopt;
            if (!ey) {
                break;
            }
            const double chord = std::hypot(baseX + *ex - x, baseY + *ey - y);
            const double radius = std::max({std::abs(*rx), std::abs(*ry), chord / 2});
            length += 2 * std::numbers::pi * radius;
            x = baseX + *ex;
            y = baseY + *ey;
        }
        if (!std::isfinite(length)) {
            return length;
        }
    }
    return length;
}

// How long the lines through a list of points are, back to the first when `closed`.
double pointsLength(QStringView data, bool closed) {
    Numbers numbers(data);
    double length = 0;
    std::optional<std::pair<double, double>> first;
    std::pair<double, double> last{};
    while (!numbers.atEnd()) {
        const auto px = numbers.next();
        const auto py = px ? numbers.next() : std::nullopt;
        if (!py) {
            break;
        }
        if (first) {
            length += std::hypot(*px - last.first, *py - last.second);
        } else {
            first = {*px, *py};
        }
        last = {*px, *py};
    }
    if (closed && first) {
        length += std::hypot(first->first - last.first, first->second - last.second);
    }
    return length;
}

// The shortest pattern of every dash array set in `text` (an attribute's value, or a style's
// declarations after `key`); none when it sets none that dashes.
std::optional<double> shortestPattern(QStringView values) {
    Numbers numbers(values);
    double period = 0;
    int count = 0;
    while (!numbers.atEnd()) {
        if (const auto value = numbers.next()) {
            period += std::max(0.0, *value);
            ++count;
        } else {
            numbers.pass();
        }
    }
    if (count == 0 || !(period > 0)) {
        return std::nullopt;
    }
    return period;
}

// What a glyph of the drawing's own fonts costs each time it is drawn.
struct Glyph {
    std::int64_t pathData = 0;
    double length = 0;
};

// One element of the document, with what it costs itself and the parts of the document it draws
// again.
struct Part {
    OutsideDrawing::Cost own{};
    // The length of its lines.
    double length = 0;
    // The characters of text it draws itself.
    QString text{};
    std::vector<int> children{};
    std::vector<QString> names{};
};

// What a part costs with all it holds and draws again.
struct Total {
    OutsideDrawing::Cost cost{};
    double length = 0;
};

class Measure {
  public:
    explicit Measure(const QByteArray& document) : xml_(document) {
        // As Qt's SVG reader reads: prefixes are names like others, none needs declaring.
        xml_.setNamespaceProcessing(false);
        parts_.emplace_back();
    }

    std::optional<OutsideDrawing::Cost> run() {
        if (!read()) {
            return std::nullopt;
        }
        drawText();
        if (!totals()) {
            return std::nullopt;
        }
        OutsideDrawing::Cost cost = totals_[0].cost;
        cost.styleMatches = std::min(saturated, styleRules_ * elements_);
        cost.pictureSide = pictureSide_;
        cost.picturePixels = picturePixels_;
        cost.dashes = pattern_ ? saturatedOf(totals_[0].length / *pattern_) : 0;
        return cost;
    }

  private:
    bool read() {
        std::vector<int> open{0};
        // Whether the innermost open element is within text, and within a style sheet.
        std::vector<bool> texts{false};
        std::vector<bool> styles{false};
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
                case QXmlStreamReader::StartElement: {
                    const int index = static_cast<int>(parts_.size());
                    parts_.emplace_back();
                    parts_[static_cast<std::size_t>(open.back())].children.push_back(index);
                    const QString name = localName(xml_.qualifiedName());
                    if (!element(index, name)) {
                        return false;
                    }
                    ++elements_;
                    open.push_back(index);
                    texts.push_back(texts.back() || name == QStringLiteral("text") ||
                                    name == QStringLiteral("textarea"));
                    styles.push_back(styles.back() || name == QStringLiteral("style"));
                    break;
                }
                case QXmlStreamReader::EndElement:
                    open.pop_back();
                    texts.pop_back();
                    styles.pop_back();
                    break;
                case QXmlStreamReader::Characters: {
                    const QStringView characters = xml_.text();
                    if (texts.back()) {
                        Part& part = parts_[static_cast<std::size_t>(open.back())];
                        part.own.text = sum(part.own.text, characters.size());
                        part.text += characters;
                    }
                    if (styles.back()) {
                        styleRules_ += characters.count(QLatin1Char('{'));
                        declarations(characters);
                        if (!styleSheet(characters)) {
                            return false;
                        }
                    }
                    break;
                }
                case QXmlStreamReader::ProcessingInstruction:
                    // Qt's reader opens the style sheet such an instruction names.
                    if (xml_.processingInstructionTarget().compare(QLatin1String("xml-stylesheet"),
                                                                   Qt::CaseInsensitive) == 0) {
                        return false;
                    }
                    break;
                case QXmlStreamReader::DTD:
                    for (const QXmlStreamEntityDeclaration& entity : xml_.entityDeclarations()) {
                        // Plain text only: no file, no markup.
                        if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty() ||
                            !entity.notationName().isEmpty() ||
                            entity.value().contains(QLatin1Char('<'))) {
                            return false;
                        }
                    }
                    break;
                case QXmlStreamReader::EntityReference:
                    // One the reader could not expand: what it stands for is not known.
                    return false;
                default:
                    break;
            }
        }
        return !xml_.hasError();
    }

    // Takes an element's attributes into its part; false when the drawing is refused.
    bool element(int index, const QString& name) {
        Part& part = parts_[static_cast<std::size_t>(index)];
        part.own.elements = 1;
        const bool picture = name == QStringLiteral("image");
        const bool glyph =
            name == QStringLiteral("glyph") || name == QStringLiteral("missing-glyph");
        // The shape's sizes, by attribute.
        QHash<QString, double> sizes;
        for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
            const QString key = localName(attribute.qualifiedName());
            const QStringView value = attribute.value();
            if (key == QStringLiteral("style")) {
                declarations(value);
            } else if (key == QStringLiteral("stroke-dasharray")) {
                dashArray(value);
            } else if (key == QStringLiteral("font-size")) {
                fontSize(value);
            } else if (key == QStringLiteral("units-per-em")) {
                if (const auto units = leadingNumber(value)) {
                    unitsPerEm_ = std::min(unitsPerEm_, std::max(1.0, *units));
                }
            } else if (const auto number = leadingNumber(value)) {
                sizes.insert(key, std::abs(*number));
            }
            if (key == QStringLiteral("href")) {
                // Qt's reader takes a picture's link for a file's name unless it begins with
                // exactly "data"; any other link it resolves inside the drawing.
                if (value.startsWith(QLatin1String("data:"))) {
                    if (picture && !embedded(value)) {
                        return false;
                    }
                } else if (value.startsWith(QLatin1Char('#')) && !picture) {
                    part.names.push_back(value.mid(1).toString());
                } else {
                    return false;
                }
            } else if (key == QStringLiteral("id")) {
                ids_[value.toString()].push_back(index);
            } else if (key == QStringLiteral("d") || key == QStringLiteral("points")) {
                part.own.pathData = sum(part.own.pathData, value.size());
                const double length = key == QStringLiteral("d")
                                          ? pathLength(value)
                                          : pointsLength(value, name == QStringLiteral("polygon"));
                if (glyph) {
                    // Drawn once for every character it stands for, never where it is written.
                    Glyph& drawn = glyphs_[glyphKey(name)];
                    drawn.pathData = std::max<std::int64_t>(drawn.pathData, value.size());
                    drawn.length = std::max(drawn.length, length);
                } else {
                    part.length += length;
                }
            }
            if (!inside(value)) {
                return false;
            }
        }
        part.length += outline(name, sizes);
        fonts_ = fonts_ || name == QStringLiteral("font");
        return true;
    }

    // The key of the glyph being read: its first character, as the reader keys it, or none for
    // the glyph drawn for characters without one.
    char16_t glyphKey(const QString& name) {
        if (name != QStringLiteral("glyph")) {
            return 0;
        }
        const auto attributes = xml_.attributes();
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (localName(attribute.qualifiedName()) == QStringLiteral("unicode")) {
                return attribute.value().isEmpty() ? char16_t{0} : attribute.value()[0].unicode();
            }
        }
        return 0;
    }

    // How long the outline of a shape of these sizes is, at most.
    static double outline(const QString& name, const QHash<QString, double>& sizes) {
        const auto size = [&sizes](const char* key) {
            return sizes.value(QString::fromLatin1(key), 0);
        };
        if (name == QStringLiteral("rect")) {
            return 2 * (size("width") + size("height"));
        }
        if (name == QStringLiteral("circle")) {
            return 2 * std::numbers::pi * size("r");
        }
        if (name == QStringLiteral("ellipse")) {
            return 2 * std::numbers::pi * std::max(size("rx"), size("ry"));
        }
        if (name == QStringLiteral("line")) {
            return std::hypot(size("x1") + size("x2"), size("y1") + size("y2"));
        }
        return 0;
    }

    // Takes the dash arrays and font sizes that style declarations (a style sheet's, or an
    // element's `style`) set.
    void declarations(QStringView text) {
        const auto each = [&text](QLatin1String property, auto&& take) {
            for (qsizetype at = text.indexOf(property, 0, Qt::CaseInsensitive); at >= 0;
                 at = text.indexOf(property, at + property.size(), Qt::CaseInsensitive)) {
                QStringView rest = text.mid(at + property.size()).trimmed();
                if (!rest.startsWith(QLatin1Char(':'))) {
                    continue;
                }
                rest = rest.mid(1);
                qsizetype end = 0;
                while (end < rest.size() && rest[end] != QLatin1Char(';') &&
                       rest[end] != QLatin1Char('}') && rest[end] != QLatin1Char('"')) {
                    ++end;
                }
                take(rest.left(end));
            }
        };
        each(QLatin1String("stroke-dasharray"), [this](QStringView value) { dashArray(value); });
        each(QLatin1String("font-size"), [this](QStringView value) { fontSize(value); });
    }

    void dashArray(QStringView value) {
        if (const auto period = shortestPattern(value)) {
            pattern_ = pattern_ ? std::min(*pattern_, *period) : *period;
        }
    }

    void fontSize(QStringView value) {
        const auto size = leadingNumber(value);
        if (!size) {
            return;
        }
        const QStringView given = value.trimmed();
        qsizetype end = given.size();
        while (end > 0 && (given[end - 1].isLetter() || given[end - 1] == QLatin1Char('%'))) {
            --end;
        }
        const QStringView unit = given.mid(end);
        // Pixels to the unit, at most: an inch, a centimetre, a hundredth of the reader's size,
        // else the size of a letter.
        const auto is = [&unit](const char* name) {
            return unit.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        const double scale = is("in")                     ? 96
                             : is("cm")                   ? 38
                             : is("%")                    ? defaultFontSize / 100
                             : unit.isEmpty() || is("px") ? 1
                                                          : defaultFontSize;
        largestFontSize_ = std::max(largestFontSize_, std::abs(*size) * scale);
    }

    // What drawing each part's characters costs: with the drawing's own fonts, the path of the
    // glyph each draws (of the font that has the dearest, as the text may name any of them);
    // otherwise a glyph of the system's fonts, whose outline is a few times its size long.
    void drawText() {
        const double size = largestFontSize_ > 0 ? largestFontSize_ : defaultFontSize;
        const Glyph missing = glyphs_.value(0);
        for (Part& part : parts_) {
            for (const QChar c : std::as_const(part.text)) {
                double length = outlinePerEm * size;
                if (fonts_) {
                    const Glyph glyph = glyphs_.value(c.unicode(), missing);
                    part.own.pathData = sum(part.own.pathData, glyph.pathData);
                    part.own.elements = sum(part.own.elements, 1);
                    length = std::max(length, glyph.length * size / unitsPerEm_);
                }
                part.length += length;
            }
            part.text.clear();
        }
    }

    // Whether every `url(…)` in `value` names a part of the drawing or data inside it. Qt's reader
    // takes such a part for a paint (a gradient), never for more to draw.
    static bool inside(QStringView value) {
        for (qsizetype at = value.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); at >= 0;
             at = value.indexOf(QLatin1String("url("), at + 4, Qt::CaseInsensitive)) {
            QStringView target = value.mid(at + 4).trimmed();
            if (target.startsWith(QLatin1Char('"')) || target.startsWith(QLatin1Char('\''))) {
                target = target.mid(1).trimmed();
            }
            if (!target.startsWith(QLatin1Char('#')) &&
                !target.startsWith(QLatin1String("data:"))) {
                return false;
            }
        }
        return true;
    }

    // A style sheet may link nothing outside the drawing either.
    static bool styleSheet(QStringView text) {
        return !text.contains(QLatin1String("@import"), Qt::CaseInsensitive) && inside(text);
    }

    // Measures a picture embedded as Qt's reader decodes it: the data after the last "base64,",
    // of whatever kind its content says. Its size is read from its header, never decoded.
    bool embedded(QStringView link) {
        const qsizetype at = link.lastIndexOf(QLatin1String("base64,"));
        if (at < 0) {
            return false;
        }
        QByteArray bytes = QByteArray::fromBase64(link.mid(at + 7).toLatin1());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (!embeddable(reader.format())) {
            return false;
        }
        const QSize size = reader.size();
        if (!size.isValid()) {
            return false;
        }
        pictureSide_ = std::max<std::int64_t>({pictureSide_, size.width(), size.height()});
        picturePixels_ =
            sum(picturePixels_, std::int64_t{size.width()} * std::int64_t{size.height()});
        return true;
    }

    // What each part costs with all it holds and draws again; false when parts draw each other
    // in a loop.
    bool totals() {
        enum class State : unsigned char { unseen, open, done };
        std::vector<State> states(parts_.size(), State::unseen);
        totals_.assign(parts_.size(), {});
        std::vector<std::pair<int, bool>> stack{{0, false}};
        while (!stack.empty()) {
            const auto [index, finished] = stack.back();
            stack.pop_back();
            const auto at = static_cast<std::size_t>(index);
            const Part& part = parts_[at];
            if (finished) {
                Total total{.cost = part.own, .length = part.length};
                for (const int child : part.children) {
                    const Total& more = totals_[static_cast<std::size_t>(child)];
                    add(total.cost, more.cost);
                    total.length += more.length;
                }
                for (const QString& name : part.names) {
                    // Of parts sharing a name, the dearest.
                    Total dearest{};
                    for (const int target : ids_.value(name)) {
                        const Total& other = totals_[static_cast<std::size_t>(target)];
                        dearest.cost.elements =
                            std::max(dearest.cost.elements, other.cost.elements);
                        dearest.cost.pathData =
                            std::max(dearest.cost.pathData, other.cost.pathData);
                        dearest.cost.text = std::max(dearest.cost.text, other.cost.text);
                        dearest.length = std::max(dearest.length, other.length);
                    }
                    add(total.cost, dearest.cost);
                    total.length += dearest.length;
                }
                totals_[at] = total;
                states[at] = State::done;
                continue;
            }
            if (states[at] != State::unseen) {
                continue;
            }
            states[at] = State::open;
            stack.emplace_back(index, true);
            const auto visit = [&](int next) {
                const State state = states[static_cast<std::size_t>(next)];
                if (state == State::open) {
                    return false;
                }
                if (state == State::unseen) {
                    stack.emplace_back(next, false);
                }
                return true;
            };
            for (const int child : part.children) {
                if (!visit(child)) {
                    return false;
                }
            }
            for (const QString& name : part.names) {
                for (const int target : ids_.value(name)) {
                    if (!visit(target)) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    QXmlStreamReader xml_;
    std::vector<Part> parts_;
    std::vector<Total> totals_;
    // The glyphs of the drawing's own fonts, by character (0: the one for characters without).
    QHash<char16_t, Glyph> glyphs_;
    bool fonts_ = false;
    double unitsPerEm_ = defaultUnitsPerEm;
    double largestFontSize_ = 0;
    // The shortest dash pattern set anywhere.
    std::optional<double> pattern_;
    QHash<QString, std::vector<int>> ids_;
    std::int64_t elements_ = 0;
    std::int64_t styleRules_ = 0;
    std::int64_t pictureSide_ = 0;
    std::int64_t picturePixels_ = 0;
};

}  // namespace

bool OutsideDrawing::Cost::within(const Cost& most) const {
    return elements <= most.elements && pathData <= most.pathData && text <= most.text &&
           styleMatches <= most.styleMatches && pictureSide <= most.pictureSide &&
           picturePixels <= most.picturePixels && dashes <= most.dashes;
}

std::optional<OutsideDrawing::Cost> OutsideDrawing::measure(const QByteArray& document) {
    return Measure(document).run();
}

}  // namespace vz
