#include "platform/qt/qt_desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace gandrola {
namespace {

struct ShownBox {
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::CursorShape cursor = Qt::ArrowCursor;  // the application's cursor while the box is up
};

Qt::CursorShape ApplicationCursor() {
  return QApplication::overrideCursor() != nullptr ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
}

// Shows a box through show, reads it as the user sees it and closes it with its default button.
ShownBox ReadBox(const std::function<void()>& show) {
  ShownBox shown;
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown = {box->windowTitle(),     box->text(),        box->textFormat(), box->icon(),
             box->standardButtons(), ApplicationCursor()};
    box->done(QMessageBox::Yes);
  });
  show();
  return shown;
}

TEST(QtDesktop, MessageBoxesShowPlainTextWithTheirKinds) {
  QtDesktop desktop;
  const ShownBox info =
      ReadBox([&] { desktop.ShowMessage(MessageKind::Information, "ARJ-packing enabled.\r\r<b>x</b>"); });
  EXPECT_EQ("Information", info.title);
  EXPECT_EQ("ARJ-packing enabled.\n\n<b>x</b>", info.text);  // lines break at CR; no markup
  EXPECT_EQ(Qt::PlainText, info.format);
  EXPECT_EQ(QMessageBox::Information, info.icon);

  const ShownBox error = ReadBox([&] { desktop.ShowErrorBox("Disk full"); });
  EXPECT_EQ("Gandrola", error.title);
  EXPECT_EQ("Disk full.", error.text);
  EXPECT_EQ(QMessageBox::Critical, error.icon);

  const ShownBox failure = ReadBox([&] { desktop.ShowMessage(MessageKind::Error, "No application"); });
  EXPECT_EQ("Error", failure.title);
  EXPECT_EQ(QMessageBox::Critical, failure.icon);

  bool yes = false;
  const ShownBox confirm = ReadBox([&] { yes = desktop.Confirm(MessageKind::Confirmation, "Replace?"); });
  EXPECT_EQ("Confirm", confirm.title);
  EXPECT_EQ(QMessageBox::Question, confirm.icon);
  EXPECT_TRUE(yes);

  // An error that offers to go on: Yes and No under the error's title and icon.
  yes = false;
  const ShownBox question = ReadBox([&] { yes = desktop.Confirm(MessageKind::Error, "Not a list.\rLoad it?"); });
  EXPECT_EQ("Error", question.title);
  EXPECT_EQ("Not a list.\nLoad it?", question.text);
  EXPECT_EQ(QMessageBox::Critical, question.icon);
  EXPECT_EQ(QMessageBox::Yes | QMessageBox::No, question.buttons);
  EXPECT_TRUE(yes);
}

// A message in the middle of a command, whose hourglass is up, is read with the default cursor; the
// hourglass is back once it is closed.
TEST(QtDesktop, MessagesAreShownWithTheDefaultCursor) {
  QtDesktop desktop;
  desktop.SetCursor(Cursor::Hourglass);
  const ShownBox message = ReadBox([&] { desktop.ShowMessage(MessageKind::Error, "A line not loaded"); });
  EXPECT_EQ(Qt::ArrowCursor, message.cursor);
  EXPECT_EQ(Qt::WaitCursor, ApplicationCursor());
  const ShownBox question = ReadBox([&] { desktop.Confirm(MessageKind::Error, "Try to load it anyway?"); });
  EXPECT_EQ(Qt::ArrowCursor, question.cursor);
  EXPECT_EQ(Qt::WaitCursor, ApplicationCursor());

  desktop.SetCursor(Cursor::Default);
  EXPECT_EQ(nullptr, QApplication::overrideCursor());
  ReadBox([&] { desktop.ShowErrorBox("Disk full"); });
  EXPECT_EQ(nullptr, QApplication::overrideCursor());  // no cursor left behind where none was set
}

// What the clipboard offers, as the core gets it: text apart from URLs, both as UTF-8 bytes.
TEST(QtDesktop, ClipboardTextAndUrlsComeApart) {
  struct Row {
    const char* name;
    std::function<void(QMimeData&)> fill;
    bool hasText;
    std::string text;
    bool hasUrls;
    std::vector<std::string> urls;
  };
  const Row rows[] = {
      {"nothing", [](QMimeData&) {}, false, "", false, {}},
      {"text",
       [](QMimeData& data) { data.setText(QString::fromUtf8("/\u00e9mile.mod;")); },
       true,
       "/\xC3\xA9mile.mod;",
       false,
       {}},
      {"URLs only: no text, though Qt would make one of them",
       [](QMimeData& data) {
         data.setUrls({QUrl::fromLocalFile("/tmp/a b;\u00e9.mod"), QUrl("https://example.org/x.mod")});
       },
       false,
       "",
       true,
       {"file:///tmp/a%20b;%C3%A9.mod", "https://example.org/x.mod"}},
      {"a file manager's list, parted into lines by Qt: a comment line is no file URL",
       [](QMimeData& data) {
         data.setData("text/uri-list", "# copied\r\nfile:///tmp/%FF.mod\r\nfile:///tmp/b.mod\r\n");
         data.setText("/tmp/b.mod");
       },
       true,
       "/tmp/b.mod",
       true,
       {"#%20copied", "file:///tmp/%FF.mod", "file:///tmp/b.mod"}},
  };
  QtDesktop desktop;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* data = new QMimeData;
    row.fill(*data);
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_EQ(row.hasText, desktop.ClipboardHasText());
    EXPECT_EQ(row.text, desktop.ClipboardText());
    EXPECT_EQ(row.hasUrls, desktop.ClipboardHasUrls());
    EXPECT_EQ(row.urls, desktop.ClipboardUrls());
  }

  desktop.SetClipboardText("/\xC3\xA9mile.mod;");  // replaces the URL list
  EXPECT_EQ(QString::fromUtf8("/\u00e9mile.mod;"), QGuiApplication::clipboard()->text());
  EXPECT_FALSE(desktop.ClipboardHasUrls());
}

