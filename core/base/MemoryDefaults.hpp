#pragma once

#include <memory>
#include <mutex>

#include "core/base/Defaults.hpp"

namespace vz {

// Defaults kept in memory, for tests and the perf harness. Suites made from one another share one
// set of domains, so that one suite can read or remove another's domain by name.
class MemoryDefaults final : public Defaults {
  public:
    explicit MemoryDefaults(std::string domain = standardDomain);
    // The standard domain in place of a file that cannot be kept: values live while the program
    // runs, the problem handler is told `why`, and no change is ever stored.
    static std::shared_ptr<MemoryDefaults> inPlaceOfFile(DefaultsProblem why);

    // Another suite over the same set of domains.
    std::shared_ptr<MemoryDefaults> suite(const std::string& name) const;

    const std::string& domainName() const override { return domain_; }
    std::optional<DefaultsValue> value(const std::string& key) const override;
    void set(const std::string& key, DefaultsValue value) override;
    void remove(const std::string& key) override;
    DefaultsValue::Dictionary dictionaryRepresentation() const override;
    std::optional<DefaultsValue::Dictionary> persistentDomain(
        const std::string& name) const override;
    void removePersistentDomain(const std::string& name) override;
    void setPersistentDomain(const DefaultsValue::Dictionary& values,
                             const std::string& name) override;
    void synchronize() override {}
    void whenStored(std::function<void(std::optional<std::string>)> done) override;
    void observeProblems(std::function<void(const DefaultsProblem&)> handler) override;

  private:
    struct Domains {
        std::mutex mutex;
        std::map<std::string, DefaultsValue::Dictionary> byName;
    };
    MemoryDefaults(std::string domain, std::shared_ptr<Domains> domains);

    std::string domain_;
    std::shared_ptr<Domains> domains_;
    std::optional<DefaultsProblem> inPlaceOf_;
};

}  // namespace vz
