#pragma once

namespace vz {

// The all-commands panel as the strip editor's controller sees it: the controller makes it,
// shows it and closes it. Before the controller closes it, it sets `closing`, so that the
// window's own close handling does not call back.
class MenuPickWindow {
  public:
    virtual ~MenuPickWindow() = default;

    // Makes the panel the key window and brings it to the front.
    virtual void show() = 0;
    virtual void close() = 0;

    bool closing = false;
};

}  // namespace vz
