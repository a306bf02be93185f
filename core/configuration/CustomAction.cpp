/*
 * Builds, checks, draws and stores one user-defined command. The constructor fills a missing
 * symbol from the kind and passes the timeout through clampTimeout, so every object holds a
 * timeout in range. fromJson goes through that same constructor after reducing the name to one
 * kept line. problem checks the name, then the payload for its kind, and returns the first failing
 * reason. button turns the command into a strip button whose path is the action marker followed by
 * the id. keystroke and requiresApproval derive their answers from the kind and the payload.
 */
#include "core/configuration/CustomAction.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/base/Json.hpp"
#include "core/base/Text.hpp"
#include "core/commands/KeystrokeDenylist.hpp"
#include "core/configuration/AppTarget.hpp"
#include "core/configuration/ButtonFace.hpp"
#include "core/configuration/ShortcutName.hpp"
#include "core/configuration/URLPolicy.hpp"

namespace vz {

// An absent symbol becomes the kind's default. An empty string passed in is kept as it is, and
// button() draws the default in its place.
CustomAction::CustomAction(UUID id, std::string name, std::optional<std::string> symbol,
                           CustomActionKind kind, std::string payload,
                           std::optional<std::string> bundleID, bool pinned, double timeout)
    : id(id),
      name(std::move(name)),
      symbol(symbol ? std::move(*symbol) : kind.defaultSymbol()),
      kind(kind),
      payload(std::move(payload)),
      bundleID(std::move(bundleID)),
      pinned(pinned),
      timeout_(clampTimeout(timeout)) {}

// NaN and infinities fall back to the default of 10, not to a bound. Finite values are clamped:
// 0.2 gives 1, 30 stays 30 and 90 gives 60.
double CustomAction::clampTimeout(double seconds) {
    if (!std::isfinite(seconds)) {
        return defaultTimeout;
    }
    // The comparison is <=, so exactly 1, zero and negative values all return minTimeout.
    if (seconds <= minTimeout) {
        return minTimeout;
    }
    return seconds > maxTimeout ? maxTimeout : seconds;
}

namespace {

// Whether the text holds nothing but white space and line breaks, read only as far as its first
// other character.
bool isBlankText(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // ASCII bytes are tested directly, without decoding. A space, tab or line break moves the
        // scan on by one byte.
        if (byte < 0x80) {
            if (!Text::isAsciiSpaceOrNewline(text[i])) {
                return false;
            }
            ++i;
            continue;
        }
        // For a multi-byte sequence, the first code point at this position is decoded.
        const char32_t scalar = Text::firstCodePoint(text.substr(i));
        // U+FFFD counts as a visible character, so the text is not blank once it appears.
        if (scalar == U'\uFFFD' || !Text::isWhitespaceOrNewline(scalar)) {
            return false;
        }
        // Advances by the byte length of that scalar, so the next read starts at the following
        // character.
        i += Text::fromCodePoint(scalar).size();
    }
    return true;
}

}  // namespace

std::optional<std::string> CustomAction::problem(const ProcessEnvironment& process) const {
    return problem(name, kind, payload, process);
}

std::optional<std::string> CustomAction::problem(std::string_view name, CustomActionKind kind,
                                                 std::string_view payload,
                                                 const ProcessEnvironment& process) {
    // The name is checked before the payload, so a command with a blank name and a blank script
    // reports only the name.
    if (Text::isBlank(name)) {
        return "Give the custom command a name.";
    }
    // Scripts return here, so the trimmed copy below is never made of their text.
    if (kind == CustomActionKind::appleScript || kind == CustomActionKind::shell) {
        return isBlankText(payload) ? std::optional<std::string>("Type the script.") : std::nullopt;
    }
    // The remaining kinds test the payload without surrounding white space and line breaks, so
    // leading spaces do not make a link, app or keystroke fail.
    const std::string trimmed = Text::trimmingWhitespaceAndNewlines(payload);
    switch (kind) {
        case CustomActionKind::shortcut:
            // The Shortcut's name is passed untrimmed, and ShortcutName's verdict is the result.
            return ShortcutName::problem(payload, std::nullopt);
        case CustomActionKind::url:
            if (!URLPolicy::url(trimmed)) {
                return "Use an http, https, mailto or Raycast link.";
            }
            break;
        case CustomActionKind::app:
            if (!AppTarget::parse(trimmed, process)) {
                return "Choose an app, or type its desktop entry id.";
            }
            break;
        case CustomActionKind::appleScript:
        case CustomActionKind::shell:
            break;  // checked above
        case CustomActionKind::keystroke:
            if (!Keystroke::parse(trimmed)) {
                return "Record the keys to send.";
            }
            break;
    }
    return std::nullopt;
}

