/*
 * Plain public fields that the overrides hand back unchanged, so a test sets a field and every
 * later call sees it.
 */
#pragma once

#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

// A process environment that tests fill in by hand.
class SimProcessEnvironment final : public ProcessEnvironment {
  public:
    // Empty by default, so `environment()` answers no variables until a test adds some.
    std::map<std::string, std::string> variables;
    std::string home = "/home/sim";
    std::map<std::string, std::string> otherHomes = {{"root", "/root"}};
    std::string bundlePath = "/opt/vuviduzo";
    std::map<std::string, std::string> info = {
        {"CFBundleIdentifier", "app.vuviduzo.Vuviduzo"},
        {"CFBundleShortVersionString", "1.0"},
        {"CFBundleVersion", "1"},
    };

    std::map<std::string, std::string> environment() const override { return variables; }
    std::string homeDirectory() const override { return home; }
    // Answers none for any user not in `otherHomes`, which by default knows only root.
    std::optional<std::string> homeDirectory(const std::string& user) const override {
        auto it = otherHomes.find(user);
        if (it == otherHomes.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    std::string mainBundlePath() const override { return bundlePath; }
    std::map<std::string, std::string> bundleInfo() const override { return info; }
};

}  // namespace vz
