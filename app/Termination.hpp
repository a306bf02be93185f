#pragma once

namespace vz {

// The one way the program is asked to end: Quit from a menu or its key, SIGTERM, SIGINT or SIGHUP,
// and the end of a perf run, which ends with the status its report asks for (0 otherwise).
//
// Every event loop that runs stops: the application's own and each nested one above it, that of
// a dialog, a file dialog, a message box, a context menu or a drag, and any one opened while they
// unwind returns at once. Once the application's loop has returned, its `aboutToQuit` runs the
// termination sequence. No window is asked whether it may close: the program has no document to
// keep, and a sheet that stays open to answer its owner, or a window that only hides, would
// otherwise hold the program up. What an open sheet or dialog holds is dropped, as Cancel drops
// it.
class Termination final {
  public:
    static void request(int status = 0);
};

}  // namespace vz
