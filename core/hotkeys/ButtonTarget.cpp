/*
 * Gives the two kinds of button target their comparison, scope, JSON form and hash. sameButton is
 * the loose test, where menu paths only need to share a slot, while operator< and the hash look at
 * the exact bundle id and path, so maps and sets keyed by targets keep different paths of one slot
 * apart. fromJson accepts the shape toJson writes.
 */
#include "core/hotkeys/ButtonTarget.hpp"

#include <nlohmann/json.hpp>

#include "core/base/Hashing.hpp"
#include "core/base/Json.hpp"
#include "core/configuration/MenuPreset.hpp"

namespace vz {

bool ButtonTarget::sameButton(const ButtonTarget& other) const {
    if (const auto* a = asMenu()) {
        const auto* b = other.asMenu();
        // Two menu targets match only when both are for the same app, or both are for every app; a
        // menu never matches a command.
        return b && a->bundleID == b->bundleID && MenuPreset::sameSlot(a->path, b->path);
    }
    const auto* b = other.asAction();
    return b && asAction()->id == b->id;
}

ButtonTarget::Scope ButtonTarget::scope(const ActionScope& actionScope) const {
    if (const auto* m = asMenu()) {
        return Scope(m->bundleID);
    }
    // A command's scope comes from the lookup passed in; with no lookup it is unknown rather than
    // every app.
    return actionScope ? actionScope(asAction()->id) : Scope();
}

nlohmann::json ButtonTarget::toJson() const {
    if (const auto* m = asMenu()) {
        // A menu target is written as {"menu": {"path": [...], "bundleID": ...}}, with bundleID
        // left out for every app; a command as {"action": {"_0": uuid}}.
        nlohmann::json menu = {{"path", m->path}};
        if (m->bundleID) {
            menu["bundleID"] = *m->bundleID;
        }
        return {{"menu", menu}};
    }
    return {{"action", {{"_0", asAction()->id.uuidString()}}}};
}

std::optional<ButtonTarget> ButtonTarget::fromJson(const nlohmann::json& json) {
    // The object must hold exactly one member, so a value naming both a menu and an action is
    // refused.
    if (!json.is_object() || json.size() != 1) {
        return std::nullopt;
    }
    if (const auto* menu = Json::member(json, "menu"); menu && menu->is_object()) {
        const auto* path = Json::member(*menu, "path");
        auto components = path ? Json::asStringList(*path) : std::nullopt;
        if (!components) {
            return std::nullopt;
        }
        const auto* bundle = Json::member(*menu, "bundleID");
        // A missing or null bundleID reads as every app; any other non-string value refuses the
        // whole target.
        if (bundle && !bundle->is_null() && !bundle->is_string()) {
            return std::nullopt;
        }
        return ButtonTarget::menu(Json::string(*menu, "bundleID"), std::move(*components));
    }
    if (const auto* action = Json::member(json, "action"); action && action->is_object()) {
        auto text = Json::string(*action, "_0");
        auto id = text ? UUID::parse(*text) : std::nullopt;
        if (!id) {
            return std::nullopt;
        }
        return ButtonTarget::action(*id);
    }
    return std::nullopt;
}

bool ButtonTarget::operator<(const ButtonTarget& other) const {
    // All menu targets sort before all command targets, following the variant's alternative order.
    if (value.index() != other.value.index()) {
        return value.index() < other.value.index();
    }
    if (const auto* a = asMenu()) {
        const auto* b = other.asMenu();
        // Menus compare by bundle id, with every-app first, then by path title by title.
        return std::tie(a->bundleID, a->path) < std::tie(b->bundleID, b->path);
    }
    return asAction()->id < other.asAction()->id;
}

}  // namespace vz

std::size_t std::hash<vz::ButtonTarget>::operator()(const vz::ButtonTarget& target) const noexcept {
    // The hash starts from the alternative's index and mixes in the bundle id and each path title,
    // or the command id, so it follows the exact value that operator== compares.
    std::size_t h = target.value.index();
    auto mix = [&h](std::size_t v) { vz::hashCombine(h, v); };
    if (const auto* m = target.asMenu()) {
        mix(std::hash<std::string>()(m->bundleID.value_or("\x01")));
        for (const auto& title : m->path) {
            mix(std::hash<std::string>()(title));
        }
    } else {
        mix(std::hash<vz::UUID>()(target.asAction()->id));
    }
    return h;
}
