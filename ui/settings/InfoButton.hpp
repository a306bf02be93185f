#pragma once

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>

namespace vz {

// The help of one setting behind a small "info.circle" button: its tooltip is the help, and
// pressing it opens (or closes) a popover under it with the help in body type, 260 wide and as
// tall as the text needs. A click elsewhere closes the popover. Made by SettingLabel.
class InfoButton final : public QAbstractButton {
    Q_OBJECT
  public:
    static constexpr double popoverWidth = 260;
    static constexpr double popoverPadding = 12;

    // `label` names what is explained ("More about <label>"), `text` explains it.
    InfoButton(const QString& label, const QString& text, QWidget* parent = nullptr);

    bool isShown() const { return popover_ && popover_->isVisible(); }
    // The open popover; none while it is closed.
    QFrame* popover() const { return popover_; }
    const QString& help() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void toggle();
    void open();

    QString text_;
    QPointer<QFrame> popover_;
};

}  // namespace vz
