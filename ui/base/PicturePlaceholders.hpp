#pragma once

#include <QObject>
#include <cstdint>

namespace vz {

// The placeholders views draw for pictures from outside (symbols, app and theme icons) that are
// still being drawn on their threads. A view that keeps what it drew (a picture of other views,
// drawn once and shown again and again) counts the placeholders drawn while it drew, and when
// `ready` is signalled draws again if there were any; views that draw each time they are shown
// need nothing more, as the windows are drawn again then. Main thread.
class PicturePlaceholders final : public QObject {
    Q_OBJECT

  public:
    // The one of the program, made on first use and ending with the application.
    static PicturePlaceholders& shared();

    // A view drew a placeholder for a picture being drawn.
    static void drawn();
    // How many placeholders were drawn since the program began.
    static std::uint64_t count();
    // Pictures asked for are ready (or known to be none): signals `ready`.
    static void pictureReady();

  Q_SIGNALS:
    void ready();

  private:
    using QObject::QObject;
};

}  // namespace vz
