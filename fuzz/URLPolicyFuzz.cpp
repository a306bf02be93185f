// Links typed or imported by the user: any text must be judged without a crash, and an accepted
// link is one line with an allowed scheme.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/Text.hpp"
#include "core/base/URLComponents.hpp"
#include "core/configuration/URLPolicy.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    vz::URLComponents::parse(text);
    if (auto link = vz::URLPolicy::url(text)) {
        for (char32_t c : vz::Text::codePoints(*link)) {
            if (vz::Text::isWhitespaceOrNewline(c)) {
                std::abort();
            }
        }
        auto parts = vz::URLComponents::parse(*link);
        if (!parts || !parts->scheme ||
            !vz::URLPolicy::allowedSchemes().contains(vz::Text::lowercased(*parts->scheme))) {
            std::abort();
        }
    }
    return 0;
}
