/*
 * Aborts the process with a stderr message when called off the loop's thread.
 */
#include "core/base/MainLoop.hpp"

#include <cstdio>
#include <cstdlib>

namespace vz {

void requireMainThread(const MainLoop& loop, const char* where) {
    if (!loop.isMainThread()) {
        std::fprintf(stderr, "vuviduzo: %s called off the main thread\n", where);
        std::abort();
    }
}

}  // namespace vz
