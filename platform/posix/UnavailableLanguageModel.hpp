#pragma once

#include "platform/api/LanguageModel.hpp"

namespace vz {

// The language model of a system that has none: it is unsupported, and a request that arrives
// anyway fails at once.
class UnavailableLanguageModel final : public LanguageModel {
  public:
    Availability availability() const override { return Availability::unsupported; }
    bool acceptsChoices(const Choices&) const override { return false; }
    void choose(const std::string&, const std::string&, const Choices&, std::stop_token,
                ChoicesAnswer done) override {
        done(std::nullopt);
    }
    void respond(const std::string&, const std::string&, std::stop_token,
                 TextAnswer done) override {
        done(std::nullopt);
    }
};

}  // namespace vz
