/*
 * Drives the list-file commands (save, new package, open, merge and the QuickList) through the
 * real main window, with each file dialog and confirmation answered by a script entry set just
 * before the command that shows it. SetUp writes two module files into the start directory before
 * starting the program. The single test runs the commands in an order where each step relies on
 * the file the earlier save wrote.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/text.h"
#include "support/windows_test.h"

namespace gandrola {
namespace {

// The list-file commands through the real main window, the dialogs answered by the script.
class ListFilesWindowTest : public testing::WindowsTest {
 protected:
  void SetUp() override {
    startDir.Write("arj.exe", "");
    for (const char* name : {"Intro.MOD", "outro.xm"}) startDir.Write(name, "x");
    StartProgram();
  }
  QListView* List() { return Find<QListView>("ListBox1"); }
  QStringList Rows() {
    QStringList rows;
    for (int row = 0; row < List()->model()->rowCount(); ++row)
      rows << List()->model()->index(row, 0).data().toString();
    return rows;
  }
  // Header labels are named Header1Section0 to Header1Section3.
  QString Header(int section) { return Find<QLabel>(qPrintable(QString("Header1Section%1").arg(section)))->text(); }
};

TEST_F(ListFilesWindowTest, SaveNewPackageLoadMergeAndTheQuickList) {
  // Lower-cased, as the chooser adds them.
  windows->Logic().List().Add(
      std::vector<std::string>{LowerAZ(startDir.File("outro.xm")), LowerAZ(startDir.File("intro.mod"))});
  const QStringList added = Rows();

  // The save dialog answers with party.gdl; the pack name field then takes the base name "party",
  // which makes the pack name valid.
  desktop.ExpectSaveFileDialog(startDir.File("party.gdl"));
  Find<QAction>("SaveList2")->trigger();
  EXPECT_EQ("party", Find<QLineEdit>("Edit2")->text());
  EXPECT_EQ(" Pack name valid     ", Header(2));
  EXPECT_TRUE(Find<QPushButton>("OKBtn")->isEnabled());

  // A new package empties both the list and the pack name.
  Find<QAction>("Newpackage1")->trigger();
  EXPECT_EQ(QStringList{}, Rows());
  EXPECT_EQ("", Find<QLineEdit>("Edit2")->text());

  desktop.ExpectOpenFileDialog(startDir.File("party.gdl"));
  QTest::mouseClick(Find<QToolButton>("SpdOpen"), Qt::LeftButton);
  EXPECT_EQ(added, Rows());
  EXPECT_EQ("party", Find<QLineEdit>("Edit2")->text());
  EXPECT_EQ("Files: 0/2", Header(0));

  desktop.ExpectOpenFileDialog(startDir.File("party.gdl"));
  Find<QAction>("MergeList1")->trigger();
  EXPECT_EQ(4, List()->model()->rowCount());  // merging doubles

  EXPECT_FALSE(Find<QPushButton>("QuickList")->isEnabled());
  desktop.ExpectOpenFileDialog(startDir.File("party.gdl"));
  // Choosing a QuickList asks whether to load it; the scripted yes replaces the four rows with the
  // file's two.
  desktop.ExpectConfirm("Load Quicklist now ?", true);
  Find<QAction>("SelectQuickList1")->trigger();
  EXPECT_TRUE(Find<QPushButton>("QuickList")->isEnabled());
  EXPECT_EQ(" Quicklist=party.gdl", Header(3));
  EXPECT_EQ(added, Rows());  // the QuickList replaces the list

  // The extra entry shows that the QuickList button reloads the file in place of the current list.
  windows->Logic().List().Add(std::vector<std::string>{"/more"});
  QTest::mouseClick(Find<QPushButton>("QuickList"), Qt::LeftButton);
  EXPECT_EQ(added, Rows());
  EXPECT_EQ(Cursor::Default, desktop.cursor);
}

}  // namespace
}  // namespace gandrola
