/*
 * Implements the strip editor's source interface by passing each call to the one StripModel it
 * holds. Store getters return the current contents of the model's published stores. The screen
 * choice is read from the model's `shownPrefs` and the position from its `prefs`. Writes,
 * menu-pick reads and the privacy-pane request go straight through. Only `observeStores` adds
 * anything of its own: it merges three store subscriptions into one.
 */
#include "core/editor/StripModelEditorSource.hpp"

#include <memory>
#include <utility>

#include "core/strip/StripModel.hpp"

namespace vz {

const AppSetStore& StripModelEditorSource::appSets() const {
    return model_.appSets().get();
}

const PinStore& StripModelEditorSource::pins() const {
    return model_.pins().get();
}

const std::vector<CustomAction>& StripModelEditorSource::actions() const {
    return model_.actions().get();
}

const ButtonHotKeyStore& StripModelEditorSource::buttonHotKeys() const {
    return model_.buttonHotKeys().get();
}

std::vector<HotKey> StripModelEditorSource::reservedHotKeys() const {
    return model_.reservedHotKeys();
}

std::vector<ButtonHotKeyCandidate> StripModelEditorSource::hotKeyCandidates() const {
    return model_.hotKeyCandidates();
}

const ProcessEnvironment* StripModelEditorSource::processEnvironment() const {
    return model_.processEnvironment();
}

// The screen choice comes from `shownPrefs` while the position below comes from `prefs`, so the
// two are read from different preference values.
StripScreenChoice StripModelEditorSource::stripScreen() const {
    return model_.shownPrefs()->stripScreen;
}

StripPosition StripModelEditorSource::stripPosition() const {
    return model_.prefs()->stripPosition;
}

StripLayout::TextWidth StripModelEditorSource::textWidth() const {
    return model_.textWidth();
}

bool StripModelEditorSource::symbolExists(std::string_view name) const {
    return model_.symbolExists(name);
}

// Only app-set, pin and action changes call `changed`; hot-key and preference changes do not. The
// callback is put behind one shared pointer so all three lambdas call the same function object.
Subscription StripModelEditorSource::observeStores(std::function<void()> changed) {
    // One subscription that ends the three.
    auto shared = std::make_shared<std::function<void()>>(std::move(changed));
    auto subscriptions = std::make_shared<std::vector<Subscription>>();
    subscriptions->push_back(model_.appSets().subscribe([shared](const auto&) { (*shared)(); }));
    subscriptions->push_back(model_.pins().subscribe([shared](const auto&) { (*shared)(); }));
    subscriptions->push_back(model_.actions().subscribe([shared](const auto&) { (*shared)(); }));
    // Ending the returned subscription clears the vector, which drops the three store
    // subscriptions. The shared pointer keeps the vector alive inside the closure wherever the
    // returned Subscription is moved.
    return Subscription([subscriptions] { subscriptions->clear(); });
}

void StripModelEditorSource::replaceStores(const ArrangeStores& stores) {
    model_.replaceStores(stores);
}

std::optional<std::string> StripModelEditorSource::restoreButtonHotKeys(
    const std::vector<ButtonHotKey>& saved) {
    return model_.restoreButtonHotKeys(saved);
}

void StripModelEditorSource::readPickEntries(const std::string& bundleID,
                                             std::function<void(MenuPickLoad)> done) {
    model_.readPickEntries(bundleID, std::move(done));
}

void StripModelEditorSource::recordPicked(const std::vector<std::string>& path,
                                          const std::string& bundleID) {
    model_.recordPicked(path, bundleID);
}

void StripModelEditorSource::openAccessibilityPrivacyPane() {
    model_.openAccessibilityPrivacyPane();
}

}  // namespace vz
