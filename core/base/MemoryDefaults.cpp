/*
 * Keeps defaults in memory: each instance names one domain in a mutex-guarded map of domains that
 * instances made through suite() share. Reads and writes go straight to the map under its lock,
 * and synchronize does nothing. An instance made by inPlaceOfFile also carries a problem it
 * reports to whenStored and observeProblems.
 */
#include "core/base/MemoryDefaults.hpp"

namespace vz {

MemoryDefaults::MemoryDefaults(std::string domain)
    : MemoryDefaults(std::move(domain), std::make_shared<Domains>()) {}

MemoryDefaults::MemoryDefaults(std::string domain, std::shared_ptr<Domains> domains)
    : domain_(std::move(domain)), domains_(std::move(domains)) {}

std::shared_ptr<MemoryDefaults> MemoryDefaults::inPlaceOfFile(DefaultsProblem why) {
    auto defaults = std::make_shared<MemoryDefaults>();
    defaults->inPlaceOf_ = std::move(why);
    return defaults;
}

void MemoryDefaults::whenStored(std::function<void(std::optional<std::string>)> done) {
    // Answers at once: the stored reason, or none when there is nothing to report.
    done(inPlaceOf_ ? std::optional<std::string>(inPlaceOf_->reason) : std::nullopt);
}

void MemoryDefaults::observeProblems(std::function<void(const DefaultsProblem&)> handler) {
    // The handler is called once, right away, and only for the stored problem.
    if (handler && inPlaceOf_) {
        handler(*inPlaceOf_);
    }
}

std::shared_ptr<MemoryDefaults> MemoryDefaults::suite(const std::string& name) const {
    // Built with new because this constructor is private, out of reach of make_shared.
    return std::shared_ptr<MemoryDefaults>(new MemoryDefaults(name, domains_));
}

std::optional<DefaultsValue> MemoryDefaults::value(const std::string& key) const {
    std::lock_guard lock(domains_->mutex);
    auto domain = domains_->byName.find(domain_);
    // A domain never written reads as empty; set creates it through operator[].
    if (domain == domains_->byName.end()) {
        return std::nullopt;
    }
    auto it = domain->second.find(key);
    if (it == domain->second.end()) {
        return std::nullopt;
    }
    return it->second;
}

void MemoryDefaults::set(const std::string& key, DefaultsValue value) {
    std::lock_guard lock(domains_->mutex);
    domains_->byName[domain_].insert_or_assign(key, std::move(value));
}

void MemoryDefaults::remove(const std::string& key) {
    std::lock_guard lock(domains_->mutex);
    auto domain = domains_->byName.find(domain_);
    if (domain != domains_->byName.end()) {
        domain->second.erase(key);
    }
}

DefaultsValue::Dictionary MemoryDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(domains_->mutex);
    auto domain = domains_->byName.find(domain_);
    // Returns a copy, taken under the lock.
    return domain == domains_->byName.end() ? DefaultsValue::Dictionary{} : domain->second;
}

std::optional<DefaultsValue::Dictionary> MemoryDefaults::persistentDomain(
    const std::string& name) const {
    std::lock_guard lock(domains_->mutex);
    auto domain = domains_->byName.find(name);
    if (domain == domains_->byName.end()) {
        return std::nullopt;
    }
    return domain->second;
}

void MemoryDefaults::removePersistentDomain(const std::string& name) {
    std::lock_guard lock(domains_->mutex);
    // Removing this instance's own domain empties what it reads next.
    domains_->byName.erase(name);
}

void MemoryDefaults::setPersistentDomain(const DefaultsValue::Dictionary& values,
                                         const std::string& name) {
    std::lock_guard lock(domains_->mutex);
    // Replaces the whole domain, dropping keys not in `values`.
    domains_->byName[name] = values;
}

}  // namespace vz
