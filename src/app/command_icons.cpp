#include "app/command_icons.h"

#include <QPainter>
#include <QStyle>
#include <functional>

namespace gandrola {
namespace {

// Small drawn icons for the commands that have no standard icon.
QIcon PaintedIcon(const std::function<void(QPainter&)>& paint) {
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.5));
  paint(painter);
  return QIcon(pixmap);
}

QIcon CutIcon() {
  return PaintedIcon([](QPainter& painter) {
    painter.drawEllipse(QRectF(3, 14, 7, 7));
    painter.drawEllipse(QRectF(14, 14, 7, 7));
    painter.drawLine(QPointF(8, 15), QPointF(17, 2));
    painter.drawLine(QPointF(16, 15), QPointF(7, 2));
  });
}

QIcon CopyIcon() {
  return PaintedIcon([](QPainter& painter) {
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(4, 3, 11, 13));
    painter.drawRect(QRectF(9, 8, 11, 13));
  });
}

QIcon PasteIcon() {
  return PaintedIcon([](QPainter& painter) {
    painter.setBrush(QColor(0xC8, 0xA0, 0x64));
    painter.drawRect(QRectF(4, 4, 14, 17));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8, 2, 6, 4));
    painter.drawRect(QRectF(10, 10, 10, 12));
  });
}

QIcon FallbackIcon(Control control, const QStyle& style) {
  switch (control) {
    case Control::SpdNew: return style.standardIcon(QStyle::SP_FileIcon);
    case Control::SpdOpen: return style.standardIcon(QStyle::SP_DialogOpenButton);
    case Control::SpdClose: return style.standardIcon(QStyle::SP_DialogSaveButton);
    case Control::SpdCut1: return CutIcon();
    case Control::SpdCopy1: return CopyIcon();
    case Control::SpdPaste1: return PasteIcon();
    case Control::EditApp1: return style.standardIcon(QStyle::SP_FileDialogContentsView);
    case Control::SpdClose1: return style.standardIcon(QStyle::SP_DialogCloseButton);
    default: return {};
  }
}

}  // namespace

QIcon ToolButtonIcon(const ControlInfo& info, const QStyle& style) {
  const QString themeName = QString::fromUtf8(info.themeIcon.data(), static_cast<qsizetype>(info.themeIcon.size()));
  return QIcon::hasThemeIcon(themeName) ? QIcon::fromTheme(themeName) : FallbackIcon(info.control, style);
}

}  // namespace gandrola
