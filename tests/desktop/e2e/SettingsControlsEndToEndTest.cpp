// The running program's settings window on a real X display, read as a person reads it: what the
// switches and the strip editor's stage show after a click, a key or the wheel, taken from the
// screen's pixels and the accessibility bus, beside what the settings file holds. Openbox manages
// the windows, a tray holds the program's status icon, Mousepad is the app in front with six
// commands of long names on its strip. Runs inside tools/desktop-session.sh; waits on conditions,
// each with a bound, never on the clock alone.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/configuration/SettingsStore.hpp"
#include "platform/api/Keys.hpp"
#include "tests/desktop/e2e/ProgramSession.hpp"

namespace vz {
namespace {

// Mousepad's strip: six commands whose names make the strip wider than the editor's stage.
const std::vector<std::vector<std::string>> longCommands = {
    {"Search", "Find and Replace…"}, {"Edit", "Duplicate Line / Selection"},
    {"Edit", "Increase Indent"},     {"Edit", "Decrease Indent"},
    {"View", "Select Font…"},        {"Edit", "Delete Selection"},
};

// The session: Openbox, the tray, Mousepad in front with the six commands on its strip, and the
// program past its welcome flow.
class Session : public testing::ProgramDesktop {
  public:
    static inline std::unique_ptr<testing::Child> program;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startDesktop());
        std::vector<AppSetItem> items;
        for (const auto& path : longCommands) {
            items.push_back(AppSetItem::menu(path));
        }
        ASSERT_NO_FATAL_FAILURE(writeSettings(items));
        ASSERT_NO_FATAL_FAILURE(startMousepad());
        ASSERT_NO_FATAL_FAILURE(startProgram(program));
    }

    void TearDown() override {
        program.reset();
        ProgramDesktop::TearDown();
    }
};

class SettingsControlsEndToEnd : public testing::ProgramSessionTest {
  protected:
    testing::Child& runningProgram() const override { return *Session::program; }

    // The switch named `name` (not its label of the same name), with its place.
    std::optional<std::pair<Object, QRect>> control(const QString& name) {
        const auto app = application();
        if (!app) {
            return std::nullopt;
        }
        for (const Object& object :
             reader.find(*app, [&](const QString& n) { return n == name; })) {
            if (reader.roleName(object).contains("label")) {
                continue;
            }
            if (const auto box = reader.extents(object); box && !box->isEmpty()) {
                return std::pair{object, *box};
            }
        }
        return std::nullopt;
    }

    // The switch named `name` on the Features & Access page, scrolled into the window's view
    // with the wheel over the page where it is not.
    std::optional<std::pair<Object, QRect>> reach(const QString& name) {
        std::optional<QRect> window;
        if (!eventually([&] {
                const auto id = person.managedWindow(programPid(), "Features & Access — Vuviduzo");
                return id != 0 && (window = person.frame(id)).has_value();
            })) {
            return std::nullopt;
        }
        const QRect seen = window->intersected(person.screen()).adjusted(0, 0, 0, -8);
        std::optional<std::pair<Object, QRect>> found;
        for (int step = 0; step < 20; ++step) {
            if (!eventually([&] { return (found = control(name)).has_value(); })) {
                return std::nullopt;
            }
            if (seen.contains(found->second)) {
                return found;
            }
            const QRect before = found->second;
            person.click(seen.center(), 5);
            eventually(
                [&] {
                    const auto now = control(name);
                    return now && now->second != before;
                },
                2.0);
        }
        return std::nullopt;
    }

