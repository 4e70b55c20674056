#include "platform/qt_desktop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

namespace gandrola {
namespace {

struct ShownBox {
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Shows a box through show, reads it as the user sees it and closes it with its default button.
ShownBox ReadBox(const std::function<void()>& show) {
  ShownBox shown;
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown = {box->windowTitle(), box->text(), box->textFormat(), box->icon()};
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
  const ShownBox confirm = ReadBox([&] { yes = desktop.Confirm("Replace?"); });
  EXPECT_EQ("Confirm", confirm.title);
  EXPECT_EQ(QMessageBox::Question, confirm.icon);
  EXPECT_TRUE(yes);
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

}  // namespace
}  // namespace gandrola
