#include "core/hotkeys/KeyLabels.hpp"

#include <map>

#include "core/base/Text.hpp"
#include "platform/api/KeyboardLayout.hpp"

namespace vz {

namespace {

std::optional<std::string> lookup(const std::map<std::uint32_t, std::string>& table,
                                  std::uint32_t keyCode) {
    auto it = table.find(keyCode);
    if (it == table.end()) {
        return std::nullopt;
    }
    return it->second;
}

// One character of one scalar in the printable ASCII range, the section sign or Latin-1 and
// Latin Extended-A and -B letters: in upper case.
std::optional<std::string> usableText(const std::optional<std::string>& text) {
    if (!text || Text::graphemeCount(*text) != 1) {
        return std::nullopt;
    }
    const auto scalars = Text::codePoints(*text);
    if (scalars.size() != 1) {
        return std::nullopt;
    }
    const char32_t c = scalars.front();
    const bool inRange = (c >= 0x21 && c <= 0x7E) || c == 0xA7 || (c >= 0xC0 && c <= 0x24F);
    if (!inRange) {
        return std::nullopt;
    }
    return Text::uppercased(*text);
}

}  // namespace

std::optional<std::string> KeyLabels::namedKey(std::uint32_t keyCode) {
    static const std::map<std::uint32_t, std::string> table = {
        {36, "Return"},   {48, "Tab"},      {49, "Space"},      {51, "Delete"},   {53, "Esc"},
        {71, "Clear"},    {76, "Enter"},    {114, "Help"},      {115, "Home"},    {116, "Page Up"},
        {117, "⌦"},       {119, "End"},     {121, "Page Down"}, {123, "←"},       {124, "→"},
        {125, "↓"},       {126, "↑"},       {122, "F1"},        {120, "F2"},      {99, "F3"},
        {118, "F4"},      {96, "F5"},       {97, "F6"},         {98, "F7"},       {100, "F8"},
        {101, "F9"},      {109, "F10"},     {103, "F11"},       {111, "F12"},     {105, "F13"},
        {107, "F14"},     {113, "F15"},     {106, "F16"},       {64, "F17"},      {79, "F18"},
        {80, "F19"},      {90, "F20"},      {65, "Keypad ."},   {67, "Keypad *"}, {69, "Keypad +"},
        {75, "Keypad /"}, {78, "Keypad -"}, {81, "Keypad ="},   {82, "Keypad 0"}, {83, "Keypad 1"},
        {84, "Keypad 2"}, {85, "Keypad 3"}, {86, "Keypad 4"},   {87, "Keypad 5"}, {88, "Keypad 6"},
        {89, "Keypad 7"}, {91, "Keypad 8"}, {92, "Keypad 9"},
    };
    return lookup(table, keyCode);
}

std::optional<std::string> KeyLabels::ansiKey(std::uint32_t keyCode) {
    static const std::map<std::uint32_t, std::string> table = {
        {0, "A"},   {11, "B"}, {8, "C"},  {2, "D"},  {14, "E"}, {3, "F"},  {5, "G"},  {4, "H"},
        {34, "I"},  {38, "J"}, {40, "K"}, {37, "L"}, {46, "M"}, {45, "N"}, {31, "O"}, {35, "P"},
        {12, "Q"},  {15, "R"}, {1, "S"},  {17, "T"}, {32, "U"}, {9, "V"},  {13, "W"}, {7, "X"},
        {16, "Y"},  {6, "Z"},  {29, "0"}, {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {23, "5"},
        {22, "6"},  {26, "7"}, {28, "8"}, {25, "9"}, {27, "-"}, {24, "="}, {33, "["}, {30, "]"},
        {42, "\\"}, {41, ";"}, {39, "'"}, {43, ","}, {47, "."}, {44, "/"}, {50, "`"}, {10, "§"},
    };
    return lookup(table, keyCode);
}

std::string KeyLabels::fallback(std::uint32_t keyCode) {
    if (auto named = namedKey(keyCode)) {
        return *named;
    }
    if (auto ansi = ansiKey(keyCode)) {
        return *ansi;
    }
    return "Key " + std::to_string(keyCode);
}

std::string KeyLabels::label(std::uint32_t keyCode, const std::optional<std::string>& layoutText,
                             const std::optional<std::string>& asciiLayoutText) {
    if (auto named = namedKey(keyCode)) {
        return *named;
    }
    if (auto text = usableText(layoutText)) {
        return *text;
    }
    if (auto text = usableText(asciiLayoutText)) {
        return *text;
    }
    return fallback(keyCode);
}

std::string KeyLabels::label(std::uint32_t keyCode, const KeyboardLayout& layout) {
    if (auto named = namedKey(keyCode)) {
        return *named;
    }
    return label(keyCode, layout.currentLayoutText(keyCode),
                 layout.asciiCapableLayoutText(keyCode));
}

}  // namespace vz
