#include "ui/base/OutsideDrawing.hpp"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QStringView>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

namespace vz {

namespace {

constexpr std::int64_t saturated = std::int64_t{1} << 60;

std::int64_t sum(std::int64_t a, std::int64_t b) {
    return std::min(saturated, a + b);
}

void add(OutsideDrawing::Cost& to, const OutsideDrawing::Cost& more) {
    to.elements = sum(to.elements, more.elements);
    to.pathData = sum(to.pathData, more.pathData);
    to.text = sum(to.text, more.text);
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

// One element of the document, with what it costs itself and the parts of the document it draws
// again.
struct Part {
    OutsideDrawing::Cost own{};
    std::vector<int> children{};
    std::vector<QString> names{};
};

class Measure {
  public:
    explicit Measure(const QByteArray& document) : xml_(document) {
        // As Qt's SVG reader reads: prefixes are names like others, none needs declaring.
        xml_.setNamespaceProcessing(false);
        parts_.emplace_back();
    }

    std::optional<OutsideDrawing::Cost> run() {
        if (!read() || !totals()) {
            return std::nullopt;
        }
        OutsideDrawing::Cost cost = totals_[0];
        cost.styleMatches = std::min(saturated, styleRules_ * elements_);
        cost.pictureSide = pictureSide_;
        cost.picturePixels = picturePixels_;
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
                    }
                    if (styles.back()) {
                        styleRules_ += characters.count(QLatin1Char('{'));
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
        for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
            const QString key = localName(attribute.qualifiedName());
            const QStringView value = attribute.value();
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
            }
            if (!inside(value)) {
                return false;
            }
        }
        return true;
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
                OutsideDrawing::Cost total = part.own;
                for (const int child : part.children) {
                    add(total, totals_[static_cast<std::size_t>(child)]);
                }
                for (const QString& name : part.names) {
                    // Of parts sharing a name, the dearest.
                    OutsideDrawing::Cost dearest{};
                    for (const int target : ids_.value(name)) {
                        const auto& other = totals_[static_cast<std::size_t>(target)];
                        dearest.elements = std::max(dearest.elements, other.elements);
                        dearest.pathData = std::max(dearest.pathData, other.pathData);
                        dearest.text = std::max(dearest.text, other.text);
                    }
                    add(total, dearest);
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
    std::vector<OutsideDrawing::Cost> totals_;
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
           picturePixels <= most.picturePixels;
}

std::optional<OutsideDrawing::Cost> OutsideDrawing::measure(const QByteArray& document) {
    return Measure(document).run();
}

}  // namespace vz
