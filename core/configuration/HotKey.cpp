/*
 * Serializes a hot key as a three-field JSON object and checks a candidate against the other slot
 * and the system's shortcuts. decode parses the text and hands it to fromJson, which rejects the
 * whole key when any field is absent or a number is out of range. HotKeyConflict turns the first
 * failing test into the sentence shown to the user.
 */
#include "core/configuration/HotKey.hpp"

#include <limits>
#include <nlohmann/json.hpp>

#include "core/base/Json.hpp"

namespace vz {

std::string HotKey::displayText() const {
    return Keys::modifierGlyphs(modifiers) + keyLabel;
}

nlohmann::json HotKey::toJson() const {
    return nlohmann::json{{"keyCode", keyCode}, {"modifiers", modifiers}, {"keyLabel", keyLabel}};
}

namespace {

// Accepts only an integer member within 0…4294967295. A missing key, a non-integer, -1 or 2^32
// each give none.
std::optional<std::uint32_t> readUInt32(const nlohmann::json& object, const char* key) {
    const auto* member = Json::member(object, key);
    if (!member) {
        return std::nullopt;
    }
    auto value = Json::asInteger(*member);
    if (!value || *value < 0 || *value > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

}  // namespace

std::optional<HotKey> HotKey::fromJson(const nlohmann::json& json) {
    auto code = readUInt32(json, "keyCode");
    auto mods = readUInt32(json, "modifiers");
    auto label = Json::string(json, "keyLabel");
    if (!code || !mods || !label) {
        return std::nullopt;
    }
    return HotKey{*code, *mods, *label};
}

Data HotKey::encoded() const {
    return dataFromString(Json::dumpSorted(toJson()));
}

std::optional<HotKey> HotKey::decode(const Data& data) {
    auto json = Json::parse(stringFromData(data));
    // Unparsable text gives none, not the default hot key.
    return json ? fromJson(*json) : std::nullopt;
}

std::optional<HotKeyConflict> HotKeyConflict::check(const HotKey& candidate,
                                                    const std::optional<HotKey>& other,
                                                    const std::vector<HotKey>& system) {
    // The order matters: a key without ⌘, ⌥ or ⌃ reports noModifier even when it also equals the
    // other slot's keys.
    if (!candidate.isUsable()) {
        return HotKeyConflict::noModifier;
    }
    // sameKeys ignores modifier bits outside comparisonMask, and the label plays no part.
    if (other && other->sameKeys(candidate)) {
        return HotKeyConflict::sameAsOther;
    }
    for (const auto& taken : system) {
        if (taken.sameKeys(candidate)) {
            return HotKeyConflict::system;
        }
    }
    return std::nullopt;
}

std::string HotKeyConflict::message(const HotKey& key) const {
    switch (value_) {
        case noModifier:
            return "Add ⌘, ⌥ or ⌃ so the shortcut cannot take ordinary typing.";
        case sameAsOther:
            return key.displayText() + " is already Vuviduzo's other shortcut.";
        case system:
            return key.displayText() +
                   " is a desktop shortcut (your desktop's keyboard shortcut settings). Pick "
                   "another, or turn that one off first.";
    }
    // Reached only for a value outside the enum.
    return "";
}

std::string HotKeyConflict::registrationFailedMessage(const HotKey& key) {
    return key.displayText() +
           " could not be registered; another app probably uses it. The previous shortcut is "
           "still active.";
}

}  // namespace vz
