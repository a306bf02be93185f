#include "platform/desktop/AtspiFocusedElement.hpp"

#include <gtest/gtest.h>

#include "core/commands/FocusedSubrole.hpp"
#include "core/commands/KeystrokeGuard.hpp"
#include "unit/FakeAtspiBus.hpp"

namespace vz {
namespace {

using test::FakeAtspiBus;
using test::FakeObject;
using Read = KeystrokeGuard::SubroleRead;

constexpr std::int32_t pid = 700;
constexpr std::int64_t roleText = 61;

std::uint64_t states(std::initializer_list<int> bits) {
    std::uint64_t out = 0;
    for (int bit : bits) {
        out |= 1ULL << bit;
    }
    return out;
}

// The error code of a read; `success` when it found something.
template <class T>
std::int32_t codeOf(const Expected<T, std::int32_t>& read) {
    return read ? FocusedElement::success : read.error();
}

const std::uint64_t shown = states({atspi::stateEnabled, atspi::stateShowing});
const std::uint64_t focused = shown | states({atspi::stateFocused});

// An app with two windows: the active one holds a form (a text field and a password field),
// a menu bar and a hidden page; the other one holds a field of its own.
class AtspiFocusedElementTest : public ::testing::Test {
  protected:
    std::shared_ptr<FakeAtspiBus> bus = std::make_shared<FakeAtspiBus>();
    std::string activeWindow, otherWindow, form, text, password, menuBar, hiddenPage, otherField;
    AtspiFocusedElement reader{bus};

    AtspiFocusedElementTest() {
        FakeAtspiBus::App app{pid, {}};
        int next = 0;
        auto add = [&](const std::string& parent, FakeObject object) {
            const std::string path = "/org/a11y/atspi/accessible/" + std::to_string(++next);
            app.objects[parent].children.push_back(path);
            app.objects[path] = std::move(object);
            return path;
        };
        app.objects[atspi::rootPath] = FakeObject{.role = 75, .name = "Editor"};
        otherWindow = add(atspi::rootPath, {.role = atspi::roleFrame, .states = shown});
        otherField = add(otherWindow, {.role = roleText, .states = shown});
        activeWindow = add(atspi::rootPath, {.role = atspi::roleFrame,
                                             .states = shown | states({atspi::stateActive})});
        menuBar = add(activeWindow, {.role = atspi::roleMenuBar, .states = shown});
        add(menuBar, {.role = atspi::roleMenuItem, .states = shown});
        hiddenPage = add(activeWindow, {.role = atspi::rolePanel, .states = 0});
        add(hiddenPage, {.role = roleText, .states = focused});
        form = add(activeWindow, {.role = atspi::rolePanel, .states = shown});
        text = add(form, {.role = roleText, .states = shown});
        password = add(form, {.role = atspi::rolePasswordText, .states = shown});
        bus->apps[":1.7"] = std::move(app);
    }

