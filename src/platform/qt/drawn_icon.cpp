/*
 * Backs a QIcon with an engine that calls the painter at most once for each square side it is
 * asked for. It adds each picture to an inner QIcon, which then gives the disabled and selected
 * looks.
 */
#include "platform/qt/drawn_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <algorithm>
#include <utility>

namespace gandrola {
namespace {

class DrawnIconEngine final : public QIconEngine {
 public:
  explicit DrawnIconEngine(IconPainter paint) : paint_(std::move(paint)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    // A request that is not square uses its shorter side: 32x24 draws and returns a 24-pixel
    // square.
    const int side = std::min(size.width(), size.height());
    if (side <= 0) return {};
    if (!drawn_.contains(side)) {
      QPixmap picture(side, side);
      picture.fill(Qt::transparent);
      QPainter painter(&picture);
      paint_(painter, side);
      painter.end();
      pictures_.addPixmap(picture);
      drawn_.insert(side);
    }
    // The kept pictures give the disabled and selected looks as any icon's pictures do.
    return pictures_.pixmap(QSize(side, side), mode, state);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // On a 2x screen, a 16x16 rect asks for a 32-pixel picture; marked with ratio 2, it is drawn
    // at 16x16 logical size, centred in rect.
    const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap picture = pixmap(rect.size() * scale, mode, state);
    picture.setDevicePixelRatio(scale);
    const QSize shown = picture.deviceIndependentSize().toSize();
    painter->drawPixmap(
        QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2, (rect.height() - shown.height()) / 2), shown),
        picture);
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min(size.width(), size.height());
    return {side, side};
  }

  // The copy starts with no pictures and draws its own.
  QIconEngine* clone() const override { return new DrawnIconEngine(paint_); }
  QString key() const override { return QStringLiteral("gandrola.drawn"); }

 private:
  IconPainter paint_;
  QIcon pictures_;
  QSet<int> drawn_;
};

}  // namespace

QIcon DrawnIcon(IconPainter paint) { return QIcon(new DrawnIconEngine(std::move(paint))); }

}  // namespace gandrola
