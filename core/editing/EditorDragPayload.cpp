/*
 * Converts drag payloads to and from their stored JSON. Encoding writes a single member named
 * after the active case, holds the value under "_0", and escapes each slash. Decoding checks the
 * size, requires exactly one known case member holding an object with "_0", then rebuilds that
 * case from the value. imported turns a failed decode into an error, and the hash combines the
 * case index with the encoded text.
 */
#include "core/editing/EditorDragPayload.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "core/base/Hashing.hpp"
#include "core/base/Json.hpp"
#include "core/base/Text.hpp"

namespace vz {

namespace {

// The case names, in the order of the variant's alternatives.
constexpr std::array<const char*, 6> caseNames = {"newChip",    "existing", "action",
                                                  "presetSlot", "menuItem", "raycast"};

// Each case's value in its JSON shape: the chip's raw value, a UUID string, an integer index, a
// list of titles, or the launcher id string.
nlohmann::json associatedValue(const EditorDragPayload& payload) {
    return std::visit(
        [](const auto& value) -> nlohmann::json {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, EditorDragPayload::NewChip>) {
                return value.kind.rawValue();
            } else if constexpr (std::is_same_v<T, EditorDragPayload::Existing> ||
                                 std::is_same_v<T, EditorDragPayload::Action>) {
                return value.id.uuidString();
            } else if constexpr (std::is_same_v<T, EditorDragPayload::PresetSlot>) {
                return value.index;
            } else if constexpr (std::is_same_v<T, EditorDragPayload::MenuItem>) {
                return value.path;
            } else {
                return value.id;
            }
        },
        payload.value);
}

// which indexes caseNames. A value of the wrong JSON type yields none rather than a default.
std::optional<EditorDragPayload> decodeCase(std::size_t which, const nlohmann::json& value) {
    const auto uuid = [&]() -> std::optional<UUID> {
        return value.is_string() ? UUID::parse(value.get<std::string>()) : std::nullopt;
    };
    switch (which) {
        case 0:
            // An unknown raw value, such as a chip's title instead of its case name, yields none.
            if (auto kind = value.is_string() ? EditorChipKind::fromRaw(value.get<std::string>())
                                              : std::nullopt) {
                return EditorDragPayload::newChip(*kind);
            }
            return std::nullopt;
        case 1:
            if (auto id = uuid()) {
                return EditorDragPayload::existing(*id);
            }
            return std::nullopt;
        case 2:
            if (auto id = uuid()) {
                return EditorDragPayload::action(*id);
            }
            return std::nullopt;
        case 3:
            if (auto index = Json::asInteger(value)) {
                return EditorDragPayload::presetSlot(*index);
            }
            return std::nullopt;
        case 4:
            if (auto path = Json::asStringList(value)) {
                for (auto& title : *path) {
                    title = Text::nfc(title);
                }
                return EditorDragPayload::menuItem(std::move(*path));
            }
            return std::nullopt;
        case 5:
            if (value.is_string()) {
                return EditorDragPayload::raycast(value.get<std::string>());
            }
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

Data EditorDragPayload::encoded() const {
    nlohmann::json json = nlohmann::json::object();
    // The active alternative's index picks the case name, so caseNames must follow the variant's
    // order. For example, PresetSlot 3 becomes {"presetSlot":{"_0":3}}.
    json[caseNames[value.index()]] = {{"_0", associatedValue(*this)}};
    std::string text;
    try {
        // With the replace handler, invalid UTF-8 is substituted instead of throwing. Any
        // exception that still occurs yields empty data.
        text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (...) {
        return {};
    }
    // A "/" can only stand inside a string here; the stored form writes each one escaped.
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        if (c == '/') {
            escaped += "\\/";
        } else {
            escaped += c;
        }
    }
    return dataFromString(escaped);
}

std::optional<EditorDragPayload> EditorDragPayload::decode(const Data& data) {
    // The size is checked before parsing, so oversized data is never parsed.
    if (data.size() > maxBytes) {
        return std::nullopt;
    }
    const auto json = Json::parse(stringFromData(data));
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    std::optional<std::size_t> which;
    // All six names are checked, so unknown extra members are ignored, but two known cases reject
    // the data.
    for (std::size_t i = 0; i < caseNames.size(); ++i) {
        if (json->contains(caseNames[i])) {
            if (which) {
                return std::nullopt;  // two cases at once
            }
            which = i;
        }
    }
    if (!which) {
        return std::nullopt;
    }
    const auto& member = json->at(caseNames[*which]);
    // A case member that is not an object yields none, as does a null result from Json::member.
    const auto* value = member.is_object() ? Json::member(member, "_0") : nullptr;
    if (!value) {
        return std::nullopt;
    }
    return decodeCase(*which, *value);
}

Expected<EditorDragPayload, EditorDragPayload::TransferError> EditorDragPayload::imported(
    const Data& data) {
    if (auto payload = decode(data)) {
        return *payload;
    }
    // Every decode failure maps to the single coderReadCorrupt error.
    return unexpected(TransferError::coderReadCorrupt);
}

}  // namespace vz

std::size_t std::hash<vz::EditorDragPayload>::operator()(
    const vz::EditorDragPayload& payload) const noexcept {
    // Encoding is deterministic, so equal payloads give equal text and therefore equal hashes.
    std::size_t seed = payload.value.index();
    const vz::Data bytes = payload.encoded();
    vz::hashCombine(seed, std::hash<std::string>{}(vz::stringFromData(bytes)));
    return seed;
}
