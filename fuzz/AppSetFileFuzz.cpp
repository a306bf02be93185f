// App-set files come from anyone: any bytes must be read without a crash or a hang, and what an
// import accepts must be within bounds, made of new unapproved commands, and come back the same
// when it is exported and imported again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/base/Json.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/AppSetTransfer.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"

namespace {

using vz::AppSetTransfer;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const vz::SimProcessEnvironment& process() {
    static const vz::SimProcessEnvironment environment;
    return environment;
}

vz::Expected<AppSetTransfer::Imported, AppSetTransfer::ImportError> import(const vz::Data& bytes) {
    static const std::set<std::string, std::less<>> symbols = {"star", "bolt", "link", "gear"};
    return AppSetTransfer::importSet(
        bytes, [](std::string_view name) { return symbols.contains(name); },
        [](std::uint16_t code) { return "K" + std::to_string(code); }, "com.apple.keylayout.US",
        process());
}

void checkBounds(const AppSetTransfer::Imported& imported) {
    const vz::AppSet& set = imported.set;
    require(set.items.size() <= vz::AppSet::maxItems && set.cleaned() == set);
    require(vz::Text::graphemeCount(set.appName) <= AppSetTransfer::maxAppNameLength);
    std::set<vz::UUID> ids;
    for (const auto& action : imported.actions) {
        require(ids.insert(action.id).second);
        require(!action.kind.needsApproval() && !action.pinned);
        require(!action.problem(process()));
        require(!action.bundleID || *action.bundleID == set.bundleID);
        if (action.kind == vz::CustomActionKind::keystroke) {
            auto keystroke = action.keystroke();
            require(keystroke && !keystroke->viaEventTap() &&
                    keystroke->layoutID() == "com.apple.keylayout.US");
        }
    }
    require(set.actionIDs() == ids);
    for (const auto& item : set.items) {
        require(item.action ||
                (!item.paths.empty() && item.paths.size() <= AppSetTransfer::maxPathsPerItem));
        for (const auto& path : item.paths) {
            require(path.size() >= 2 && path.size() <= AppSetTransfer::maxPathDepth);
        }
    }
}

// The exported file with the labels and names trimmed: cleaning cuts a label or name to its
// first characters without trimming after the cut, so a second import may trim a space.
nlohmann::json trimmedTexts(const vz::Data& file) {
    auto json = vz::Json::parse(vz::stringFromData(file));
    require(json && json->is_object());
    auto trim = [](nlohmann::json& object, const char* key) {
        if (auto it = object.find(key); it != object.end() && it->is_string()) {
            *it = vz::Text::trimmingWhitespaceAndNewlines(it->get<std::string>());
        }
    };
    trim(*json, "appName");
    for (auto& item : (*json)["items"]) {
        trim(item, "label");
    }
    for (auto& action : (*json)["actions"]) {
        trim(action, "name");
    }
    return *json;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    auto first = import(vz::Data(bytes, bytes + size));
    if (!first) {
        require(!first.error().message().empty());
        return 0;
    }
    checkBounds(*first);
    const vz::Data exported = AppSetTransfer::exportSet(first->set, first->actions);
    require(!exported.empty());
    if (exported.size() > AppSetTransfer::maxFileBytes) {
        return 0;  // pretty-printing a file full of huge characters can make it larger
    }
    auto second = import(exported);
    require(second.has_value());
    checkBounds(*second);
    const vz::Data again = AppSetTransfer::exportSet(second->set, second->actions);
    require(trimmedTexts(again) == trimmedTexts(exported));
    // After one round everything is stable, byte for byte.
    auto third = import(again);
    require(third.has_value());
    require(AppSetTransfer::exportSet(third->set, third->actions) == again);
    require(third->notes == second->notes);
    return 0;
}
