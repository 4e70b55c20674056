/*
 * Picks the icon of each tool button: the desktop theme's icon for the control's theme name when
 * the theme has one, else a fallback from the widget style or a small icon drawn with QPainter.
 * Drawn icons take the palette's button-text colour for their strokes and its base colour as
 * paper, so they follow the current colour scheme.
 */
#include "app/command_icons.h"

#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <functional>

namespace gandrola {
namespace {

// Small drawn icons for the commands that have no standard icon, in the colours of the tool bar's
// text and of a sheet of paper; drawn on a 24-unit square at each size, sharp at any scale.
QIcon PaintedIcon(const QPalette& palette, const std::function<void(QPainter&, const QColor& paper)>& paint) {
  QIcon icon;
  // Two pixmaps, 24 and 48 pixels, so QIcon can pick the sharper one. The scale maps the 24-unit
  // drawing onto each: 2.0 at 48 pixels, which also widens the 1.5 pen to 3 pixels.
  for (const int size : {24, 48}) {
    QPixmap pixmap(size, size);
    // Transparent first, so that only the strokes and filled shapes cover the button.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 24.0, size / 24.0);
    painter.setPen(QPen(palette.color(QPalette::ButtonText), 1.5));
    paint(painter, palette.color(QPalette::Base));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QIcon CutIcon(const QPalette& palette) {
  return PaintedIcon(palette, [](QPainter& painter, const QColor&) {
    painter.drawEllipse(QRectF(3, 14, 7, 7));
    painter.drawEllipse(QRectF(14, 14, 7, 7));
    painter.drawLine(QPointF(8, 15), QPointF(17, 2));
    painter.drawLine(QPointF(16, 15), QPointF(7, 2));
  });
}

QIcon CopyIcon(const QPalette& palette) {
  return PaintedIcon(palette, [](QPainter& painter, const QColor& paper) {
    painter.setBrush(paper);
    painter.drawRect(QRectF(4, 3, 11, 13));
    painter.drawRect(QRectF(9, 8, 11, 13));
  });
}

QIcon PasteIcon(const QPalette& palette) {
  return PaintedIcon(palette, [](QPainter& painter, const QColor& paper) {
    // The board is filled with a fixed colour that does not come from the palette; the clip and
    // the sheet drawn on top use the paper colour.
    painter.setBrush(QColor(0xC8, 0xA0, 0x64));
    painter.drawRect(QRectF(4, 4, 14, 17));
    painter.setBrush(paper);
    painter.drawRect(QRectF(8, 2, 6, 4));
    painter.drawRect(QRectF(10, 10, 10, 12));
  });
}

QIcon CloseIcon(const QPalette& palette) {
  return PaintedIcon(palette, [](QPainter& painter, const QColor&) {
    // Starts from the pen that PaintedIcon set, keeping its colour, and only thickens it and
    // rounds its ends.
    QPen pen = painter.pen();
    pen.setWidthF(3);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(6, 6), QPointF(18, 18));
    painter.drawLine(QPointF(18, 6), QPointF(6, 18));
  });
}

QIcon FallbackIcon(Control control, const QStyle& style, const QPalette& palette) {
  switch (control) {
    case Control::SpdNew: return style.standardIcon(QStyle::SP_FileIcon);
    case Control::SpdOpen: return style.standardIcon(QStyle::SP_DialogOpenButton);
    case Control::SpdClose: return style.standardIcon(QStyle::SP_DialogSaveButton);
    case Control::SpdCut1: return CutIcon(palette);
    case Control::SpdCopy1: return CopyIcon(palette);
    case Control::SpdPaste1: return PasteIcon(palette);
    case Control::EditApp1: return style.standardIcon(QStyle::SP_FileDialogContentsView);
    case Control::SpdClose1: return CloseIcon(palette);  // the style's is black whatever the colours
    // Any control without a case here gets an empty icon.
    default: return {};
  }
}

}  // namespace

QIcon ToolButtonIcon(const ControlInfo& info, const QStyle& style, const QPalette& palette) {
  // themeIcon is taken as UTF-8 bytes with its explicit size.
  const QString themeName = QString::fromUtf8(info.themeIcon.data(), static_cast<qsizetype>(info.themeIcon.size()));
  return QIcon::hasThemeIcon(themeName) ? QIcon::fromTheme(themeName) : FallbackIcon(info.control, style, palette);
}

}  // namespace gandrola
