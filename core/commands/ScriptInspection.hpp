#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// What a script holds that does not show as itself: its line and character counts, and every
// scalar that changes the direction of text, is invisible, or is a control character, with the
// line it stands on. The run prompt shows the summary, the warning, and the visible form in which
// each such scalar is a marker with its code point.
struct ScriptInspection {
    class Kind {
      public:
        enum Value { control, bidi, invisible };
        constexpr Kind(Value value) : value_(value) {}
        constexpr operator Value() const { return value_; }
        static std::optional<Kind> fromRaw(std::string_view raw);
        std::string rawValue() const;

      private:
        Value value_;
    };

    struct Flag {
        char32_t scalar;
        Kind kind;
        int line;  // 1-based
        bool operator==(const Flag& other) const {
            return scalar == other.scalar && kind == other.kind && line == other.line;
        }
    };

    int lines = 0;
    // Unicode scalars, not user-perceived characters.
    int characters = 0;
    std::vector<Flag> flags;

    explicit ScriptInspection(std::string_view text);

    // None for a scalar that is not flagged. Tab, line feed and carriage return never are.
    static std::optional<Kind> kind(char32_t scalar);
    bool isClean() const { return flags.empty(); }
    // "3 lines · 120 characters".
    std::string summary() const;
    // The sentence naming what was found and on which lines; none when nothing was.
    std::optional<std::string> warning() const;
    // The text with each flagged scalar replaced by its marker.
    static std::string visible(std::string_view text);
    // "⟦U+200B⟧".
    static std::string marker(char32_t scalar);

    bool operator==(const ScriptInspection& other) const {
        return lines == other.lines && characters == other.characters && flags == other.flags;
    }
};

}  // namespace vz
