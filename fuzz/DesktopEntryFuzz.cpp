// Desktop entries are written by whatever installs an app, and by any program of the user: any
// bytes must be read without a crash or a hang, the same way twice, with the name within its
// bound and cut between characters, and the program and its arguments free of field codes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/desktop/DesktopEntries.hpp"

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the locale the names are read in.
    const char* locales[] = {"", "C", "de_DE.UTF-8", "pt_BR@latin", "sr_RS.UTF-8@latin"};
    const std::string locale = locales[bytes[0] % (sizeof locales / sizeof *locales)];
    const std::string text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    const auto entry = vz::DesktopEntries::parse("org.example.Fuzzed", text, locale);
    require(entry == vz::DesktopEntries::parse("org.example.Fuzzed", text, locale));
    if (!entry) {
        return 0;
    }
    require(entry->id == "org.example.Fuzzed");
    require(entry->path.empty());
    require(entry->name.size() <= vz::DesktopEntries::Entry::longestName);
    // A name that was cut ends where a character ends.
    if (entry->name.size() == vz::DesktopEntries::Entry::longestName && text.size() > 0) {
        const std::size_t at = text.find(entry->name);
        require(at == std::string::npos || at + entry->name.size() >= text.size() ||
                !continuesCharacter(text[at + entry->name.size()]));
    }
    for (const std::string& argument : entry->arguments) {
        require(!(argument.size() == 2 && argument[0] == '%'));
    }
    return 0;
}
