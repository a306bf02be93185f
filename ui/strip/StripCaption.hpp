#pragma once

#include <string>

#include "ui/strip/StripWidget.hpp"

namespace vz {

// A one-line caption with a symbol, in the small caption type and the secondary label colour.
class StripCaption final : public StripWidget {
    Q_OBJECT
  public:
    StripCaption(const std::string& text, const std::string& systemImage,
                 QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    const std::string& systemImage() const { return systemImage_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr double spacing = 4;
    static constexpr double paddingBottom = 2;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    std::string systemImage_;
};

}  // namespace vz
