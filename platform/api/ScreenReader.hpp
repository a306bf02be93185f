#pragma once

namespace vz {

// Whether a screen reader is running, as the desktop reports it. Read on the main thread.
class ScreenReader {
  public:
    virtual ~ScreenReader() = default;
    virtual bool isRunning() const = 0;
};

}  // namespace vz
