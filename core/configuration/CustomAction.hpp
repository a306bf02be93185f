#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "core/accessibility/StripButton.hpp"
#include "core/base/UUID.hpp"
#include "core/commands/Keystroke.hpp"
#include "core/configuration/CustomActionKind.hpp"
#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

// One command the user defined: a Shortcut, a link, an app, a script, or a recorded keystroke.
struct CustomAction {
    static constexpr double defaultTimeout = 10;
    static constexpr double minTimeout = 1;
    static constexpr double maxTimeout = 60;
    static constexpr std::size_t maxNameLength = 24;
    // The first title of a custom command's button path: U+001F followed by "action".
    static constexpr const char* pathMarker =
        "\x1F"
        "action";

    UUID id;
    std::string name;
    // Empty: the button shows the kind's default symbol.
    std::string symbol;
    CustomActionKind kind;
    // The Shortcut's name, the link, the app's path or bundle id, the script, or the keystroke's
    // JSON text.
    std::string payload;
    // The app whose strip shows the command; none for every app.
    std::optional<std::string> bundleID;
    bool pinned = true;

    CustomAction(UUID id, std::string name, std::optional<std::string> symbol,
                 CustomActionKind kind, std::string payload,
                 std::optional<std::string> bundleID = std::nullopt, bool pinned = true,
                 double timeout = defaultTimeout);

    // Seconds, always within 1…60.
    double timeout() const { return timeout_; }
    void setTimeout(double seconds) { timeout_ = clampTimeout(seconds); }
    static double clampTimeout(double seconds);

    // The first reason the command cannot be saved and run, as shown to the user; none when it
    // can.
    std::optional<std::string> problem(const ProcessEnvironment& process) const;
    // The same check for a command of that name, kind and payload, without making one (a
    // script's text may be long: it is read only as far as its first visible character).
    static std::optional<std::string> problem(std::string_view name, CustomActionKind kind,
                                              std::string_view payload,
                                              const ProcessEnvironment& process);
    StripButton button() const;
    std::vector<std::string> buttonPath() const { return {pathMarker, id.uuidString()}; }
    bool applies(const std::optional<std::string>& toBundleID) const;
    std::optional<Keystroke> keystroke() const;
    bool requiresApproval() const;

    // Required: "id", "name", "kind", "payload"; the rest fall back to their defaults.
    nlohmann::json toJson() const;
    static std::optional<CustomAction> fromJson(const nlohmann::json& json);

    bool operator==(const CustomAction& other) const = default;

  private:
    double timeout_ = defaultTimeout;
};

}  // namespace vz