// The button has an empty menu and is always enabled. Its path comes from buttonPath, so a press
// leads back to this command's id.
StripButton CustomAction::button() const {
    StripButton b;
    b.title = name;
    b.menu = "";
    b.path = buttonPath();
    b.enabled = true;
    // An empty symbol, as kept by the constructor, is drawn as the kind's default.
    b.symbol = symbol.empty() ? kind.defaultSymbol() : symbol;
    const std::string trimmed = Text::trimmingWhitespaceAndNewlines(name);
    // A blank name labels the button with the kind's title, e.g. "Open Link". Otherwise the
    // trimmed name is shortened by ButtonFace::label with a limit of 12.
    b.label = trimmed.empty() ? kind.title() : ButtonFace::label(trimmed, 12);
    b.custom = id;
    return b;
}

// A command without a bundle id applies everywhere, even when no app is given. One with a bundle
// id applies only to that exact id, and never when toBundleID is none.
bool CustomAction::applies(const std::optional<std::string>& toBundleID) const {
    if (!bundleID) {
        return true;
    }
    return toBundleID && *toBundleID == *bundleID;
}

// Parses the payload on each call. The result is none for other kinds or for a payload that does
// not parse.
std::optional<Keystroke> CustomAction::keystroke() const {
    if (kind != CustomActionKind::keystroke) {
        return std::nullopt;
    }
    return Keystroke::parse(payload);
}

// Scripts always need approval. A keystroke needs it only when its payload is on the denylist, and
// the other kinds never do. The return after the switch is reached only for a value outside the
// enum.
bool CustomAction::requiresApproval() const {
    switch (kind) {
        case CustomActionKind::shortcut:
        case CustomActionKind::url:
        case CustomActionKind::app:
            return false;
        case CustomActionKind::appleScript:
        case CustomActionKind::shell:
            return true;
        case CustomActionKind::keystroke:
            return KeystrokeDenylist::isDeniedPayload(payload);
    }
    return true;
}

// bundleID is written only when set, so fromJson reads it back as none. The timeout written is the
// clamped value.
nlohmann::json CustomAction::toJson() const {
    nlohmann::json json = {
        {"id", id.uuidString()},   {"name", name},       {"symbol", symbol},
        {"kind", kind.rawValue()}, {"payload", payload}, {"pinned", pinned},
        {"timeout", timeout_},
    };
    if (bundleID) {
        json["bundleID"] = *bundleID;
    }
    return json;
}

// A required field that is missing or unreadable, such as an id that does not parse or an unknown
// kind, rejects the whole record.
std::optional<CustomAction> CustomAction::fromJson(const nlohmann::json& json) {
    auto idText = Json::string(json, "id");
    auto id = idText ? UUID::parse(*idText) : std::nullopt;
    auto name = Json::string(json, "name");
    auto kindText = Json::string(json, "kind");
    auto kind = kindText ? CustomActionKind::fromRaw(*kindText) : std::nullopt;
    auto payload = Json::string(json, "payload");
    if (!id || !name || !kind || !payload) {
        return std::nullopt;
    }
    // A missing symbol takes the kind's default. pinned defaults to true, and timeout defaults to
    // 10 before the constructor clamps it.
    auto symbol = Json::string(json, "symbol");
    // The name is drawn in the strip, the settings and messages: it is kept as one clean line of
    // at most the length a name is given, whatever the file holds.
    return CustomAction(
        *id, Text::keptLine(*name, maxNameLength), symbol ? *symbol : kind->defaultSymbol(), *kind,
        *payload, Json::string(json, "bundleID"), Json::boolean(json, "pinned").value_or(true),
        Json::number(json, "timeout").value_or(defaultTimeout));
}

}  // namespace vz
