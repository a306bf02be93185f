#pragma once

#include <QScrollArea>

namespace vz {

class PanelView;

// The scrolling list of a panel over the strip: no frame, no keyboard focus (the panel's keys
// are its own), no horizontal scrolling, and laid on the panel's surface, so that neither it
// nor its rows fill a background. Its subclasses lay their rows out on `content()`.
class PanelList : public QScrollArea {
    Q_OBJECT
  public:
    QWidget* content() const { return content_; }

  protected:
    // `name` names the list for assistive technology.
    PanelList(PanelView* view, const QString& name);

    // Brings a row into view with the least movement, without animation.
    void scrollIntoView(QWidget* row);

    PanelView* view_;

  private:
    QWidget* content_;
};

}  // namespace vz
