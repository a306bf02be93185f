/*
 * Tests PreviewZoom::buttons and ZoomStepFace. Given the frontmost bundle id and a list of menu
 * items, buttons returns zoom buttons only for Preview. It picks at most one menu item per step
 * through passes that weigh shortcut and known title, and orders the result zoom out, fit, zoom
 * in. ZoomStepFace then turns such a button into a StripButton with a fixed title, symbol and
 * path.
 */
#include "core/live/PreviewZoom.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/live/ZoomStepFace.hpp"

namespace vz {
namespace {

using Button = PreviewZoom::Button;
using MenuItems = std::vector<MenuItemInfo>;

// The id the tests pass to mean the frontmost app is Preview.
const std::optional<std::string> previewID = std::string(PreviewZoom::bundleID);

// An item of a menu, with a Command shortcut unless modifiers say otherwise.
MenuItemInfo zoomMenuItem(const std::string& menu, const std::string& title,
                          std::optional<std::string> key = std::nullopt, int modifiers = 0,
                          bool enabled = true) {
    MenuItemInfo::Fields fields;
    fields.title = title;
    fields.menu = menu;
    fields.path = std::vector<std::string>{menu, title};
    fields.cmdChar = std::move(key);
    // hasShortcut is true exactly when a key is given.
    fields.hasShortcut = fields.cmdChar.has_value();
    // Every item gets the same menuIndex, and no test here varies it.
    fields.menuIndex = 4;
    fields.modifiers = modifiers;
    fields.enabled = enabled;
    return MenuItemInfo(fields);
}

MenuItems viewMenu() {
    // Every item has a Command shortcut, and both a fit-like item and Actual Size are present.
    return {zoomMenuItem("View", "Actual Size", "0"), zoomMenuItem("View", "Zoom to Fit", "9"),
            zoomMenuItem("View", "Zoom In", "+"), zoomMenuItem("View", "Zoom Out", "-")};
}

// Reduces buttons to their labels so a test can compare just the order and faces.
std::vector<std::string> faces(const std::vector<Button>& buttons) {
    std::vector<std::string> out;
    for (const auto& b : buttons) {
        out.push_back(b.label);
    }
    return out;
}

TEST(PreviewZoom, OnlyPreviewGetsButtons) {
    // The bundle id must match exactly: a lowercase variant, another app, no app or an empty menu
    // all give no buttons.
    EXPECT_TRUE(PreviewZoom::buttons(std::nullopt, viewMenu()).empty());
    EXPECT_TRUE(PreviewZoom::buttons(std::string("com.apple.preview"), viewMenu()).empty());
    EXPECT_TRUE(PreviewZoom::buttons(std::string("com.apple.Safari"), viewMenu()).empty());
    EXPECT_TRUE(PreviewZoom::buttons(previewID, {}).empty());
}

TEST(PreviewZoom, FindsTheStepsInOrder) {
    const auto buttons = PreviewZoom::buttons(previewID, viewMenu());
    // Actual Size wins the fit step over Zoom to Fit, and its button is labelled "Actual Size".
    // Zoom out shows U+2212, the minus sign, not a hyphen.
    EXPECT_EQ(buttons, (std::vector<Button>{
                           {ZoomStep::zoomOut, "\u2212", {"View", "Zoom Out"}, true},
                           {ZoomStep::fit, "Actual Size", {"View", "Actual Size"}, true},
                           {ZoomStep::zoomIn, "+", {"View", "Zoom In"}, true},
                       }));

    MenuItems noActual = viewMenu();
    noActual.erase(noActual.begin());
    // Without Actual Size, the fit step falls back to Zoom to Fit, labelled "Fit".
    EXPECT_EQ(faces(PreviewZoom::buttons(previewID, noActual)),
              (std::vector<std::string>{"\u2212", "Fit", "+"}));

    // "=" also serves as Zoom In's key. With no fit item, only two buttons come back.
    MenuItems equalsKey = {zoomMenuItem("View", "Zoom In", "="),
                           zoomMenuItem("View", "Zoom Out", "-", 0, false)};
    const auto two = PreviewZoom::buttons(previewID, equalsKey);
    EXPECT_EQ(faces(two), (std::vector<std::string>{"\u2212", "+"}));
    EXPECT_FALSE(two[0].enabled) << "a disabled item still gives a button";
}

TEST(PreviewZoom, CandidatesAreDirectlyInTheViewMenu) {
    MenuItemInfo deep = zoomMenuItem("View", "Zoom In", "+");
    deep.path = {"View", "Zoom", "Zoom In"};
    // The Edit menu item and the nested View > Zoom > Zoom In are both ignored, so only Zoom Out
    // remains.
    const MenuItems items = {zoomMenuItem("Edit", "Zoom In", "+"), deep,
                             zoomMenuItem("View", "Zoom Out", "-")};
    EXPECT_EQ(faces(PreviewZoom::buttons(previewID, items)), (std::vector<std::string>{"\u2212"}));
}

TEST(PreviewZoom, ThreePassesPreferShortcutAndTitle) {
    // The titled item with the shortcut wins over an earlier untitled one (pass 1 before 2).
    MenuItems items = {zoomMenuItem("View", "Magnify", "+"), zoomMenuItem("View", "Zoom In", "+")};
    EXPECT_EQ(PreviewZoom::buttons(previewID, items)[0].path,
              (std::vector<std::string>{"View", "Zoom In"}));
    // Without a titled one, the first with the shortcut (pass 2).
    items = {zoomMenuItem("View", "Magnify", "+"), zoomMenuItem("View", "Enlarge", "+")};
    EXPECT_EQ(PreviewZoom::buttons(previewID, items)[0].path,
              (std::vector<std::string>{"View", "Magnify"}));
    // The title with Shift as well is found only by pass 3, after any plain shortcut.
    items = {zoomMenuItem("View", "Zoom In", "+", 1), zoomMenuItem("View", "Enlarge", "=")};
    EXPECT_EQ(PreviewZoom::buttons(previewID, items)[0].path,
              (std::vector<std::string>{"View", "Enlarge"}));
    // A titled Zoom In that needs an extra modifier is still found when nothing else competes.
    items = {zoomMenuItem("View", "Zoom In", "+", 1)};
    EXPECT_EQ(PreviewZoom::buttons(previewID, items).size(), 1u);
    // The key with extra modifiers under another title matches nothing.
    items = {zoomMenuItem("View", "Enlarge", "+", 1)};
    // An untitled item found only by a key with extra modifiers is never taken.
    EXPECT_TRUE(PreviewZoom::buttons(previewID, items).empty());
}

TEST(PreviewZoom, LocalizedMenusGiveTheSameButtons) {
    // The German titles have no shortcuts, so they are matched by title alone. The labels stay
    // English, while the path keeps the localized titles for invoking the item.
    const MenuItems german = {zoomMenuItem("Darstellung", "Originalgröße"),
                              zoomMenuItem("Darstellung", "Vergrößern"),
                              zoomMenuItem("Darstellung", "Verkleinern")};
    const auto buttons = PreviewZoom::buttons(previewID, german);
    EXPECT_EQ(faces(buttons), (std::vector<std::string>{"\u2212", "Actual Size", "+"}));
    EXPECT_EQ(buttons[2].path, (std::vector<std::string>{"Darstellung", "Vergrößern"}));
    // A title the table does not know is found by Preview's own shortcut.
    const MenuItems unknown = {zoomMenuItem("表示", "ズームイン", "+")};
    EXPECT_EQ(faces(PreviewZoom::buttons(previewID, unknown)), (std::vector<std::string>{"+"}));
}

TEST(ZoomStepFace, ShowsEveryStepUnderItsOwnTitle) {
    // The input label and path are ignored. The fit step always shows as "Actual Size" under menu
    // "Zoom", only enabled is carried over, and every optional flag stays unset.
    const StripButton fit =
        ZoomStepFace::button({ZoomStep::fit, "Fit", {"View", "Zoom to Fit"}, false});
    EXPECT_EQ(fit.title, "Actual Size");
    EXPECT_EQ(fit.label, "Actual Size");
    EXPECT_EQ(fit.symbol, "1.magnifyingglass");
    EXPECT_EQ(fit.menu, "Zoom");
    EXPECT_EQ(fit.path, (std::vector<std::string>{"Zoom", "Actual Size"}));
    EXPECT_FALSE(fit.enabled);
    EXPECT_FALSE(fit.shortcut || fit.pin || fit.presetSlot || fit.context || fit.custom ||
                 fit.presetKeys);
    EXPECT_EQ(ZoomStepFace::help(ZoomStep::fit), "Actual Size or Fit");
    EXPECT_EQ(ZoomStepFace::help(ZoomStep::zoomOut), "Zoom Out");
    EXPECT_EQ(ZoomStepFace::symbol(ZoomStep::zoomOut), "minus.magnifyingglass");
    EXPECT_EQ(ZoomStepFace::symbol(ZoomStep::zoomIn), "plus.magnifyingglass");
}

}  // namespace
}  // namespace vz
