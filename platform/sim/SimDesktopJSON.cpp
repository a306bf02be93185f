// Reading a simulated desktop from its JSON description.
#include <nlohmann/json.hpp>

#include "platform/sim/SimDesktop.hpp"

namespace vz {

namespace {

using nlohmann::json;

struct Reader {
    std::string problem;

    bool fail(std::string message) {
        if (problem.empty()) {
            problem = std::move(message);
        }
        return false;
    }

    std::optional<std::string> text(const json& object, const char* key, const std::string& where) {
        auto found = object.find(key);
        if (found == object.end()) {
            return std::nullopt;
        }
        if (!found->is_string()) {
            fail(where + ": \"" + key + "\" must be a text");
            return std::nullopt;
        }
        return found->get<std::string>();
    }

    std::optional<double> number(const json& object, const char* key, const std::string& where) {
        auto found = object.find(key);
        if (found == object.end()) {
            return std::nullopt;
        }
        if (!found->is_number()) {
            fail(where + ": \"" + key + "\" must be a number");
            return std::nullopt;
        }
        return found->get<double>();
    }

    std::optional<int> integer(const json& object, const char* key, const std::string& where) {
        auto found = object.find(key);
        if (found == object.end()) {
            return std::nullopt;
        }
        if (!found->is_number_integer()) {
            fail(where + ": \"" + key + "\" must be a whole number");
            return std::nullopt;
        }
        return found->get<int>();
    }

    std::optional<bool> flag(const json& object, const char* key, const std::string& where) {
        auto found = object.find(key);
        if (found == object.end()) {
            return std::nullopt;
        }
        if (!found->is_boolean()) {
            fail(where + ": \"" + key + "\" must be true or false");
            return std::nullopt;
        }
        return found->get<bool>();
    }

    bool items(SimApp& app, SimElement& menu, const json& list, const std::string& where) {
        if (!list.is_array()) {
            return fail(where + ": \"items\" must be a list");
        }
        for (const auto& entry : list) {
            if (entry.is_string()) {
                const auto& title = entry.get_ref<const std::string&>();
                if (title == "-") {
                    app.addSeparator(menu);
                } else {
                    app.addItem(menu, {.title = title});
                }
                continue;
            }
            if (!entry.is_object()) {
                return fail(where + ": an item must be a title, \"-\" or an object");
            }
            if (!item(app, menu, entry, where)) {
                return false;
            }
        }
        return true;
    }

    bool item(SimApp& app, SimElement& menu, const json& entry, const std::string& where) {
        if (flag(entry, "separator", where).value_or(false)) {
            app.addSeparator(menu);
            return true;
        }
        SimMenuItem menuItem;
        menuItem.title = text(entry, "title", where).value_or("");
        std::string here = where + " › " + menuItem.title;
        menuItem.description = text(entry, "description", here);
        menuItem.enabled = flag(entry, "enabled", here).value_or(true);
        menuItem.key = text(entry, "key", here);
        menuItem.modifiers = integer(entry, "modifiers", here).value_or(0);
        menuItem.glyph = integer(entry, "glyph", here);
        menuItem.virtualKey = integer(entry, "virtualKey", here);
        menuItem.mark = text(entry, "mark", here);
        menuItem.identifier = text(entry, "identifier", here);
        auto delay = number(entry, "delay", here);
        auto actionDelay = number(entry, "actionDelay", here);
        auto refuses = flag(entry, "refuses", here);
        auto failsReads = flag(entry, "failsReads", here);
        if (!problem.empty()) {
            return false;
        }
        SimElement& element = app.addItem(menu, menuItem);
        element.setDelay(delay);
        element.setActionDelay(actionDelay);
        element.setRefusesActions(refuses.value_or(false));
        element.setFailsReads(failsReads.value_or(false));
        if (auto sub = entry.find("items"); sub != entry.end()) {
            SimElement& submenu = element.addChild("AXMenu");
            return items(app, submenu, *sub, here);
        }
        return true;
    }

    bool app(SimDesktop& desktop, const json& entry, std::size_t index) {
        std::string where = "app " + std::to_string(index + 1);
        if (!entry.is_object()) {
            return fail(where + " must be an object");
        }
        auto pid = integer(entry, "pid", where);
        auto name = text(entry, "name", where);
        auto bundleID = text(entry, "bundleID", where);
        auto delay = number(entry, "delay", where);
        if (!problem.empty()) {
            return false;
        }
        if (!pid || *pid <= 0) {
            return fail(where + " needs a \"pid\" greater than 0");
        }
        if (*pid == desktop.ownPid()) {
            return fail(where + ": pid " + std::to_string(*pid) + " is this program's own");
        }
        if (name) {
            where = *name;
        }
        SimApp* made = desktop.launch(*pid, bundleID, name.value_or(""));
        if (!made) {
            return fail(where + ": pid " + std::to_string(*pid) + " is used twice");
        }
        made->setMessageDelay(delay.value_or(0));
        if (auto windows = entry.find("windows"); windows != entry.end()) {
            if (!windows->is_array()) {
                return fail(where + ": \"windows\" must be a list of titles");
            }
            for (const auto& window : *windows) {
                if (!window.is_string()) {
                    return fail(where + ": \"windows\" must be a list of titles");
                }
                made->addWindow(window.get<std::string>());
            }
        }
        auto menus = entry.find("menus");
        if (menus == entry.end()) {
            return true;
        }
        if (!menus->is_array()) {
            return fail(where + ": \"menus\" must be a list");
        }
        for (const auto& menu : *menus) {
            if (!menu.is_object()) {
                return fail(where + ": a menu must be an object");
            }
            auto title = text(menu, "title", where);
            if (!problem.empty()) {
                return false;
            }
            if (!title) {
                return fail(where + ": a menu needs a \"title\"");
            }
            SimElement& element = made->addMenu(*title);
            if (auto list = menu.find("items"); list != menu.end()) {
                if (!items(*made, element, *list, where + " › " + *title)) {
                    return false;
                }
            }
        }
        return true;
    }
};

}  // namespace

Expected<std::shared_ptr<SimDesktop>, std::string> SimDesktop::fromJSON(
    std::string_view text) {
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        return unexpected("The desktop description is not valid JSON.");
    }
    if (!root.is_object()) {
        return unexpected("The desktop description must be a JSON object.");
    }
    auto desktop = std::make_shared<SimDesktop>();
    Reader reader;
    if (auto trusted = reader.flag(root, "trusted", "desktop")) {
        desktop->setTrusted(*trusted);
    }
    if (auto self = root.find("self"); self != root.end()) {
        if (!self->is_object()) {
            reader.fail("desktop: \"self\" must be an object");
        } else if (auto pid = reader.integer(*self, "pid", "self")) {
            if (*pid <= 0) {
                reader.fail("self: \"pid\" must be greater than 0");
            } else {
                desktop->setOwnPid(*pid);
            }
        }
    }
    if (!reader.problem.empty()) {
        return unexpected(reader.problem);
    }
    if (auto apps = root.find("apps"); apps != root.end()) {
        if (!apps->is_array()) {
            return unexpected("desktop: \"apps\" must be a list");
        }
        for (std::size_t i = 0; i < apps->size(); ++i) {
            if (!reader.app(*desktop, (*apps)[i], i)) {
                return unexpected(reader.problem);
            }
        }
    }
    return desktop;
}

}  // namespace vz
