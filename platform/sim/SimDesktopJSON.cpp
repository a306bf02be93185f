// Reading a simulated desktop from its JSON description.
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/sim/SimDesktop.hpp"

namespace vz {

namespace {

using nlohmann::json;

// Holds the reading helpers and the first error. Each helper returns nullopt for a missing key
// without failing, but records a failure for a key of the wrong type, so callers read a batch of
// fields and then check `problem` once before building anything.
struct Reader {
    std::string problem;

    // Only the first failure is kept, so the message names the earliest fault found. It always
    // returns false so callers can write `return fail(...)`.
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
        // Integer JSON numbers only: `1.0` or `1.5` fail here even though `number` would accept
        // them.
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
        // Entries are added in list order. The first bad entry stops the loop, leaving the items
        // before it in the menu.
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
        // An object with "separator": true is also a separator, and its other keys are ignored.
        if (flag(entry, "separator", where).value_or(false)) {
            app.addSeparator(menu);
            return true;
        }
        SimMenuItem menuItem;
        menuItem.title = text(entry, "title", where).value_or("");
        // `here` extends the path used in messages: under `Safari › File`, an item titled `Open`
        // gives `Safari › File › Open`.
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
        auto toggle = text(entry, "toggle", here);
        // Every field is read before this single check, so an item with any wrongly typed field
        // adds nothing to the menu.
        if (!problem.empty()) {
            return false;
        }
        SimElement& element = app.addItem(menu, menuItem);
        element.setDelay(delay);
        element.setActionDelay(actionDelay);
        element.setRefusesActions(refuses.value_or(false));
        element.setFailsReads(failsReads.value_or(false));
        if (toggle) {
            // Only the title alternates: a press switches between the described title and the
            // `toggle` text.
            element.setPressToggle({{"AXTitle", AXAttributeValue{*toggle}}});
        }
        // A submenu hangs off an `AXMenu` child of the item, and the item's path becomes the
        // prefix for its entries' messages.
        if (auto sub = entry.find("items"); sub != entry.end()) {
            SimElement& submenu = element.addChild("AXMenu");
            return items(app, submenu, *sub, here);
        }
        return true;
    }

    // The attributes an element description may give, by their names in the description.
    static constexpr std::pair<const char*, const char*> textAttributes[] = {
        {"title", "AXTitle"}, {"description", "AXDescription"}, {"help", "AXHelp"}};

    // The text attributes and "value" of an object, as attribute values.
    bool values(const json& object, const std::string& where,
                std::map<std::string, AXAttributeValue, std::less<>>& out) {
        // `emplace` keeps the first value for a key, so nothing already in `out` is overwritten.
        for (const auto& [key, attribute] : textAttributes) {
            if (auto value = text(object, key, where)) {
                out.emplace(attribute, AXAttributeValue{*value});
            }
        }
        if (auto value = number(object, "value", where)) {
            out.emplace("AXValue", AXAttributeValue{AXNumber{*value}});
        }
        // Reports `problem` as a whole, so a failure recorded earlier also makes this false.
        return problem.empty();
    }

