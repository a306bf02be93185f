#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DefaultsValue.hpp"

namespace vz {

// What went wrong with where a domain keeps its values: the user is told of it.
struct DefaultsProblem {
    enum class Kind {
        // The file could not be read; it was kept aside (`keptAs`) and the domain started empty.
        setAside,
        // A write failed; the values are kept in memory and the next change writes them all.
        notSaved,
        // Nothing is written while the program runs: the file can be neither read nor set
        // aside, or there is no folder for it. The domain started empty.
        sessionOnly,
    };
    Kind kind = Kind::notSaved;
    // The settings file (or folder) concerned, and why, in the system's words.
    std::string file;
    std::string reason;
    std::optional<std::string> keptAs;

    bool operator==(const DefaultsProblem&) const = default;
};

// A defaults domain: the user's stored settings as typed values under text keys. Implementations
// are safe to use from any thread. A missing key, or a key of another type than asked for, reads
// as none.
class Defaults {
  public:
    virtual ~Defaults() = default;

    // The name of this domain ("app.vuviduzo.Vuviduzo" for the standard one, or a suite's name).
    virtual const std::string& domainName() const = 0;

    virtual std::optional<DefaultsValue> value(const std::string& key) const = 0;
    virtual void set(const std::string& key, DefaultsValue value) = 0;
    virtual void remove(const std::string& key) = 0;
    // Every value of this domain.
    virtual DefaultsValue::Dictionary dictionaryRepresentation() const = 0;

    // Another domain by name, read as a whole; none when it does not exist or cannot be read.
    virtual std::optional<DefaultsValue::Dictionary> persistentDomain(
        const std::string& name) const = 0;
    // Removes a whole domain (this one too: it then holds no keys).
    virtual void removePersistentDomain(const std::string& name) = 0;
    // Replaces a whole domain with the given values.
    virtual void setPersistentDomain(const DefaultsValue::Dictionary& values,
                                     const std::string& name) = 0;

    // Writes pending changes to storage now.
    virtual void synchronize() = 0;

    // Calls `done`, on any thread, once every change made before this call is stored: with none
    // when it is, else with why not. Defaults that keep nothing on a disk answer at once.
    virtual void whenStored(std::function<void(std::optional<std::string> failure)> done) {
        done(std::nullopt);
    }
    // Hands `handler` every problem met from now on, on any thread, first any met while the
    // domain was opened; an empty handler stops it. Once this returns, the handler it replaced is
    // no longer called. The handler must not call back into this object.
    virtual void observeProblems(std::function<void(const DefaultsProblem&)> /*handler*/) {}

    // Typed reads.
    bool contains(const std::string& key) const { return value(key).has_value(); }
    std::vector<std::string> keys() const;
    std::optional<bool> boolean(const std::string& key) const;
    std::optional<std::int64_t> integer(const std::string& key) const;
    std::optional<double> number(const std::string& key) const;
    std::optional<std::string> string(const std::string& key) const;
    std::optional<Data> data(const std::string& key) const;
    std::optional<Date> date(const std::string& key) const;
    std::optional<DefaultsValue::Array> array(const std::string& key) const;
    std::optional<DefaultsValue::Dictionary> dictionary(const std::string& key) const;
    // A list whose every element is a text; none when the value is not such a list.
    std::optional<std::vector<std::string>> stringArray(const std::string& key) const;
    // A stored text read as one case of an enumeration with `fromRaw` (an exact match); the
    // fallback when the key is missing, holds no text, or the text names no case.
    template <class E>
    E rawValue(const std::string& key, E fallback) const {
        if (auto text = string(key)) {
            if (auto value = E::fromRaw(*text)) {
                return *value;
            }
        }
        return fallback;
    }

    // The standard domain's name.
    static constexpr const char* standardDomain = "app.vuviduzo.Vuviduzo";
};

}  // namespace vz