    // The side the switch's knob is drawn on, read from the screen: the knob is white, whiter than
    // the track on either side of it, and rests in the track's left or right end. None while it
    // is on its way (or the switch is not drawn).
    std::optional<bool> knobOn(const QRect& box) {
        const QImage view = person.picture(box);
        if (view.isNull()) {
            return std::nullopt;
        }
        // The track, 34 × 20, centred in the switch; the knob, 16 across, 2 in from its ends.
        const int left = (box.width() - 34) / 2 + 2 + 8;
        const int right = left + 14;
        const int y = box.height() / 2;
        const auto lightness = [&](int x) {
            int sum = 0;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    sum += qGray(view.pixel(x + dx, y + dy));
                }
            }
            return sum / 25;
        };
        const int atLeft = lightness(left);
        const int atRight = lightness(right);
        if (atLeft >= 250 && atRight < 235) {
            return false;
        }
        if (atRight >= 250 && atLeft < 235) {
            return true;
        }
        return std::nullopt;
    }

    // Whether the switch named `name` reads `on` everywhere a person or a screen reader looks:
    // the settings file under `key`, the bus's checked state and the knob's side on the screen.
    ::testing::AssertionResult shows(const QString& name, const char* key, bool on) {
        std::optional<bool> saved;
        std::optional<bool> checked;
        std::optional<bool> drawn;
        const bool held = eventually([&] {
            saved = Session::storedSettings()->boolean(key);
            const auto found = control(name);
            if (!found) {
                return false;
            }
            checked = reader.checked(found->first);
            drawn = knobOn(found->second);
            return saved == on && checked == on && drawn == on;
        });
        if (held) {
            return ::testing::AssertionSuccess();
        }
        const auto text = [](std::optional<bool> value) {
            return value ? (*value ? "on" : "off") : "unknown";
        };
        return ::testing::AssertionFailure()
               << name.toStdString() << ": saved " << text(saved) << ", on the bus "
               << text(checked) << ", drawn " << text(drawn) << "; expected " << (on ? "on" : "off")
               << "\n"
               << Session::program->output();
    }

    // The stage's well, the part of the strip a person sees: the view that says it scrolls
    // sideways.
    QRect well() {
        std::optional<QRect> found;
        eventually([&] {
            const auto app = application();
            if (!app) {
                return false;
            }
            for (const Object& object :
                 reader.find(*app, [](const QString& name) { return name.isEmpty(); })) {
                if (reader.description(object).startsWith("Scrolls sideways")) {
                    found = reader.extents(object);
                    return found.has_value();
                }
            }
            return false;
        });
        return found.value_or(QRect());
    }

    // Whether the place at `index` shows whole in the well.
    bool inView(std::size_t index, const QRect& well) {
        const auto now = slots();
        return now.size() > index && well.contains(now[index].second);
    }

    // Whether the place's rectangle on the screen shows a drawn face (its name), not the empty
    // well.
    bool drawn(const QRect& place) {
        const QImage view = person.picture(place);
        if (view.isNull()) {
            return false;
        }
        const QRgb face = view.pixel(view.width() / 2, 1);
        int marks = 0;
        for (int y = 0; y < view.height(); ++y) {
            for (int x = 0; x < view.width(); ++x) {
                marks += std::abs(qGray(view.pixel(x, y)) - qGray(face)) > 60 ? 1 : 0;
            }
        }
        return marks > 20;
    }

    // Wheel steps over the well (button 4 up, 5 down) until `done`, each waited on before the
    // next; false when 20 steps did not do it.
    bool wheel(const QRect& well, std::uint8_t button, const std::function<bool()>& done) {
        for (int step = 0; step < 20; ++step) {
            if (done()) {
                return true;
            }
            const auto before = slots();
            person.click(well.center(), button);
            eventually([&] { return done() || slots() != before; }, 2.0);
        }
        return done();
    }
};

// Features & Access: a click on a switch, and Space on another, change the setting, what the bus
// says and the knob's side on the screen together.
TEST_F(SettingsControlsEndToEnd, ASwitchDrawsTheStateItHoldsAfterAClickOrASpace) {
    using Key = SettingsStore::Key;
    openPage("Features & Access");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(reach("Meeting mode")) << "the Features & Access page did not open\n"
                                       << Session::program->output();
    ASSERT_TRUE(shows("Meeting mode", Key::meetingMode, false));

    // Meeting mode clicked on: Browser meetings can be changed from then on.
    const auto meeting = reach("Meeting mode");
    ASSERT_TRUE(meeting);
    person.click(meeting->second.center());
    EXPECT_TRUE(shows("Meeting mode", Key::meetingMode, true));
    const auto browser = reach("Browser meetings (Chrome, Chromium)");
    ASSERT_TRUE(browser);
    person.click(browser->second.center());
    EXPECT_TRUE(shows("Browser meetings (Chrome, Chromium)", Key::browserMeetings, true));
    keepPicture(browser->second.adjusted(-560, -16, 16, 16), "switch-clicked-on-x11.png");
    // Space on the switch the click left the keyboard on.
    ASSERT_TRUE(eventually([&] { return reader.focused(browser->first); }));
    person.type(Keys::Code::space);
    EXPECT_TRUE(shows("Browser meetings (Chrome, Chromium)", Key::browserMeetings, false));
    keepPicture(browser->second.adjusted(-560, -16, 16, 16), "switch-clicked-off-x11.png");

    // Shortcut tips clicked off and back on.
    const auto tips = reach("Shortcut tips");
    ASSERT_TRUE(tips);
    person.click(tips->second.center());
    EXPECT_TRUE(shows("Shortcut tips", Key::shortcutTips, false));
    person.click(tips->second.center());
    EXPECT_TRUE(shows("Shortcut tips", Key::shortcutTips, true));
}

