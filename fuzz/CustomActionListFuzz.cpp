// Stored custom-command lists: any bytes must decode without a crash, and what decodes must
// survive being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/configuration/CustomActionStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const vz::Data data(bytes, bytes + size);
    const auto actions = vz::CustomActionStore::decode(data);
    const auto again = vz::CustomActionStore::decode(vz::CustomActionStore::encode(actions));
    if (again.size() != actions.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // Time limits are compared as numbers; a stored NaN never survives the clamp.
        if (!(again[i] == actions[i])) {
            std::abort();
        }
    }
    return 0;
}
