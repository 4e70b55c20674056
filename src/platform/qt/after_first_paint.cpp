/*
 * Watches a widget's events through a helper object parented to the widget. On the first paint
 * event the helper stops filtering, queues the call on the widget and schedules its own deletion.
 * A widget destroyed before it paints takes the unused helper with it as its child.
 */
#include "platform/qt/after_first_paint.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <utility>

namespace gandrola {
namespace {

class FirstPaintWatch final : public QObject {
 public:
  FirstPaintWatch(QWidget& widget, std::function<void()> call) : QObject(&widget), call_(std::move(call)) {
    widget.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    watched->removeEventFilter(this);
    // Queued: the paint and its flush to the screen finish first.
    QMetaObject::invokeMethod(watched, std::move(call_), Qt::QueuedConnection);
    deleteLater();
    // False: the paint itself still reaches the widget.
    return false;
  }

 private:
  std::function<void()> call_;
};

}  // namespace

void RunAfterFirstPaint(QWidget& widget, std::function<void()> call) { new FirstPaintWatch(widget, std::move(call)); }

}  // namespace gandrola
