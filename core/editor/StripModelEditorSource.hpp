/*
 * Declares the strip editor's source that stands for a single StripModel. Every override forwards
 * to that model.
 */
#pragma once

#include "core/editor/StripEditorSource.hpp"

namespace vz {

// A forward declaration is enough here because only a reference is stored. The model's full header
// is needed only in the .cpp.
class StripModel;

// The strip editor's view of the one strip model.
class StripModelEditorSource final : public StripEditorSource {
  public:
    explicit StripModelEditorSource(StripModel& model) : model_(model) {}

    const AppSetStore& appSets() const override;
    const PinStore& pins() const override;
    const std::vector<CustomAction>& actions() const override;
    const ButtonHotKeyStore& buttonHotKeys() const override;
    std::vector<HotKey> reservedHotKeys() const override;
    std::vector<ButtonHotKeyCandidate> hotKeyCandidates() const override;
    const ProcessEnvironment* processEnvironment() const override;
    StripScreenChoice stripScreen() const override;
    StripPosition stripPosition() const override;
    StripLayout::TextWidth textWidth() const override;
    bool symbolExists(std::string_view name) const override;
    Subscription observeStores(std::function<void()> changed) override;
    void replaceStores(const ArrangeStores& stores) override;
    std::optional<std::string> restoreButtonHotKeys(
        const std::vector<ButtonHotKey>& saved) override;
    void readPickEntries(const std::string& bundleID,
                         std::function<void(MenuPickLoad)> done) override;
    void recordPicked(const std::vector<std::string>& path, const std::string& bundleID) override;
    void openAccessibilityPrivacyPane() override;

  private:
    // Held by reference, so the model must outlive this source. Nothing here stops the source from
    // outliving it.
    StripModel& model_;
};

}  // namespace vz
