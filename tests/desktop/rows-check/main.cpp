// The automatic rows of real apps, run by hand inside tools/desktop-session.sh (it needs the apps,
// which the test suite does not install: mousepad, gnumeric, kate, qt6-tools-dev-tools for
// Designer, libreoffice-writer with libreoffice-gtk3):
//
//   tools/desktop-session.sh --machine-services build/tests/desktop/vuviduzo_desktop_rows_check
//       [--items] [--bus] [APP...]
//
// It starts each installed app (or the ones named: mousepad, gnumeric, kate, designer, writer),
// reads its menus through the desktop's accessibility bus once they are all there, and prints
// the row the strip makes of them with no pins: "label = path" per button. With --items it prints
// every item read too, with whether it holds a state and whether it shows a mark; with --bus, for
// every item of the menus, what the bus itself says: role, states, interfaces and attributes.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/accessibility/LiveAXSource.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/TreeMenuReader.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "platform/desktop/AtspiAccessibility.hpp"
#include "platform/desktop/AtspiConstants.hpp"
#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/desktop/QtDBusAtspiTransport.hpp"
#include "platform/desktop/QtDBusAtspiTrustWatch.hpp"
#include "tests/support/Eventually.hpp"

namespace {

using namespace vz;

// The name is matched against the command-line app names and printed in the report; the program is
// looked up on PATH, and each environment pair is added to the system environment of the started
// process.
struct App {
    const char* name;
    QString program;
    QStringList arguments;
    std::vector<std::pair<const char*, const char*>> environment;
};

// Joins the parts with " > ": {"File", "Save As"} gives "File > Save As", and an empty path gives
// an empty string.
std::string joined(const std::vector<std::string>& path) {
    std::string out;
    for (const auto& part : path) {
        out += (out.empty() ? "" : " > ") + part;
    }
    return out;
}

// The processes that have put an application on the accessibility bus.
std::set<std::int32_t> busProcesses(AtspiTransport& transport) {
    // The applications are listed first, and then each one is asked for its process ID through its
    // bus name. If the listing does not come back as references, the set is empty. An app whose ID
    // reply is not an integer is left out.
    std::set<std::int32_t> out;
    const AtspiCall list{AtspiCall::Kind::applications, {}};
    const auto listed = transport.call({&list, 1}, 2.0f);
    const auto* apps = std::get_if<std::vector<AtspiRef>>(&listed[0]);
    if (!apps) {
        return out;
    }
    for (const AtspiRef& app : *apps) {
        const AtspiCall pid{AtspiCall::Kind::processID, {app.bus, {}}};
        const auto reply = transport.call({&pid, 1}, 2.0f);
        if (const auto* value = std::get_if<std::int64_t>(&reply[0])) {
            out.insert(static_cast<std::int32_t>(*value));
        }
    }
    return out;
}

// Only the menu roles get a name; every other role prints as "other", and the number is printed
// beside it.
const char* roleName(std::int64_t role) {
    switch (role) {
        case atspi::roleCheckMenuItem:
            return "check menu item";
        case atspi::roleRadioMenuItem:
            return "radio menu item";
        case atspi::roleMenuItem:
            return "menu item";
        case atspi::roleMenu:
            return "menu";
        case atspi::roleMenuBar:
            return "menu bar";
        case atspi::roleSeparator:
            return "separator";
        default:
            return "other";
    }
}

// What the bus says of every object in the menus of the app on `bus`: role, states, interfaces
// and attributes, indented by depth.
void dumpBus(QDBusConnection& connection, AtspiTransport& transport, const AtspiRef& ref, int depth,
             bool inMenus) {
    // The depth cap bounds the recursion, so a very deep tree, or one that loops back on itself,
    // cannot run on forever.
    if (depth > 12) {
        return;
    }
    // The five questions go in one call, and each reply sits at the index of its question. Any of
    // them can fail, so each get_if below may give null.
    const AtspiCall calls[] = {{AtspiCall::Kind::role, ref},
                               {AtspiCall::Kind::name, ref},
                               {AtspiCall::Kind::states, ref},
                               {AtspiCall::Kind::children, ref},
                               {AtspiCall::Kind::description, ref}};
    const auto replies = transport.call(calls, 2.0f);
    const auto* role = std::get_if<std::int64_t>(&replies[0]);
    const auto* name = std::get_if<std::string>(&replies[1]);
    const auto* states = std::get_if<std::uint64_t>(&replies[2]);
    const auto* children = std::get_if<std::vector<AtspiRef>>(&replies[3]);
    const auto* description = std::get_if<std::string>(&replies[4]);
    // Once a menu bar is reached, `menus` stays true for its whole subtree, because it is passed
    // down as `inMenus`.
    const bool menus = inMenus || (role && *role == atspi::roleMenuBar);
    // An object is printed only if its role is known, since the printf below dereferences `role`.
    if (menus && role) {
        const QString bus = QString::fromStdString(ref.bus);
        const QString path = QString::fromStdString(ref.path);
        // This is a blocking call with a 2000 ms limit on the connection passed in, which is the
        // private accessibility-bus connection opened for --bus. A failed call gives empty
        // arguments, which the readers below treat as nothing to list.
        auto ask = [&](const char* interface, const char* method) {
            return connection.call(QDBusMessage::createMethodCall(bus, path, interface, method),
                                   QDBus::Block, 2000);
        };
        QStringList interfaces =
            ask("org.a11y.atspi.Accessible", "GetInterfaces").arguments().value(0).toStringList();
        QStringList attributes;
        const auto answer = ask("org.a11y.atspi.Accessible", "GetAttributes").arguments();
        if (!answer.isEmpty()) {
            // The attributes arrive as a string-to-string map, and each pair becomes "key=value".
            const auto argument = answer[0].value<QDBusArgument>();
            QMap<QString, QString> map;
            argument >> map;
            for (auto it = map.begin(); it != map.end(); ++it) {
                attributes << it.key() + "=" + it.value();
            }
        }
        // The actions (name, description, key binding) and the relations (type, count).
        QStringList actions;
        // Each action is a structure of three strings (name, description, keys), printed as
        // "name/description/keys".
        const auto actionAnswer = ask("org.a11y.atspi.Action", "GetActions").arguments();
        if (!actionAnswer.isEmpty()) {
            const auto argument = actionAnswer[0].value<QDBusArgument>();
            argument.beginArray();
            while (!argument.atEnd()) {
                QString actionName, description, keys;
                argument.beginStructure();
                argument >> actionName >> description >> keys;
                argument.endStructure();
                actions << actionName + "/" + description + "/" + keys;
            }
            argument.endArray();
        }
        QStringList relations;
        // Each relation is a type followed by an array of (bus name, object path) targets. Only
        // the targets are counted, so a type-3 relation with one target prints as "3x1".
        const auto relationAnswer = ask("org.a11y.atspi.Accessible", "GetRelationSet").arguments();
        if (!relationAnswer.isEmpty()) {
            const auto argument = relationAnswer[0].value<QDBusArgument>();
            argument.beginArray();
            while (!argument.atEnd()) {
                uint type = 0;
                int targets = 0;
                argument.beginStructure();
                argument >> type;
                argument.beginArray();
                while (!argument.atEnd()) {
                    QString targetBus;
                    QDBusObjectPath targetPath;
                    argument.beginStructure();
                    argument >> targetBus >> targetPath;
                    argument.endStructure();
                    ++targets;
                }
                argument.endArray();
                argument.endStructure();
                relations << QString::number(type) + "x" + QString::number(targets);
            }
            argument.endArray();
        }
        // The actions, relations, child count and description ride along in the attrs{} field,
        // each behind its own prefix.
        attributes << "actions:" + actions.join(";") << "relations:" + relations.join(";")
                   << "children:" + QString::number(children ? children->size() : 0)
                   << "description:" + QString::fromStdString(description ? *description : "");
        std::string stateText;
        if (states) {
            // The states form a 64-bit set, and the numbers of the set bits are listed, for
            // example "8,21".
            for (int bit = 0; bit < 64; ++bit) {
                if (atspi::has(*states, bit)) {
                    stateText += (stateText.empty() ? "" : ",") + std::to_string(bit);
                }
            }
        }
        // The indent is two spaces per level of depth. CHECKABLE and CHECKED are printed apart
        // from the raw bit list.
        std::printf("%*s%s [%s %lld] states{%s}%s%s ifaces{%s} attrs{%s}\n", depth * 2, "",
                    name ? name->c_str() : "?", roleName(*role), static_cast<long long>(*role),
                    stateText.c_str(),
                    states && atspi::has(*states, atspi::stateCheckable) ? " CHECKABLE" : "",
                    states && atspi::has(*states, atspi::stateChecked) ? " CHECKED" : "",
                    interfaces.join(",").toUtf8().constData(),
                    attributes.join(",").toUtf8().constData());
    }
    // Outside the menus, an object that is not a menu bar is not descended past depth 6, so the
    // search for a menu bar stays shallow. Inside the menus, the descent goes down to the depth
    // cap. An object of unknown role is still descended.
    if (!children || (role && *role != atspi::roleMenuBar && !menus && depth > 6)) {
        return;
    }
    for (const AtspiRef& child : *children) {
        dumpBus(connection, transport, child, depth + 1, menus);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Outside the session script it stops with 77 before touching any bus.
    if (!std::getenv("VUVIDUZO_DESKTOP_SESSION")) {
        std::fprintf(stderr, "run inside tools/desktop-session.sh\n");
        return 77;
    }
    bool items = false;
    bool bus = false;
    std::set<std::string> wanted;
    // Any argument other than the two flags is taken as an app name. A name that matches no entry
    // in `apps` simply selects nothing, and with no names at all every app is run.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--items") {
            items = true;
        } else if (argument == "--bus") {
            bus = true;
        } else {
            wanted.insert(argument);
        }
    }
    // The Writer profile is written under the session's config directory, and the file is
    // overwritten on each run.
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    // A Writer profile of its own that opens no tip of the day over the document.
    std::filesystem::create_directories(config + "/libreoffice/4/user");
    std::ofstream(config + "/libreoffice/4/user/registrymodifications.xcu")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
           "xmlns:oor=\"http://openoffice.org/2001/registry\">\n"
           "<item oor:path=\"/org.openoffice.Office.Common/Misc\"><prop "
           "oor:name=\"ShowTipOfTheDay\" oor:op=\"fuse\"><value>false</value></prop></item>\n"
           "</oor:items>\n";

