#pragma once

#include <optional>
#include <string>

namespace vz {

// The strip being edited: one app's (by bundle id, with its name) or the one for every app.
struct EditorScope {
    enum class Kind { app, everywhere };
    Kind kind = Kind::everywhere;
    std::string bundleID;  // for `app`
    std::string name;      // for `app`

    static EditorScope app(std::string bundleID, std::string name) {
        return EditorScope{Kind::app, std::move(bundleID), std::move(name)};
    }
    static EditorScope everywhere() { return EditorScope{}; }

    bool isApp() const { return kind == Kind::app; }
    bool operator==(const EditorScope&) const = default;
};

}  // namespace vz
