/*
 * Runs copy and paste through the main window on Qt's own desktop, so the commands write to and
 * read from the system clipboard. SetUp puts three files in the start directory, empties the
 * clipboard before the program starts and parents the desktop's dialogs to the main window. The
 * test copies a selection, empties the list, pastes it back, then pastes data shaped like a file
 * manager's.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "app/qt/t_list_package.h"
#include "app/qt/program_windows.h"
#include "platform/qt/qt_desktop.h"
#include "platform/text.h"
#include "support/list_texts.h"
#include "support/windows_test.h"

namespace gandrola {
namespace {

// The main window on Qt's own desktop: the commands reach the system clipboard.
class ClipboardGuiTest : public testing::WindowsTestOn<QtDesktop> {
 protected:
  void SetUp() override {
    for (const char* name : {"a.mod", "b.mod", "c.mod"}) startDir.Write(name, "x");
    // Emptied before start-up, so nothing the clipboard held earlier can enable Paste; its
    // enabling below then comes from the copy.
    QGuiApplication::clipboard()->clear();
    StartProgram();
    desktop.SetDialogParent(&Main());
  }
  // Entries are start-directory paths through LowerAZ, the form the list stores.
  std::string Entry(const std::string& name) { return LowerAZ(startDir.File(name)); }
  QListView* List() { return Find<QListView>("ListBox1"); }
  void ClickRow(int row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, modifiers,
                      List()->visualRect(List()->model()->index(row, 0)).center());
  }
  std::vector<std::string> Listed() { return testing::TextsOf(windows->Logic().List()); }
};

TEST_F(ClipboardGuiTest, EntriesCopiedInOneListPasteIntoAnEmptiedList) {
  windows->Logic().List().Add(std::vector<std::string>{Entry("a.mod"), Entry("b.mod"), Entry("c.mod")});
  ClickRow(2, {});
  ClickRow(0, Qt::ControlModifier);
  QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);  // the command, not the view's copy of one row
  // The copied text is each selected entry followed by ";", in list order: a before c, though c
  // was clicked first.
  EXPECT_EQ(ToQString(Entry("a.mod") + ";" + Entry("c.mod") + ";"), QGuiApplication::clipboard()->text());
  EXPECT_TRUE(Find<QAction>("Paste1")->isEnabled());

  Find<QAction>("Newpackage1")->trigger();
  EXPECT_EQ(0, List()->model()->rowCount());
  QTest::keyClick(List(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ((std::vector<std::string>{Entry("a.mod"), Entry("c.mod")}), Listed());
  EXPECT_EQ(2, List()->model()->rowCount());
  EXPECT_EQ("Files: 0/2", Find<QLabel>("Header1Section0")->text());

  // Files copied in a file manager: a URL list, with the paths as text beside it.
  auto* files = new QMimeData;
  // Only the local URL adds an entry: the list ends as a, b, c with b.mod once, though its path is
  // also in the text and a remote c.mod is offered.
  files->setUrls({QUrl::fromLocalFile(startDir.File("b.mod").c_str()), QUrl("https://example.org/c.mod")});
  files->setText(startDir.File("b.mod").c_str());
  // The clipboard takes ownership of the mime data, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(files);
  QTest::keyClick(List(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ((std::vector<std::string>{Entry("a.mod"), Entry("b.mod"), Entry("c.mod")}), Listed());
}

}  // namespace
}  // namespace gandrola