// The Strip Editor's stage with six long places, wider than the stage: the place cut at its edge
// comes whole into view when a click selects it, the wheel scrolls sideways to the last place and
// back, a click there selects it, and Tab walks the places to the last one, bringing each into
// view.
TEST_F(SettingsControlsEndToEnd, TheStageBringsEveryPlaceIntoViewByWheelSelectionAndTab) {
    openPage("Strip Editor");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(eventually([&] { return slots().size() == longCommands.size(); }))
        << "the Strip Editor shows no row of six for Mousepad\n"
        << Session::program->output();
    const QRect view = well();
    ASSERT_FALSE(view.isEmpty()) << "no well that scrolls sideways";
    const std::size_t last = longCommands.size() - 1;
    ASSERT_TRUE(inView(0, view));
    ASSERT_FALSE(inView(last, view)) << "the six places fit the stage: nothing to scroll";
    const QRect screen = person.screen();
    keepPicture(screen, "strip-editor-stage-start-on-x11.png");

    // The first place cut by the well's right edge, clicked where it shows: it comes whole into
    // view, selected.
    auto now = slots();
    std::size_t cut = 0;
    while (cut < now.size() && now[cut].second.right() <= view.right()) {
        ++cut;
    }
    ASSERT_LT(cut, now.size());
    ASSERT_LT(now[cut].second.left() + 4, view.right()) << "the cut place does not show at all";
    person.click(QPoint((now[cut].second.left() + view.right()) / 2, now[cut].second.center().y()));
    EXPECT_TRUE(eventually([&] { return inView(cut, view); }))
        << "the selected place stayed cut by the well's edge";

    // The wheel scrolls sideways to the last place, which a click then selects.
    ASSERT_TRUE(wheel(view, 5, [&] { return inView(last, view); }))
        << "the wheel does not bring the last place into view";
    ASSERT_TRUE(drawn(slots()[last].second)) << "the last place is not drawn where it is";
    const QString lastName = QString::fromStdString(longCommands[last].back());
    person.click(slots()[last].second.center());
    EXPECT_TRUE(eventually([&] { return focused(lastName); })) << "the click did not select it";
    keepPicture(view.adjusted(-40, -120, 48, 100), "strip-editor-stage-scrolled-on-x11.png");

    // And back to the first.
    ASSERT_TRUE(wheel(view, 4, [&] { return inView(0, view); }))
        << "the wheel does not bring the first place back";
    EXPECT_FALSE(inView(last, view));

    // Tab from the first place walks to the last, each coming into view.
    const QString firstName = QString::fromStdString(longCommands.front().back());
    person.click(slots()[0].second.center());
    ASSERT_TRUE(eventually([&] { return focused(firstName); }));
    for (std::size_t next = 1; next <= last; ++next) {
        person.type(Keys::Code::tab);
        const QString name = QString::fromStdString(longCommands[next].back());
        EXPECT_TRUE(eventually([&] { return focused(name) && inView(next, view); }))
            << name.toStdString() << " took no keyboard or stayed out of view";
    }
    EXPECT_TRUE(drawn(slots()[last].second));

    // Nothing of that moved a place.
    const auto stored = AppSetStore::load(*Session::storedSettings()).set(Session::mousepadID);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->items.size(), longCommands.size());
    for (std::size_t i = 0; i < longCommands.size(); ++i) {
        EXPECT_EQ(stored->items[i].paths.front(), longCommands[i]);
    }
}

}  // namespace
}  // namespace vz

int main(int argc, char** argv) {
    return vz::testing::programSessionMain(argc, argv, new vz::Session);
}
