#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vz {

// A JSON object read and written member by member, each member's value kept as its text, so
// that one member nested too deep to read (or not JSON at all inside a sound object) loses
// only itself.
struct JsonMembers {
    // One member of an object as written: its key, and its value's text untouched.
    struct MemberText {
        std::string key;
        std::string_view value;
    };
    // The members of a JSON object text, in the order written, without reading their values;
    // none when the text is not one object.
    static std::optional<std::vector<MemberText>> objectMembers(std::string_view text);
    // The object text of members whose values are JSON texts already, keys sorted as
    // `Json::dumpSorted` sorts them; a later member of the same key replaces an earlier one.
    static std::string objectText(const std::vector<std::pair<std::string, std::string>>& members);
};

}  // namespace vz
