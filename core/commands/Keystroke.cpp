/*
 * Builds, stores and reads recorded keystrokes. The constructor masks the modifiers and cleans the
 * label. `toJson` and `fromJson` map to the stored object, `payload` and `parse` wrap that object
 * as sorted JSON text, and `canonical` gives the signed form. Display text, layout checks and the
 * posted event all derive from the same fields.
 */
#include "core/commands/Keystroke.hpp"

#include <limits>

#include "core/base/Json.hpp"
#include "core/base/Text.hpp"
#include "core/commands/KeystrokeFlags.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

namespace {

constexpr std::int64_t maxKeyCode = Keys::Code::max;

// Normal form C and at most the first `maxLabelLength` characters.
std::string cleanLabel(std::string_view label) {
    std::string out = Text::nfc(label);
    // A character takes at least one byte, so a short text cannot be too long.
    if (out.size() > Keystroke::maxLabelLength) {
        out = Text::graphemePrefix(out, Keystroke::maxLabelLength);
    }
    return out;
}

}  // namespace

Keystroke::Keystroke(std::uint16_t keyCode, std::uint32_t modifiers, std::string_view label,
                     std::optional<std::string> layoutID, bool viaEventTap)
    : keyCode_(keyCode),
      modifiers_(modifiers & modifierMask),
      label_(cleanLabel(label)),
      layoutID_(std::move(layoutID)),
      viaEventTap_(viaEventTap) {}

Keystroke Keystroke::fromEventFlags(std::uint16_t keyCode, std::uint64_t eventFlags,
                                    std::string_view label, std::optional<std::string> layoutID) {
    return Keystroke(keyCode, KeystrokeFlags::carbon(eventFlags), label, std::move(layoutID),
                     false);
}

nlohmann::json Keystroke::toJson() const {
    nlohmann::json json = nlohmann::json::object();
    json["keyCode"] = keyCode_;
    json["label"] = label_;
    // The layout is written only when known, so `fromJson` reads an absent member back as none.
    if (layoutID_) {
        json["layoutID"] = *layoutID_;
    }
    json["modifiers"] = modifiers_;
    json["viaEventTap"] = viaEventTap_;
    return json;
}

Expected<Keystroke, Problem> Keystroke::fromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return unexpected(Problem{"not a keystroke"});
    }
    const nlohmann::json* code = Json::member(json, "keyCode");
    if (!code) {
        return unexpected(Problem{"key code missing"});
    }
    auto keyCode = Json::asInteger(*code);
    if (!keyCode) {
        return unexpected(Problem{"key code is not an integer"});
    }
    // The check comes before the narrowing cast below, so a stored 300 is rejected instead of
    // wrapping into a different key.
    if (*keyCode < 0 || *keyCode > maxKeyCode) {
        return unexpected(Problem{"key code out of range"});
    }
    std::uint32_t modifiers = 0;
    // A missing, non-integer, negative or over-32-bit modifiers value becomes 0 instead of failing
    // the read. An accepted value still passes through the constructor's mask.
    if (auto stored = Json::integer(json, "modifiers");
        stored && *stored >= 0 && *stored <= std::numeric_limits<std::uint32_t>::max()) {
        modifiers = static_cast<std::uint32_t>(*stored);
    }
    // The label is cleaned again by the constructor, so an over-long stored label is shortened
    // rather than rejected.
    return Keystroke(static_cast<std::uint16_t>(*keyCode), modifiers,
                     Json::string(json, "label").value_or(""), Json::string(json, "layoutID"),
                     Json::boolean(json, "viaEventTap").value_or(false));
}

std::string Keystroke::payload() const {
    return Json::dumpSorted(toJson());
}

std::optional<Keystroke> Keystroke::parse(std::string_view payload) {
    auto json = Json::parse(payload);
    if (!json) {
        return std::nullopt;
    }
    // Bad JSON and a failing `fromJson` both collapse to none, and the Problem text is dropped.
    auto keystroke = fromJson(*json);
    if (!keystroke) {
        return std::nullopt;
    }
    return std::move(*keystroke);
}

std::string Keystroke::canonical() const {
    // Only the key code and modifiers enter the signed text, e.g. "code=12;mods=0". A keystroke
    // that differs only in label, layout or event-tap flag therefore signs the same.
    return "code=" + std::to_string(keyCode_) +
           ";mods=" + std::to_string(modifiers_ & modifierMask);
}

std::optional<std::string> Keystroke::canonical(std::string_view payload) {
    auto keystroke = parse(payload);
    if (!keystroke) {
        return std::nullopt;
    }
    return keystroke->canonical();
}

std::string Keystroke::displayText() const {
    std::string out = Keys::modifierGlyphs(modifiers_);
    // An empty label shows the raw code instead, e.g. key code 36 with no modifiers gives "#36".
    if (label_.empty()) {
        out += '#';
        out += std::to_string(keyCode_);
    } else {
        out += label_;
    }
    return out;
}

bool Keystroke::layoutDiffers(const std::optional<std::string>& current) const {
    return layoutID_ && current && *layoutID_ != *current;
}

std::string Keystroke::layoutWarning(std::string_view recordedLayoutID) {
    // The name shown is whatever follows the last dot of the ID, or the whole ID when it has no
    // dot, e.g. "a.b.French" gives "French".
    auto dot = recordedLayoutID.rfind('.');
    std::string_view name =
        dot == std::string_view::npos ? recordedLayoutID : recordedLayoutID.substr(dot + 1);
    return "Recorded with the " + std::string(name) +
           " keyboard layout. With the current layout this key may type something else.";
}

KeystrokeEvent Keystroke::event() const {
    // Converts the stored Carbon bits back to event flags for posting.
    return KeystrokeEvent{keyCode_, KeystrokeFlags::event(modifiers_)};
}

}  // namespace vz

// Mixes every field that equality compares. A present layout adds one, so an empty ID hashes
// differently from none.
std::size_t std::hash<vz::Keystroke>::operator()(const vz::Keystroke& keystroke) const noexcept {
    std::size_t h = keystroke.keyCode();
    h = h * 31 + keystroke.modifiers();
    h = h * 31 + std::hash<std::string>{}(keystroke.label());
    h = h * 31 + (keystroke.layoutID() ? std::hash<std::string>{}(*keystroke.layoutID()) + 1 : 0);
    h = h * 31 + (keystroke.viaEventTap() ? 1 : 0);
    return h;
}
