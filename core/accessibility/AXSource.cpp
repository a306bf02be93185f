#include "core/accessibility/AXSource.hpp"

#include "core/base/Text.hpp"

namespace vz {

namespace {

bool isAsciiSpaceOrNewline(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

std::string trimmedTitle(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isAsciiSpaceOrNewline(text[begin])) {
        ++begin;
    }
    while (end > begin && isAsciiSpaceOrNewline(text[end - 1])) {
        --end;
    }
    std::string_view rest = text.substr(begin, end - begin);
    // Only an end outside ASCII can be white space the byte test did not see.
    if (!rest.empty() && (static_cast<unsigned char>(rest.front()) >= 0x80 ||
                          static_cast<unsigned char>(rest.back()) >= 0x80)) {
        return Text::trimmingWhitespaceAndNewlines(rest);
    }
    return std::string(rest);
}

}  // namespace vz
