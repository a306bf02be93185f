// The starting value of every stored property that a fresh instance of a core type carries, type
// by type and grouped by the subsystem that owns it. Later types add their rows here.
#include <gtest/gtest.h>

#include <limits>

#include "core/accessibility/AXNodeSource.hpp"
#include "core/accessibility/AccessHealth.hpp"
#include "core/accessibility/MenuItemInfo.hpp"
#include "core/accessibility/StripButton.hpp"
#include "core/accessibility/TreeMenuReader.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/commands/ActionInFlight.hpp"
#include "core/commands/KeystrokeDenylist.hpp"
#include "core/commands/RunHandle.hpp"
#include "core/commands/ShortcutListCache.hpp"
#include "core/configuration/AppRowSource.hpp"
#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/NumberKeys.hpp"
#include "core/configuration/PersistenceQueue.hpp"
#include "core/configuration/PinStore.hpp"
#include "core/configuration/PresetSlot.hpp"
#include "core/configuration/StripPreferences.hpp"
#include "core/design/Glass.hpp"
#include "core/design/StripPalette.hpp"
#include "core/design/StripTheme.hpp"
#include "core/design/TypeToken.hpp"
#include "core/design/ZezizIdu.hpp"
#include "core/hotkeys/ButtonHotKeyBook.hpp"
#include "core/hotkeys/ButtonHotKeyCandidate.hpp"
#include "core/hotkeys/HotKeyRebind.hpp"
#include "core/panel/DockSettings.hpp"
#include "core/panel/HideController.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "core/panel/PressFeedback.hpp"
#include "core/panel/PressFlashBoard.hpp"
#include "core/panel/PressFlashState.hpp"
#include "core/panel/SparseMenuHint.hpp"
#include "core/panel/StripGeometry.hpp"
#include "core/panel/StripLayout.hpp"
#include "core/shell/UpdateReminder.hpp"
#include "core/strip/ContextAction.hpp"