// The command line shows whole in the prompt, not scrolled out of a narrow field.
TEST(QtDesktop, TheInputPromptShowsTheWholeText) {
  QtDesktop desktop;
  const std::string line = "a -e -y -v1440 -jm -zc  \"a long pack name.arj\" !Tmp_tmp.tmp";
  int fieldWidth = 0;
  int textWidth = -1;
  QTimer::singleShot(0, [&] {
    auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (prompt == nullptr) return;
    auto* field = prompt->findChild<QLineEdit*>();
    fieldWidth = field->contentsRect().width();
    textWidth = field->fontMetrics().horizontalAdvance(field->text());
    prompt->reject();
  });
  EXPECT_EQ(std::nullopt, desktop.InputPrompt("Edit Command Line", "Command Line:", line, 255));
  EXPECT_GT(fieldWidth, textWidth);
}

QProgressDialog* ProgressDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "ProgressDlg") return qobject_cast<QProgressDialog*>(widget);
  }
  return nullptr;
}

// Short work shows no progress; work that goes on shows it, modal, and a click on its Cancel while the
// work runs is seen at the next step.
TEST(QtDesktop, LongWorkShowsAProgressThatCancels) {
  QtDesktop desktop;
  desktop.BeginProgress("Load Gandrola-list", "Reading party.gdl");
  EXPECT_TRUE(desktop.Progress(10, 100));
  EXPECT_TRUE(desktop.Progress(300, 100));  // a file grown while read goes no further than the end
  ASSERT_NE(nullptr, ProgressDialog());
  EXPECT_FALSE(ProgressDialog()->isVisible());
  EXPECT_EQ(ProgressDialog()->maximum(), ProgressDialog()->value());
  desktop.EndProgress();
  EXPECT_EQ(nullptr, ProgressDialog());

  desktop.SetCursor(Cursor::Hourglass);
  desktop.BeginProgress("Load Gandrola-list", "Reading party.gdl");
  EXPECT_TRUE(desktop.Progress(1, 100));
  QTest::qSleep(700);  // work that holds the event loop
  EXPECT_TRUE(desktop.Progress(2, 100));
  QProgressDialog* progress = ProgressDialog();
  ASSERT_NE(nullptr, progress);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_EQ(Qt::ApplicationModal, progress->windowModality());
  EXPECT_EQ("Load Gandrola-list", progress->windowTitle());
  EXPECT_EQ("Reading party.gdl", progress->labelText());
  EXPECT_EQ(Qt::BusyCursor, ApplicationCursor());  // the Cancel button is there to be clicked
  auto* cancel = progress->findChild<QPushButton*>();
  ASSERT_NE(nullptr, cancel);
  // The click arrives through the event loop, which only the work's next step lets run.
  QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
  EXPECT_FALSE(desktop.Progress(3, 100));
  desktop.EndProgress();
  EXPECT_EQ(nullptr, ProgressDialog());
  EXPECT_EQ(Qt::WaitCursor, ApplicationCursor());
  desktop.SetCursor(Cursor::Default);
}

// Work too short to show the progress still lets the event loop turn every few steps, so that the
// windows repaint and no hold-up grows with the length of the work.
TEST(QtDesktop, WorkBeforeTheProgressShowsLetsTheLoopTurn) {
  QtDesktop desktop;
  desktop.BeginProgress("Load Gandrola-list", "Reading party.gdl");
  bool turned = false;
  QTimer::singleShot(0, [&turned] { turned = true; });
  EXPECT_TRUE(desktop.Progress(1, 100));
  EXPECT_FALSE(turned);  // a quick step goes straight on
  QTest::qSleep(40);     // work that holds the event loop
  EXPECT_TRUE(desktop.Progress(2, 100));
  EXPECT_TRUE(turned);
  ASSERT_NE(nullptr, ProgressDialog());
  EXPECT_FALSE(ProgressDialog()->isVisible());
  desktop.EndProgress();
}

}  // namespace
}  // namespace gandrola
