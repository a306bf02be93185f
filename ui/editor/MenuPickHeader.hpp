#pragma once

#include <QString>
#include <QWidget>

namespace vz {

// The heading of one menu's commands in the all-commands list: the menu's title.
class MenuPickHeader final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double height = 26;

    explicit MenuPickHeader(QWidget* parent);
    void setTitle(const QString& title);
    const QString& title() const { return title_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString title_;
};

}  // namespace vz
