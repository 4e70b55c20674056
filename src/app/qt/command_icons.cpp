#include "app/qt/command_icons.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <optional>

#include "platform/qt/drawn_icon.h"

namespace gandrola {
namespace {

// Small pictures for the commands that have no standard icon, drawn on a 24-unit square with the
// pen in the colour of the tool bar's text; paper is the colour of a sheet of paper.
using Drawing = void (*)(QPainter& painter, const QColor& paper);

void DrawCut(QPainter& painter, const QColor&) {
  painter.drawEllipse(QRectF(3, 14, 7, 7));
  painter.drawEllipse(QRectF(14, 14, 7, 7));
  painter.drawLine(QPointF(8, 15), QPointF(17, 2));
  painter.drawLine(QPointF(16, 15), QPointF(7, 2));
}

void DrawCopy(QPainter& painter, const QColor& paper) {
  painter.setBrush(paper);
  painter.drawRect(QRectF(4, 3, 11, 13));
  painter.drawRect(QRectF(9, 8, 11, 13));
}

void DrawPaste(QPainter& painter, const QColor& paper) {
  painter.setBrush(QColor(0xC8, 0xA0, 0x64));
  painter.drawRect(QRectF(4, 4, 14, 17));
  painter.setBrush(paper);
  painter.drawRect(QRectF(8, 2, 6, 4));
  painter.drawRect(QRectF(10, 10, 10, 12));
}

void DrawClose(QPainter& painter, const QColor&) {
  QPen pen = painter.pen();
  pen.setWidthF(3);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.drawLine(QPointF(6, 6), QPointF(18, 18));
  painter.drawLine(QPointF(18, 6), QPointF(6, 18));
}

std::optional<QStyle::StandardPixmap> StandardPictureOf(Control control) {
  switch (control) {
    case Control::SpdNew: return QStyle::SP_FileIcon;
    case Control::SpdOpen: return QStyle::SP_DialogOpenButton;
    case Control::SpdClose: return QStyle::SP_DialogSaveButton;
    case Control::EditApp1: return QStyle::SP_FileDialogContentsView;
    default: return std::nullopt;
  }
}

Drawing DrawingOf(Control control) {
  switch (control) {
    case Control::SpdCut1: return DrawCut;
    case Control::SpdCopy1: return DrawCopy;
    case Control::SpdPaste1: return DrawPaste;
    case Control::SpdClose1: return DrawClose;  // the style's is black whatever the colours
    default: return nullptr;
  }
}

// Draws icon's picture for side pixels in the middle of the square.
void DrawCentred(QPainter& painter, int side, const QIcon& icon) {
  const QPixmap picture = icon.pixmap(QSize(side, side), 1.0);
  painter.drawPixmap((side - picture.width()) / 2, (side - picture.height()) / 2, picture);
}

}  // namespace

// Everything is looked up when the icon is first painted: finding a theme's icon reads the theme's
// index, and the style decodes its pictures when it makes an icon.
QIcon ToolButtonIcon(const ControlInfo& info, const QStyle& style, const QPalette& palette) {
  return DrawnIcon([themeName = QString::fromUtf8(info.themeIcon.data(), static_cast<qsizetype>(info.themeIcon.size())),
                    control = info.control, style = QPointer<const QStyle>(&style),
                    ink = palette.color(QPalette::ButtonText),
                    paper = palette.color(QPalette::Base)](QPainter& painter, int side) {
    if (QIcon::hasThemeIcon(themeName)) return DrawCentred(painter, side, QIcon::fromTheme(themeName));
    if (const auto standard = StandardPictureOf(control)) {
      const QStyle* current = style ? style.data() : QApplication::style();
      return DrawCentred(painter, side, current->standardIcon(*standard));
    }
    if (const Drawing draw = DrawingOf(control)) {
      painter.setRenderHint(QPainter::Antialiasing);
      painter.scale(side / 24.0, side / 24.0);
      painter.setPen(QPen(ink, 1.5));
      draw(painter, paper);
    }
  });
}

QIcon IconPlaceholder() {
  return DrawnIcon([](QPainter&, int) {});
}

}  // namespace gandrola
