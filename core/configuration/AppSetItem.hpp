#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/base/UUID.hpp"

namespace vz {

// One button of an app's own strip: a menu command (one or more alternative paths, the first the
// main one) or a custom command (by id), with an optional label and symbol.
struct AppSetItem {
    using Path = std::vector<std::string>;

    static constexpr std::size_t maxLabelLength = 24;
    static constexpr std::size_t maxSymbolLength = 64;

    UUID id;
    std::vector<Path> paths;
    std::optional<UUID> action;
    std::optional<std::string> label;
    std::optional<std::string> symbol;

    AppSetItem() = default;
    // Stores the label and symbol cleaned; no validity check.
    AppSetItem(UUID id, std::vector<Path> paths, std::optional<UUID> action,
               std::optional<std::string> label, std::optional<std::string> symbol);

    // A menu command for the path without its quoted text, with a new id.
    static AppSetItem menu(const Path& path, std::optional<std::string> label = std::nullopt,
                           std::optional<std::string> symbol = std::nullopt);
    // A custom command's item, with a new id.
    static AppSetItem forAction(UUID actionID);

    // One line of 1 to 24 characters, or none.
    static std::optional<std::string> cleanLabel(const std::optional<std::string>& text);
    // 1 to 64 characters without white space, or none.
    static std::optional<std::string> cleanSymbol(const std::optional<std::string>& text);

    const Path& mainPath() const;
    // A custom command without paths, or a menu command whose every path has non-empty titles.
    bool isValid() const;

    nlohmann::json toJson() const;
    // Requires a readable "id"; every other field falls back to its default.
    static std::optional<AppSetItem> fromJson(const nlohmann::json& json);

    bool operator==(const AppSetItem&) const = default;
};

}  // namespace vz
