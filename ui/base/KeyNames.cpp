#include "ui/base/KeyNames.hpp"

#include <QCoreApplication>
#include <QTranslator>
#include <array>
#include <utility>
#include <vector>

#include "platform/api/Keys.hpp"
#include "ui/base/QtText.hpp"

namespace vz {

namespace {

// The modifiers in the order this desktop writes them, with the glyph and the bit each stands for.
struct Modifier {
    std::string_view glyph;
    std::uint32_t bit;
    std::string_view name;
};

constexpr std::array<Modifier, 4> modifiers = {{
    {"⌃", Keys::Modifier::control, "Super"},
    {"⌘", Keys::Modifier::command, "Ctrl"},
    {"⌥", Keys::Modifier::option, "Alt"},
    {"⇧", Keys::Modifier::shift, "Shift"},
}};

// The keys the home platform writes as glyphs, and their names here. The arrows are written as
// arrows on this desktop too.
constexpr std::array<std::pair<std::string_view, std::string_view>, 22> keyGlyphs = {{
    {"↩", "Return"}, {"⏎", "Return"},   {"⌅", "Enter"},     {"⌤", "Enter"}, {"⎋", "Esc"},
    {"⇥", "Tab"},    {"⇤", "Backtab"},  {"⌫", "Backspace"}, {"⌦", "Del"},   {"⌧", "Clear"},
    {"⇞", "PgUp"},   {"⇟", "PgDown"},   {"↖", "Home"},      {"↘", "End"},   {"␣", "Space"},
    {"⏏", "Eject"},  {"⇪", "CapsLock"}, {"⌽", "Power"},     {"←", "←"},     {"→", "→"},
    {"↑", "↑"},      {"↓", "↓"},
}};

// The length in bytes of the UTF-8 character that starts at `text[at]`.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = 3;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    return std::min(length, text.size() - at);
}

std::string_view characterAt(std::string_view text, std::size_t at) {
    return text.substr(at, characterLength(text, at));
}

const Modifier* modifierOf(std::string_view glyph) {
    for (const auto& modifier : modifiers) {
        if (modifier.glyph == glyph) {
            return &modifier;
        }
    }
    return nullptr;
}

bool isWordCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The key written right after modifier glyphs in a sentence: a word ("Return", "K", "F5"), "#"
// and a key code, or one punctuation key, unless that is punctuation ending a clause ("Add ⌘, ⌥
// or ⌃"); empty when none.
std::string_view sentenceKey(std::string_view sentence, std::size_t at) {
    std::size_t end = at;
    if (end < sentence.size() && sentence[end] == '#') {
        ++end;
    }
    while (end < sentence.size() && isWordCharacter(sentence[end])) {
        ++end;
    }
    if (end > at + 1 || (end == at + 1 && sentence[at] != '#')) {
        return sentence.substr(at, end - at);
    }
    const char c = sentence[at];
    const auto code = static_cast<unsigned char>(c);
    if (code <= ' ' || code >= 0x7F) {
        return {};
    }
    const bool closing = std::string_view(",.;:!?)").find(c) != std::string_view::npos;
    const bool endsClause = at + 1 == sentence.size() || sentence[at + 1] == ' ';
    return closing && endsClause ? std::string_view() : sentence.substr(at, 1);
}

// The modifier names of a mask joined with "+", each followed by "+" when a key follows.
std::string joined(std::uint32_t mask, std::string_view key) {
    std::string out;
    for (const auto& modifier : modifiers) {
        if (mask & modifier.bit) {
            if (!out.empty()) {
                out += '+';
            }
            out += modifier.name;
        }
    }
    if (!key.empty()) {
        if (!out.empty()) {
            out += '+';
        }
        const std::string_view named = KeyNames::keyName(key);
        out += named.empty() ? key : named;
    }
    return out;
}

// Reads the modifier glyphs that start at `at`; returns their mask and moves `at` past them.
std::uint32_t readModifiers(std::string_view text, std::size_t& at) {
    std::uint32_t mask = 0;
    while (at < text.size()) {
        const Modifier* modifier = modifierOf(characterAt(text, at));
        if (modifier == nullptr) {
            break;
        }
        mask |= modifier->bit;
        at += modifier->glyph.size();
    }
    return mask;
}

// One step of a label: modifier glyphs, then whatever is left as the key.
std::string step(std::string_view text) {
    std::size_t at = 0;
    const std::uint32_t mask = readModifiers(text, at);
    return joined(mask, text.substr(at));
}

// Qt writes the Meta key through its translation of "Meta" in the "QShortcut" context.
class QtKeyNames final : public QTranslator {
  public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "QShortcut") == 0 && qstrcmp(source, "Meta") == 0) {
            return QStringLiteral("Super");
        }
        return {};
    }
};

}  // namespace

void KeyNames::nameQtKeys() {
    auto* app = QCoreApplication::instance();
    if (app == nullptr || app->findChild<QtKeyNames*>(QString(), Qt::FindDirectChildrenOnly)) {
        return;
    }
    QCoreApplication::installTranslator(new QtKeyNames(app));
}

std::string_view KeyNames::modifierName(std::string_view glyph) {
    const Modifier* modifier = modifierOf(glyph);
    return modifier ? modifier->name : std::string_view();
}

std::string_view KeyNames::keyName(std::string_view glyph) {
    for (const auto& [key, name] : keyGlyphs) {
        if (key == glyph) {
            return name;
        }
    }
    return {};
}

std::string KeyNames::combination(std::uint32_t mask, std::string_view key) {
    return joined(mask, key);
}

std::string KeyNames::label(std::string_view glyphs) {
    // Steps are separated by runs of spaces; a space that is the key itself cannot be written
    // in a label, which names it "Space".
    std::vector<std::string_view> steps;
    std::size_t at = 0;
    while (at < glyphs.size()) {
        while (at < glyphs.size() && glyphs[at] == ' ') {
            ++at;
        }
        std::size_t end = at;
        while (end < glyphs.size() && glyphs[end] != ' ') {
            ++end;
        }
        if (end > at) {
            steps.push_back(glyphs.substr(at, end - at));
        }
        at = end;
    }
    std::string out;
    for (const auto part : steps) {
        if (!out.empty()) {
            out += ", ";
        }
        out += step(part);
    }
    return out;
}

QString KeyNames::label(const QString& glyphs) {
    return QtText::toQString(label(QtText::fromQString(glyphs)));
}

std::string KeyNames::text(std::string_view sentence) {
    std::string out;
    out.reserve(sentence.size() + 16);
    std::size_t at = 0;
    while (at < sentence.size()) {
        const std::string_view character = characterAt(sentence, at);
        if (modifierOf(character) != nullptr) {
            const std::uint32_t mask = readModifiers(sentence, at);
            std::string_view key;
            if (at < sentence.size()) {
                const std::string_view next = characterAt(sentence, at);
                if (!keyName(next).empty()) {
                    key = next;
                } else {
                    key = sentenceKey(sentence, at);
                }
            }
            at += key.size();
            out += joined(mask, key);
            continue;
        }
        const std::string_view named = keyName(character);
        out += named.empty() ? character : named;
        at += character.size();
    }
    return out;
}

QString KeyNames::text(const QString& sentence) {
    return QtText::toQString(text(QtText::fromQString(sentence)));
}

}  // namespace vz
