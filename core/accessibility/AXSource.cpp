/*
 * Out-of-line title trimming for sources, handed to the text library.
 */
#include "core/accessibility/AXSource.hpp"

#include "core/base/Text.hpp"

namespace vz {

std::string trimmedTitle(std::string_view text) {
    return Text::trimmingWhitespaceAndNewlines(text);
}

}  // namespace vz
