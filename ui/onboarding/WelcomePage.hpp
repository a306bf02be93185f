#pragma once

#include <QWidget>

#include "ui/onboarding/WelcomeContext.hpp"

namespace vz {

class MiniStrip;

// The first page: the program's icon, the two-line title, what the program does, a picture of
// the sample strip with the pointer resting on its middle command, and the note that the sample
// needs no permission.
class WelcomePage final : public QWidget {
    Q_OBJECT
  public:
    WelcomePage(const WelcomeContext& context, QWidget* parent = nullptr);

    MiniStrip* strip() const { return strip_; }
    // The program's icon: the application's, else the copy inside the program; empty when the
    // program is built without it.
    static QIcon programIcon();

  private:
    MiniStrip* strip_;
};

}  // namespace vz
