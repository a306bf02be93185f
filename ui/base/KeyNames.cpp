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

// The key written right after modifier glyphs in a sentence: its label runs to the next space
// ("Return", "K", "F5", "-", "#53", "↩"), less a comma or full stop that ends a longer run, or
// one of the two labels that hold a space ("Page Up"); empty when a space follows the glyphs
// (a modifier named alone: "Hold ⌘").
std::string_view sentenceKey(std::string_view sentence, std::size_t at) {
    for (const std::string_view twoWords : {"Page Up", "Page Down"}) {
        if (sentence.substr(at).starts_with(twoWords)) {
            return sentence.substr(at, twoWords.size());
        }
    }
    std::size_t end = at;
    while (end < sentence.size() && sentence[end] != ' ' && sentence[end] != '\t' &&
           sentence[end] != '\n') {
        ++end;
    }
    std::string_view key = sentence.substr(at, end - at);
    if (key.size() > 1 && (key.back() == ',' || key.back() == '.')) {
        key.remove_suffix(1);
    }
    return key;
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
    // The key labels of the core's key table that this desktop names otherwise: its "Delete"
    // deletes to the left.
    if (glyph == "Delete") {
        return "Backspace";
    }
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

std::string KeyNames::combination(const HotKey& key) {
    return joined(key.modifiers, key.keyLabel);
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
        // "Page Up" and "Page Down" are one key.
        const std::string_view piece = glyphs.substr(at, end - at);
        for (const std::string_view second : {" Up", " Down"}) {
            if (piece.ends_with("Page") && glyphs.substr(end).starts_with(second)) {
                end += second.size();
            }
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
            // The list of the modifiers a hot key may use is a phrase, not a combination.
            constexpr std::string_view usable = "⌘, ⌥ or ⌃";
            if (sentence.substr(at).starts_with(usable)) {
                out += "Ctrl, Alt or Super";
                at += usable.size();
                continue;
            }
            const std::uint32_t mask = readModifiers(sentence, at);
            const std::string_view key = sentenceKey(sentence, at);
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
