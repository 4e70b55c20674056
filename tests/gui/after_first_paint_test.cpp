#include "platform/qt/after_first_paint.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

namespace gandrola {
namespace {

class CountingWidget : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// The call waits for the first paint, comes after it has finished, and comes once.
TEST(RunAfterFirstPaint, RunsOnceAfterTheFirstPaint) {
  CountingWidget widget;
  widget.resize(100, 60);
  int calls = 0;
  int paintsAtCall = -1;
  RunAfterFirstPaint(widget, [&] {
    ++calls;
    paintsAtCall = widget.paints;
  });
  QCoreApplication::processEvents();
  EXPECT_EQ(0, calls) << "not before the widget is shown";

  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
  ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }));
  EXPECT_GE(paintsAtCall, 1);

  widget.repaint();
  widget.update();
  QTest::qWait(20);
  EXPECT_EQ(1, calls);
}

// A widget gone before its first paint takes its call with it.
TEST(RunAfterFirstPaint, NoCallForAWidgetThatIsGone) {
  int calls = 0;
  {
    QWidget widget;
    RunAfterFirstPaint(widget, [&] { ++calls; });
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(0, calls);
}

}  // namespace
}  // namespace gandrola