    // An element of a window, and the elements below it: {"role", "title", "description",
    // "help", "value", "url", "enabled", "owner", "delay", "actionDelay", "refuses",
    // "failsReads", "toggle": {...}, "children": [...]}. Buttons, check boxes and toggles press.
    bool element(SimElement& parent, const json& entry, const std::string& where, int depth) {
        if (!entry.is_object()) {
            return fail(where + ": an element must be an object");
        }
        // Windows pass depth 1 to their top elements, so at most 64 nested levels are accepted
        // below a window.
        if (depth > 64) {
            return fail(where + ": elements nest too deep");
        }
        // A wrongly typed role is reported as such before the check for a missing one.
        auto role = text(entry, "role", where);
        if (!problem.empty()) {
            return false;
        }
        if (!role) {
            return fail(where + ": an element needs a \"role\"");
        }
        const std::string here = where + " › " + *role;
        std::map<std::string, AXAttributeValue, std::less<>> attributes;
        std::map<std::string, AXAttributeValue, std::less<>> toggle;
        if (!values(entry, here, attributes)) {
            return false;
        }
        auto url = text(entry, "url", here);
        auto enabled = flag(entry, "enabled", here);
        // `owner` must be a whole number. It is passed to `setOwnerPid` below even when absent.
        auto owner = integer(entry, "owner", here);
        auto delay = number(entry, "delay", here);
        auto actionDelay = number(entry, "actionDelay", here);
        auto refuses = flag(entry, "refuses", here);
        auto failsReads = flag(entry, "failsReads", here);
        if (auto alternate = entry.find("toggle"); alternate != entry.end()) {
            if (!alternate->is_object()) {
                return fail(here + ": \"toggle\" must be an object");
            }
            // The result is not needed here: a failure lands in `problem`, which the next check
            // catches. The toggle uses the same keys as the element, so {"description": "Unmute"}
            // alternates AXDescription.
            values(*alternate, here, toggle);
        }
        if (!problem.empty()) {
            return false;
        }
        // The element is only added once all its own fields have read cleanly. A fault in a child
        // still leaves this element and its earlier siblings in the tree.
        SimElement& made = parent.addChild(*role);
        for (auto& [attribute, value] : attributes) {
            made.set(attribute, std::move(value));
        }
        if (url) {
            made.set("AXURL", AXAttributeValue{AXURL{*url}});
        }
        if (enabled) {
            made.setBool("AXEnabled", *enabled);
        }
        // Only these roles get `AXPress`; an element with any other role cannot be pressed.
        if (*role == "AXButton" || *role == "AXCheckBox" || *role == "AXToggle") {
            made.addAction("AXPress");
        }
        made.setOwnerPid(owner);
        made.setDelay(delay);
        made.setActionDelay(actionDelay);
        made.setRefusesActions(refuses.value_or(false));
        made.setFailsReads(failsReads.value_or(false));
        made.setPressToggle(std::move(toggle));
        if (auto children = entry.find("children"); children != entry.end()) {
            if (!children->is_array()) {
                return fail(here + ": \"children\" must be a list");
            }
            for (const auto& child : *children) {
                // Children recurse one level deeper and share this element's message path.
                if (!element(made, child, here, depth + 1)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool window(SimApp& app, const json& entry, const std::string& where) {
        // A plain string is a window with that title and no elements.
        if (entry.is_string()) {
            app.addWindow(entry.get<std::string>());
            return true;
        }
        if (!entry.is_object()) {
            return fail(where + ": a window must be a title or an object");
        }
        auto title = text(entry, "title", where);
        if (!problem.empty()) {
            return false;
        }
        SimElement& made = app.addWindow(title.value_or(""));
        // An untitled window gets an empty title but is called "window" in messages.
        const std::string here = where + " › " + title.value_or("window");
        if (auto elements = entry.find("elements"); elements != entry.end()) {
            if (!elements->is_array()) {
                return fail(here + ": \"elements\" must be a list");
            }
            for (const auto& child : *elements) {
                if (!element(made, child, here, 1)) {
                    return false;
                }
            }
        }
        return true;
    }

    bool app(SimDesktop& desktop, const json& entry, std::size_t index) {
        // Apps are numbered from 1 in messages, so index 0 gives "app 1". Once a name is read,
        // later messages use the name instead.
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
        // `fromJSON` reads `self` before the apps, so this compares against the described own pid.
        if (*pid == desktop.ownPid()) {
            return fail(where + ": pid " + std::to_string(*pid) + " is this program's own");
        }
        if (name) {
            where = *name;
        }
        // `launch` returns null for a pid already in use, the only refusal left after the checks
        // above.
        SimApp* made = desktop.launch(*pid, bundleID, name.value_or(""));
        if (!made) {
            return fail(where + ": pid " + std::to_string(*pid) + " is used twice");
        }
        // An app without "delay" answers messages with no delay.
        made->setMessageDelay(delay.value_or(0));
        if (auto windows = entry.find("windows"); windows != entry.end()) {
            if (!windows->is_array()) {
                return fail(where + ": \"windows\" must be a list");
            }
            for (const auto& described : *windows) {
                if (!window(*made, described, where)) {
                    return false;
                }
            }
        }
        if (auto settable = entry.find("settable"); settable != entry.end()) {
            if (!settable->is_object()) {
                return fail(where + ": \"settable\" must map attributes to true or false");
            }
            // A non-Boolean value stops reading; attributes earlier in the object are already set
            // by then.
            for (const auto& [attribute, value] : settable->items()) {
                if (!value.is_boolean()) {
                    return fail(where + ": \"settable\" must map attributes to true or false");
                }
                // Each listed attribute gets its Boolean value and is marked writable on the
                // application element.
                made->application().setBool(attribute, value.get<bool>());
                made->application().setSettable(attribute, true);
            }
        }
        auto menus = entry.find("menus");
        if (menus == entry.end()) {
            return true;
        }
        if (!menus->is_array()) {
            return fail(where + ": \"menus\" must be a list");
        }
        // Menus are added after the system menu in list order. A menu needs a title but may have
        // no items.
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

Expected<std::shared_ptr<SimDesktop>, std::string> SimDesktop::fromJSON(std::string_view text) {
    // Parsing without a callback and with exceptions off yields a discarded value for malformed
    // text instead of throwing.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        return unexpected("The desktop description is not valid JSON.");
    }
    if (!root.is_object()) {
        return unexpected("The desktop description must be a JSON object.");
    }
    auto desktop = std::make_shared<SimDesktop>();
    Reader reader;
    // A missing "trusted" leaves the desktop trusted, its default.
    if (auto trusted = reader.flag(root, "trusted", "desktop")) {
        desktop->setTrusted(*trusted);
    }
    // The own pid is read before any app, so `app()` can reject an app that reuses it.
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
    // Faults in "trusted" or "self" stop reading before any app is launched.
    if (!reader.problem.empty()) {
        return unexpected(reader.problem);
    }
    if (auto apps = root.find("apps"); apps != root.end()) {
        if (!apps->is_array()) {
            return unexpected("desktop: \"apps\" must be a list");
        }
        for (std::size_t i = 0; i < apps->size(); ++i) {
            // On the first failing app the partly built desktop is dropped and only the message is
            // returned.
            if (!reader.app(*desktop, (*apps)[i], i)) {
                return unexpected(reader.problem);
            }
        }
    }
    return desktop;
}

}  // namespace vz
