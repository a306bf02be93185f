// Stored app sets: any bytes must load without a crash; a loaded store is clean, so saving and
// loading it again gives the same store, and merging keeps every other member.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/base/MemoryDefaults.hpp"
#include "core/configuration/AppSetStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    vz::MemoryDefaults defaults;
    defaults.set(vz::AppSetStore::key, vz::Data(bytes, bytes + size));
    const auto store = vz::AppSetStore::load(defaults);
    for (const auto& [bundleID, set] : store.sets()) {
        if (bundleID.empty() || set.bundleID != bundleID ||
            set.items.size() > vz::AppSet::maxItems || !(set.cleaned() == set)) {
            std::abort();
        }
    }
    vz::MemoryDefaults copy;
    store.save(copy);
    if (!(vz::AppSetStore::load(copy) == store)) {
        std::abort();
    }
    vz::AppSet extra{"zz.fuzz.extra", "Extra", {vz::AppSetItem::menu({"File", "New"})}, true};
    vz::AppSetStore::merge({extra}, defaults);
    const auto merged = vz::AppSetStore::load(defaults);
    for (const auto& [bundleID, set] : store.sets()) {
        if (bundleID != extra.bundleID && !(merged.set(bundleID) == set)) {
            std::abort();
        }
    }
    return 0;
}