    // The accessibility object reads through the transport and the running-applications list. The
    // trust check waits first until the watch knows the status, then makes the call with true and
    // waits until the process is trusted; if that never happens, it exits with 1.
    auto transport = std::make_shared<QtDBusAtspiTransport>();
    auto applications = std::make_shared<DesktopRunningApplications>();
    auto accessibility = std::make_shared<AtspiAccessibility>(transport, applications);
    auto trust = std::make_shared<QtDBusAtspiTrustWatch>(true);
    accessibility->watchTrust(trust);
    vz::testing::eventually([&] { return trust->status().known; }, 20);
    accessibility->isProcessTrustedWithOptions(true);
    if (!vz::testing::eventually([&] { return accessibility->isProcessTrusted(); }, 20)) {
        std::fprintf(stderr, "accessibility did not switch on\n");
        return 1;
    }
    // This connection is a placeholder with no bus behind it. Only with --bus is it replaced, by a
    // private connection to the address that org.a11y.Bus gives on the session bus.
    QDBusConnection a11y("none");
    if (bus) {
        const QDBusReply<QString> address =
            QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        a11y = QDBusConnection::connectToBus(address.value(), "rows-check");
    }

    // These variables switch Qt's accessibility on for Kate and Designer. Writer is instead told
    // to use its GTK 3 toolkit plugin.
    const std::vector<std::pair<const char*, const char*>> qt = {
        {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}, {"QT_ACCESSIBILITY", "1"}};
    const App apps[] = {
        {"mousepad", "mousepad", {}, {}},
        {"gnumeric", "gnumeric", {}, {}},
        {"kate", "kate", {"-n"}, qt},
        {"designer", "/usr/lib/qt6/bin/designer", {}, qt},
        {"writer",
         "libreoffice",
         {"--writer", "--norestore", "--nologo"},
         {{"SAL_USE_VCLPLUGIN", "gtk3"}}},
    };
    // The reader posts its work to the manual loop. The scan lambda keeps running posted work
    // until the callback has set `result` or nothing more is waiting. The outer optional records
    // that the callback ran, and the inner one whether menus were found; both empty cases end as
    // an empty list.
    ManualLoop loop;
    TreeMenuReader<LiveAXSource> reader{accessibility, applications, loop, SystemClock::shared()};
    auto scan = [&](std::int32_t pid) {
        std::optional<std::optional<std::vector<MenuItemInfo>>> result;
        reader.scan(pid, [&](auto scanned) { result = std::move(scanned); });
        while (!result && loop.waitForPosted()) {
        }
        return result.value_or(std::nullopt).value_or(std::vector<MenuItemInfo>{});
    };
    int failures = 0;
    for (const App& app : apps) {
        if (!wanted.empty() && !wanted.contains(app.name)) {
            continue;
        }
        const QString program = QStandardPaths::findExecutable(app.program);
        if (program.isEmpty()) {
            std::printf("== %s: not installed\n", app.name);
            continue;
        }
        // Processes already on the bus are remembered so that only ones appearing after the start
        // are tried.
        const auto before = busProcesses(*transport);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [key, value] : app.environment) {
            environment.insert(key, value);
        }
        process.setProcessEnvironment(environment);
        process.start(program, app.arguments);
        process.waitForStarted();
        // The app may run in a process below the one started: the new one on the bus with menus.
        // Its menus are taken once two reads a moment apart find as many items.
        std::int32_t pid = 0;
        std::vector<MenuItemInfo> found;
        std::size_t last = 0;
        // The first new process with at least 10 items is taken on each round. It counts as steady
        // only when its item count equals the previous round's: 38 then 40 waits for another
        // round, while 40 then 40 stops. Since `last` starts at 0, the first reading can never be
        // steady.
        vz::testing::eventually(
            [&] {
                for (std::int32_t candidate : busProcesses(*transport)) {
                    if (before.contains(candidate)) {
                        continue;
                    }
                    auto read = scan(candidate);
                    if (read.size() >= 10) {
                        pid = candidate;
                        const bool steady = read.size() == last;
                        last = read.size();
                        found = std::move(read);
                        return steady;
                    }
                }
                return false;
            },
            120, std::chrono::milliseconds(1500));
        // If no candidate was ever found, `pid` stays 0. The bundle prints as "none" whenever no
        // running application is known for the pid.
        const auto running = applications->application(pid);
        const std::optional<std::string> bundleID =
            running ? running->bundleIdentifier : std::nullopt;
        std::printf("== %s (pid %d, bundle %s): %zu items\n", app.name, pid,
                    bundleID.value_or("none").c_str(), found.size());
        // An app counts as a failure only when no items were read, and the exit code is the number
        // of such apps.
        if (found.empty()) {
            ++failures;
        }
        if (items) {
            for (const MenuItemInfo& item : found) {
                std::printf("   item %s%s%s%s\n", joined(item.path).c_str(),
                            item.holdsState ? " [holdsState]" : "",
                            item.hasMark ? " [hasMark]" : "", item.enabled ? "" : " [disabled]");
            }
        }
        // Every root whose process is the chosen pid is dumped, so an app with several roots
        // prints each of them.
        if (bus && pid != 0) {
            const AtspiCall list{AtspiCall::Kind::applications, {}};
            const auto listed = transport->call({&list, 1}, 2.0f);
            const auto* roots = std::get_if<std::vector<AtspiRef>>(&listed[0]);
            for (const AtspiRef& root : roots ? *roots : std::vector<AtspiRef>{}) {
                const AtspiCall owner{AtspiCall::Kind::processID, {root.bus, {}}};
                const auto reply = transport->call({&owner, 1}, 2.0f);
                const auto* value = std::get_if<std::int64_t>(&reply[0]);
                if (value && *value == pid) {
                    dumpBus(a11y, *transport, root, 0, false);
                }
            }
        }
        // The request carries no pins: only the items read, the preset chosen by bundle ID, and
        // the default cap.
        MenuPicker::RowRequest request{.items = found,
                                       .preset = MenuPreset::preset(bundleID),
                                       .cap = MenuPicker::defaultCap,
                                       .bundleID = bundleID};
        for (const StripButton& button : MenuPicker::row(request)) {
            std::printf("   %s = %s\n", button.label.c_str(), joined(button.path).c_str());
        }
        std::fflush(stdout);
        // The started process is killed. If the menus came from another process, the child found
        // on the bus, that one is killed too with the kill command.
        process.kill();
        process.waitForFinished(5000);
        if (pid != 0 && pid != process.processId()) {
            QProcess::execute("kill", {QString::number(pid)});
        }
    }
    return failures;
}
