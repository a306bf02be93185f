#pragma once

#include <QString>
#include <string_view>

namespace vz {

// Text that comes from outside (other apps' titles and names, media titles, messages that quote
// them) as a view may draw it: on one line, with nothing that can hide or reorder what is
// drawn. Tabs and line breaks become one space; other control characters and the bidi controls
// that embed, override or isolate are removed; text holding right-to-left letters is isolated
// (U+2068 … U+2069), so that it cannot reorder what follows it.
struct DisplayText {
    static QString line(const QString& text);
    static QString line(std::string_view utf8);
};

}  // namespace vz
