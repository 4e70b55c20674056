// The Qt desktop's clipboard on a real X server (run under Xvfb), with owners written to test it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QProcess>
#include <functional>

#include "platform/qt/qt_desktop.h"

namespace gandrola {
namespace {

// Runs the event loop until done says so, a minute at most.
bool ProcessEventsUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(60000);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class X11ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server (xvfb-run)";
  }

  // Starts an owner of the clipboard and waits until it holds it and this program has heard so.
  void TakeClipboard(const QString& mode) {
    owner.start(GANDROLA_CLIPBOARD_OWNER, {mode});
    ASSERT_TRUE(owner.waitForReadyRead(60000));
    ASSERT_EQ("owned\n", owner.readLine());
    ASSERT_TRUE(ProcessEventsUntil([] { return !QGuiApplication::clipboard()->ownsClipboard(); }));
  }

  // The requests the owner got so far, one line each.
  QStringList Requests() {
    owner.waitForReadyRead(100);
    requests += QString::fromUtf8(owner.readAll()).split('\n', Qt::SkipEmptyParts);
    return requests;
  }

  void TearDown() override {
    owner.kill();
    owner.waitForFinished();
  }

  QProcess owner;
  QStringList requests;
};

// An owner that never answers freezes nothing: whether Paste may be offered is known without
// asking it again and again, and it offers nothing.
TEST_F(X11ClipboardTest, AnOwnerThatNeverAnswersIsNotWaitedFor) {
  QtDesktop desktop;
  desktop.SetClipboardText("/tmp/a.mod;");
  ASSERT_TRUE(desktop.ClipboardHasText());

  TakeClipboard("silent");
  // The one question for its formats, sent when it took the clipboard, stays unanswered.
  ASSERT_TRUE(ProcessEventsUntil([&] { return Requests().size() >= 1; }));
  for (int click = 0; click < 20; ++click) {
    EXPECT_FALSE(desktop.ClipboardHasText());
    EXPECT_FALSE(desktop.ClipboardHasUrls());
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(QStringList{"request TARGETS"}, Requests());
}

TEST_F(X11ClipboardTest, AnOwnerThatAnswersOffersItsText) {
  QtDesktop desktop;
  desktop.SetClipboardText("/tmp/a.mod;");
  TakeClipboard("text");
  // The change is told before the answer comes; then the offer is known.
  EXPECT_TRUE(ProcessEventsUntil([&] { return desktop.ClipboardHasText(); }));
  EXPECT_FALSE(desktop.ClipboardHasUrls());
  EXPECT_EQ(QStringList{"request TARGETS"}, Requests());
}

}  // namespace
}  // namespace gandrola