    FakeObject& at(const std::string& path) { return *bus->object(":1.7", path); }
    Read read() { return FocusedSubrole::read(reader, pid, 0.25f); }
};

TEST_F(AtspiFocusedElementTest, APasswordFieldWithFocusIsASecureTextField) {
    at(password).states = focused;
    EXPECT_EQ(read(), Read::withValue("AXSecureTextField"));

    at(password).states = shown;
    at(text).states = focused;
    EXPECT_EQ(read(), Read::withValue(std::nullopt)) << "an ordinary field has no subrole";

    at(text).states = shown;
    EXPECT_EQ(read(), Read::withValue(std::nullopt)) << "nothing has focus";
    const auto nothing = reader.copyFocusedElement(pid, 0.25f);
    EXPECT_EQ(codeOf(nothing), FocusedElement::noValue);
}

TEST_F(AtspiFocusedElementTest, FocusIsLookedForOnlyWhereItCanBe) {
    // Focus in the window that is not active, under the menu bar or on a hidden page is not
    // the app's focus; the form's field is.
    at(otherField).states = focused;
    at(at(menuBar).children.front()).states = focused;
    EXPECT_EQ(codeOf(reader.copyFocusedElement(pid, 0.25f)), FocusedElement::noValue);

    // With no window active, every window is looked through.
    at(activeWindow).states = shown;
    at(otherField).role = atspi::rolePasswordText;
    EXPECT_EQ(read(), Read::withValue("AXSecureTextField"));
}

TEST_F(AtspiFocusedElementTest, APasswordFieldAmongManySiblingsIsStillFound) {
    // A form with more children than any one list of a real window, the password field last.
    auto& app = bus->apps.at(":1.7");
    auto crowd = [&](std::size_t count) {
        auto& children = at(form).children;
        children.erase(children.begin(), children.end() - 2);  // keep text and password
        for (std::size_t i = 0; i < count; ++i) {
            const std::string path = form + "/" + std::to_string(i);
            app.objects[path] = FakeObject{.role = roleText, .states = shown};
            children.insert(children.begin(), path);
        }
    };
    at(password).states = focused;
    for (const std::size_t siblings : {1000u, 1100u}) {
        crowd(siblings);
        EXPECT_EQ(read(), Read::withValue("AXSecureTextField")) << siblings;
    }
    // Too many to look through: the read cannot tell, and says so rather than "nothing".
    crowd(5000);
    EXPECT_EQ(read(), Read::timeout());
    at(password).states = shown;
    EXPECT_EQ(read(), Read::timeout()) << "nothing found, but not everything was seen";

    // The app that answers for its focus itself is believed at once, however large it is.
    app.answersFocus = true;
    at(password).states = focused;
    EXPECT_EQ(read(), Read::withValue("AXSecureTextField"));
}

TEST_F(AtspiFocusedElementTest, WhatTheWalkCannotEnterIsNeverTakenForNoFocus) {
    // A list that manages its children holds the focused password field; the list itself does
    // not say it has focus.
    at(form).states = shown | states({atspi::stateManagesDescendants});
    at(password).states = focused;
    EXPECT_EQ(read(), Read::timeout());
    EXPECT_EQ(KeystrokeGuard::decide(pid, 1, false, [&] { return read(); }),
              KeystrokeGuard::Decision::block(KeystrokeGuard::unreadableNotice));

    // Asked directly, the app names the field; among several focused objects (the list and its
    // field) the password field wins, wherever it stands in the order.
    bus->apps.at(":1.7").answersFocus = true;
    const int walksBefore = bus->callsByKind[AtspiCall::Kind::children];
    EXPECT_EQ(read(), Read::withValue("AXSecureTextField"));
    EXPECT_EQ(bus->callsByKind[AtspiCall::Kind::children], walksBefore) << "no walk was needed";
    at(form).states = focused | states({atspi::stateManagesDescendants});
    at(text).states = focused;
    EXPECT_EQ(read(), Read::withValue("AXSecureTextField"));
    at(password).states = shown;
    EXPECT_EQ(read(), Read::withValue(std::nullopt)) << "the innermost, an ordinary field";

    // An app whose answer is empty is walked as before.
    at(form).states = shown;
    at(text).states = shown;
    at(at(hiddenPage).children.front()).states = shown;
    EXPECT_EQ(codeOf(reader.copyFocusedElement(pid, 0.25f)), FocusedElement::noValue);
}

TEST_F(AtspiFocusedElementTest, FailuresOfTheBusAndTheAppKeepTheirMeaning) {
    at(password).states = focused;

    // Not on the bus at all: the app cannot say, as with an unsupported attribute.
    EXPECT_EQ(codeOf(reader.copyFocusedElement(701, 0.25f)), FocusedElement::attributeUnsupported);
    EXPECT_EQ(FocusedSubrole::read(reader, 701, 0.25f), Read::withValue(std::nullopt));

    at(form).childrenTimeOut = true;
    EXPECT_EQ(read(), Read::timeout());
    at(form).childrenTimeOut = false;

    // Too large a tree to look through in time.
    AtspiFocusedElement small(bus, {.elements = 4});
    EXPECT_EQ(codeOf(small.copyFocusedElement(pid, 0.25f)), FocusedElement::cannotComplete);

    bus->enabled = false;
    EXPECT_EQ(codeOf(reader.copyFocusedElement(pid, 0.25f)), FocusedElement::apiDisabled);
    bus->enabled = true;
    bus->reachable = false;
    EXPECT_EQ(codeOf(reader.copyFocusedElement(pid, 0.25f)), FocusedElement::apiDisabled);
    bus->reachable = true;

    // The element vanishes between the two reads.
    const auto element = reader.copyFocusedElement(pid, 0.25f);
    ASSERT_TRUE(element) << element.error();
    ASSERT_EQ(element->kind, FocusedElement::ElementRead::Kind::element);
    at(password).vanished = true;
    EXPECT_EQ(codeOf(reader.copySubrole(element->element, 0.25f)), FocusedElement::failure);
    EXPECT_EQ(codeOf(reader.copySubrole(element->element + 1000, 0.25f)), FocusedElement::failure);

    // The app quits.
    at(atspi::rootPath).vanished = true;
    EXPECT_EQ(read(), Read::failure());
}

}  // namespace
}  // namespace vz