namespace vz {
namespace {

TEST(StoredDefaults, ApplicationShell) {
    EXPECT_FALSE(UpdateReminder{}.isPending);
}

TEST(StoredDefaults, AccessibilityAndMenuReading) {
    const AccessHealth health;
    EXPECT_TRUE(health.failedApps.empty());
    EXPECT_FALSE(health.notified);

    const MenuItemInfo item;
    // The check uses the truth value of each optional field, so any one of them being set fails
    // it.
    EXPECT_FALSE(item.cmdChar || item.cmdGlyph || item.cmdVirtualKey || item.section ||
                 item.identifier || item.unreadableLanguage);

    const StripButton button;
    EXPECT_FALSE(button.shortcut || button.pin || button.presetSlot || button.context ||
                 button.presetKeys);
    // A fresh button carries the command symbol name and an empty label.
    EXPECT_EQ(button.symbol, "command");
    EXPECT_EQ(button.label, "");

    ManualLoop loop;
    // One ManualLoop serves both loop parameters. Only the reader's queue label is checked.
    const TreeMenuReader<AXNodeSource> reader(AXNodeSource(), loop, loop);
    EXPECT_EQ(reader.queue().label(), "vuviduzo.accessibility");
}

TEST(StoredDefaults, StripConfiguration) {
    const AppSetItem item;
    EXPECT_FALSE(item.action || item.label || item.symbol);
    EXPECT_FALSE(AppRowSource{}.preset);
    EXPECT_TRUE(AppSetStore{}.sets().empty());
    // A url-kind custom action built here has no bundle ID.
    EXPECT_EQ(CustomAction(UUID::random(), "Docs", std::nullopt, CustomActionKind::url,
                           "https://example.com")
                  .bundleID,
              std::nullopt);

    // A fresh queue has nothing pending and has run no writes.
    PersistenceQueue queue;
    EXPECT_EQ(queue.pendingCount(), 0);
    EXPECT_EQ(queue.writeCount(), 0);

    const StripPreferences preferences;
    // Both default hot keys use the same modifier mask, which the settings test displays as ⌃⌥.
    EXPECT_EQ(preferences.hotKey, (HotKey{49, 0x1800, "Space"}));
    EXPECT_EQ(preferences.searchHotKey, (HotKey{40, 0x1800, "K"}));
    EXPECT_EQ(preferences.cheatSheetTrigger, CheatSheetTriggerMode::hold);
    EXPECT_TRUE(preferences.hoverToOpen);
    EXPECT_EQ(preferences.stripScreen, StripScreenChoice::builtIn);
    EXPECT_EQ(preferences.stripPosition, StripPosition::top);
    EXPECT_FALSE(preferences.browserMeetings);
    EXPECT_TRUE(preferences.contextButtons);
    EXPECT_TRUE(preferences.liveControls);
    EXPECT_TRUE(preferences.meetingMode);
    EXPECT_TRUE(preferences.suggestions);
    EXPECT_FALSE(preferences.autoAddSuggestions);
    EXPECT_TRUE(preferences.shortcutTips);
    // The delays start at the same 0.6 and 4 that load falls back to for unusable stored values.
    EXPECT_EQ(preferences.leaveDelay(), 0.6);
    EXPECT_EQ(preferences.hotKeyIdle(), 4);
    EXPECT_EQ(preferences.theme, StripTheme());
    EXPECT_EQ(preferences.updateChannel, UpdateChannel::release);

    const PinStore pins;
    EXPECT_TRUE(pins.globalPins.empty());
    EXPECT_TRUE(pins.hiddenPresets.empty());
    const PresetSlot slot;
    // A fresh slot has no label, no fixed flag and no keys.
    EXPECT_FALSE(slot.label || slot.fixed || slot.keys);
    const NumberKeys digits;
    EXPECT_TRUE(digits.registered.empty());
    EXPECT_TRUE(digits.failures.empty());
}

TEST(StoredDefaults, GlobalHotKeys) {
    const ButtonHotKeyBook<int> book;
    EXPECT_TRUE(book.live.empty());
    EXPECT_TRUE(book.failed.empty());
    // Button hot key IDs start at 1000, and a fresh book's next ID equals that first ID.
    EXPECT_EQ(book.nextID, 1000u);
    EXPECT_EQ(ButtonHotKeyBook<int>::firstID, 1000u);
    EXPECT_EQ(ButtonHotKeyCandidate{}.bundleID, std::nullopt);
    EXPECT_EQ(ButtonHotKeyCandidate::Binding{}.bundleID, std::nullopt);
    const HotKeyRebind::Outcome<int> outcome;
    // A fresh rebind outcome holds neither a hot key nor a ref.
    EXPECT_FALSE(outcome.hotKey || outcome.ref);
}

TEST(StoredDefaults, KeystrokesAndCommandRunning) {
    EXPECT_TRUE(ActionInFlight{}.ids.empty());
    // A new run handle starts out not cancelled.
    EXPECT_FALSE(RunHandle().isCancelled());
    EXPECT_EQ(Keystroke(12, 0x100, "Q").layoutID(), std::nullopt);
    EXPECT_EQ(KeystrokeDenylist::Entry{}.character, std::nullopt);

    // No list is cached yet: the first question reads one.
    int reads = 0;
    // The cache gets two numbers, a reader closure that counts its calls and a clock fixed at 0.
    // Construction reads nothing, and the first blocking query reads exactly once.
    auto cache = std::make_shared<ShortcutListCache>(
        60, 5,
        [&](double) {
            ++reads;
            return ShortcutListCache::Names(std::vector<std::string>{"Morning"});
        },
        [] { return 0.0; });
    EXPECT_EQ(reads, 0);
    cache->namesBlocking(std::nullopt);
    EXPECT_EQ(reads, 1);
}

TEST(StoredDefaults, StripModel) {
    EXPECT_EQ(ContextAction{}.browser, std::nullopt);
}

TEST(StoredDefaults, DesignSystem) {
    EXPECT_EQ(DesignTokens::TypeToken{}.design, DesignTokens::TypeToken::Design::standard);
    const DesignTokens::Glass::Look look;
    EXPECT_EQ(look.tint, 0.0);
    EXPECT_EQ(look.kind, DesignTokens::Glass::Kind::regular);
    EXPECT_EQ(look.tintColor, DesignTokens::Glass::TintColor::chrome);

    const StripPalette palette;
    EXPECT_EQ(palette.buttonBorder, std::nullopt);
    // Colors are given as 0-255 channel values divided by 255.
    EXPECT_EQ(palette.danger, RGB(196 / 255.0, 0, 15 / 255.0));
    // The danger fill starts as the same color as danger.
    EXPECT_EQ(palette.dangerFill, palette.danger);
    EXPECT_EQ(palette.warning, RGB(176 / 255.0, 46 / 255.0, 0));
    EXPECT_EQ(palette.success, RGB(28 / 255.0, 122 / 255.0, 51 / 255.0));
    // 51/255 is exactly 0.2, so the stored channel compares equal to the literal.
    EXPECT_EQ(palette.success.blue, 0.2);
    EXPECT_EQ(palette.dangerPressedFill, RGB(158 / 255.0, 0, 12 / 255.0));
    EXPECT_EQ(palette.onDanger, RGB(1, 1, 1));
    const auto& window = DesignTokens::ZezizIdu::Colors::light();
    // Accent and selection come from the light window colors, so these pairs tie the palette to
    // that table.
    EXPECT_EQ(palette.accent, window.accent);
    EXPECT_EQ(palette.accent, RGB(23 / 255.0, 104 / 255.0, 206 / 255.0));
    EXPECT_EQ(palette.selection, window.selection);
    EXPECT_EQ(palette.selection, RGB(212 / 255.0, 232 / 255.0, 1));

    const StripTheme theme;
    // A fresh theme is tinted glass with automatic appearance, frost tint and the blue selection
    // color.
    EXPECT_EQ(theme.style, StripTheme::Style::tintedGlass);
    EXPECT_EQ(theme.appearance, StripTheme::Appearance::automatic);
    EXPECT_EQ(theme.glassTint, StripTheme::GlassTint::frost);
    EXPECT_EQ(theme.selection, StripTheme::SelectionColor::vuviduzoBlue);
}

TEST(StoredDefaults, StripPanelAndViews) {
    const HideController hide;
    EXPECT_EQ(hide.mode, std::nullopt);
    EXPECT_FALSE(hide.wasBusy);
    const PressFeedback feedback;
    EXPECT_EQ(feedback.phase, PressPhase::idle);
    EXPECT_EQ(feedback.token, 0);
    // The phase start is minus infinity, earlier than any real time value.
    EXPECT_EQ(feedback.phaseStarted, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(DockSettings{}.tileSize, std::nullopt);
    EXPECT_EQ(PlacementScreen{}.topLeftArea, std::nullopt);
    EXPECT_TRUE(SparseMenuHint{}.shown.empty());
    EXPECT_EQ(StripLayout::Fitted{}.keyCap, std::nullopt);
    const StripGeometry::Refit refit;
    // Neither an immediate refit nor a later one is requested at first.
    EXPECT_FALSE(refit.now || refit.later);
    EXPECT_EQ(PressFlashState().phase(), PressPhase::idle);
    // A fresh flash state is idle, and a fresh board holds no entries.
    EXPECT_EQ(PressFlashBoard().count(), 0u);
}

}  // namespace
}  // namespace vz
