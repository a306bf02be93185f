#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Defaults.hpp"
#include "core/configuration/HotKey.hpp"
#include "core/hotkeys/ButtonTarget.hpp"

namespace vz {

// One per-button hot key.
struct ButtonHotKey {
    ButtonTarget target;
    HotKey hotKey;

    nlohmann::json toJson() const;
    static std::optional<ButtonHotKey> fromJson(const nlohmann::json& json);
    bool operator==(const ButtonHotKey&) const = default;
};

// Why a proposed per-button key is refused.
struct ButtonHotKeyProblem {
    enum Kind { sameAsButton, sameAsKeystroke, noModifier, sameAsOpen, sameAsSearch, capReached };
    Kind kind;
    std::optional<ButtonTarget> target;  // for sameAsButton and sameAsKeystroke

    std::string message(const HotKey& key,
                        const std::function<std::string(const ButtonTarget&)>& buttonName) const;
    bool operator==(const ButtonHotKeyProblem&) const = default;
};

// The per-button hot keys, stored as one JSON list under "buttonHotKeys.v1".
class ButtonHotKeyStore {
  public:
    static constexpr const char* key = "buttonHotKeys.v1";
    static constexpr std::size_t cap = 32;

    ButtonHotKeyStore() = default;
    explicit ButtonHotKeyStore(const std::vector<ButtonHotKey>& entries)
        : entries_(cleaned(entries)) {}

    const std::vector<ButtonHotKey>& entries() const { return entries_; }

    // A usable key; the first entry per button and per key; no empty menu path; at most 32.
    static std::vector<ButtonHotKey> cleaned(const std::vector<ButtonHotKey>& entries);

    static ButtonHotKeyStore load(const Defaults& defaults);
    void save(Defaults& defaults) const;

    std::optional<HotKey> hotKey(const ButtonTarget& target) const;
    std::optional<ButtonHotKeyProblem> problem(const HotKey& key, const ButtonTarget& target,
                                               const std::optional<HotKey>& open,
                                               const std::optional<HotKey>& search) const;
    // The warning for a key the system's own shortcuts also use; the key is still accepted.
    static std::optional<std::string> systemWarning(const HotKey& key,
                                                    const std::vector<HotKey>& system);
    // Assigns (or with none clears) the button's key; the problem that refused it, or none.
    std::optional<ButtonHotKeyProblem> set(const std::optional<HotKey>& key,
                                           const ButtonTarget& target,
                                           const std::optional<HotKey>& open,
                                           const std::optional<HotKey>& search);
    using Refusal = std::function<std::optional<ButtonHotKeyProblem>(const ButtonHotKey&)>;
    std::vector<std::pair<ButtonHotKey, ButtonHotKeyProblem>> restore(
        const std::vector<ButtonHotKey>& saved,
        const std::function<bool(const ButtonTarget&)>& exists, const std::optional<HotKey>& open,
        const std::optional<HotKey>& search, const Refusal& refuse);
    void retarget(const std::function<ButtonTarget(const ButtonTarget&)>& transform);
    void prune(const std::function<bool(const ButtonHotKey&)>& keep);
    std::map<ButtonTarget, HotKey> wanted(const std::optional<std::string>& front,
                                          const ButtonTarget::ActionScope& actionScope) const;

    bool operator==(const ButtonHotKeyStore&) const = default;

  private:
    std::vector<ButtonHotKey> entries_;
};

// Whether a pressed per-button key may run for the app in front.
struct ButtonHotKeyGate {
    static bool mayFire(const ButtonTarget::Scope& scope,
                        const std::optional<std::string>& frontBundleID, bool frontIsSelf);
};

}  // namespace vz
