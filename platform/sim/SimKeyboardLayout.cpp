/*
 * Answers keyboard-layout queries from a fixed key-code table plus per-code overrides, all behind
 * one mutex. The current-layout text checks overrides before the table, while the ASCII-capable
 * text always uses the table. Turning readability off makes the layout ID and both text reads
 * answer none.
 */
#include "platform/sim/SimKeyboardLayout.hpp"

namespace vz {

std::optional<std::string> SimKeyboardLayout::usText(std::uint32_t keyCode) {
    // Built once on first use; a code missing from it, such as 10, gives none.
    static const std::map<std::uint32_t, std::string> table = {
        {0, "a"},   {1, "s"},  {2, "d"},  {3, "f"},  {4, "h"},  {5, "g"},     {6, "z"},
        {7, "x"},   {8, "c"},  {9, "v"},  {11, "b"}, {12, "q"}, {13, "w"},    {14, "e"},
        {15, "r"},  {16, "y"}, {17, "t"}, {18, "1"}, {19, "2"}, {20, "3"},    {21, "4"},
        {22, "6"},  {23, "5"}, {24, "="}, {25, "9"}, {26, "7"}, {27, "-"},    {28, "8"},
        {29, "0"},  {30, "]"}, {31, "o"}, {32, "u"}, {33, "["}, {34, "i"},    {35, "p"},
        {36, "\r"}, {37, "l"}, {38, "j"}, {39, "'"}, {40, "k"}, {41, ";"},    {42, "\\"},
        {43, ","},  {44, "/"}, {45, "n"}, {46, "m"}, {47, "."}, {48, "\t"},   {49, " "},
        {50, "`"},  {65, "."}, {67, "*"}, {69, "+"}, {75, "/"}, {76, "\x03"}, {78, "-"},
        {81, "="},  {82, "0"}, {83, "1"}, {84, "2"}, {85, "3"}, {86, "4"},    {87, "5"},
        {88, "6"},  {89, "7"}, {91, "8"}, {92, "9"},
    };
    auto it = table.find(keyCode);
    if (it == table.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::string> SimKeyboardLayout::currentLayoutID() const {
    std::lock_guard lock(mutex_);
    // Answers the last ID set, none included, and hides it while unreadable.
    return readable_ ? layoutID_ : std::nullopt;
}

std::optional<std::string> SimKeyboardLayout::currentLayoutText(std::uint32_t keyCode) const {
    std::lock_guard lock(mutex_);
    if (!readable_) {
        return std::nullopt;
    }
    // An override stored as none hides the table entry, so that code then reads none even though
    // the table has text for it.
    if (auto it = overrides_.find(keyCode); it != overrides_.end()) {
        return it->second;
    }
    return usText(keyCode);
}

std::optional<std::string> SimKeyboardLayout::asciiCapableLayoutText(std::uint32_t keyCode) const {
    std::lock_guard lock(mutex_);
    return readable_ ? usText(keyCode) : std::nullopt;
}

void SimKeyboardLayout::setCurrentLayoutID(std::optional<std::string> id) {
    std::lock_guard lock(mutex_);
    layoutID_ = std::move(id);
}

void SimKeyboardLayout::setCurrentText(std::uint32_t keyCode, std::optional<std::string> text) {
    std::lock_guard lock(mutex_);
    // Replaces any earlier override for the code.
    overrides_[keyCode] = std::move(text);
}

// Clears every override but leaves readability as it was.
void SimKeyboardLayout::resetToUS() {
    std::lock_guard lock(mutex_);
    layoutID_ = std::string(usLayoutID);
    overrides_.clear();
}

void SimKeyboardLayout::setReadable(bool readable) {
    std::lock_guard lock(mutex_);
    readable_ = readable;
}

}  // namespace vz
