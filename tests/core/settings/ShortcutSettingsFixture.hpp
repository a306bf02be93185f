#pragma once

// The settings window's hot-key recorder over the strip model of the core tests' fixture, a
// hot-key centre on the simulated registrar holding the two slots as the launch registers them,
// the simulated key monitor, a US keyboard, the system's standard shortcut table and displays
// (none at first).

#include <memory>

#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/settings/ShortcutSettings.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "platform/sim/SimKeyboardLayout.hpp"
#include "platform/sim/SimLocalKeyMonitor.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimSymbolicHotKeys.hpp"
#include "tests/core/strip/StripModelFixture.hpp"

namespace vz::test {

struct ShortcutSettingsFixture : StripModelTest {
    using Slot = HotKeyCenter::Slot;

    SimHotKeyRegistrar registrar;
    HotKeyCenter center{registrar, loop, loop};
    SimLocalKeyMonitor keys;
    SimKeyboardLayout layout;
    SimSymbolicHotKeys systemTable;
    // The displays, none at first: a test that needs a notch gives the model one.
    std::shared_ptr<SimScreens> screens = std::make_shared<SimScreens>();
    // Times the alert sound played.
    int beeps = 0;
    std::unique_ptr<ShortcutSettings> settings;

    ShortcutSettingsFixture() {
        auto deps = dependencies();
        deps.hotKeys = &center;
        deps.screens = screens;
        make(std::move(deps));
        center.registerSlot(Slot::toggle, model->prefs()->hotKey);
        center.registerSlot(Slot::search, model->prefs()->searchHotKey);
        settings = std::make_unique<ShortcutSettings>(ShortcutSettings::Dependencies{
            *model, center, keys, layout, systemTable, [this] { ++beeps; }});
    }
    // The recorder and the model go before the centre they use.
    ~ShortcutSettingsFixture() override {
        settings.reset();
        model.reset();
    }
};

}  // namespace vz::test
