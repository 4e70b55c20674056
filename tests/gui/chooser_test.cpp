/*
 * Drives the file chooser and its progress dialog through the real program windows, with the
 * test's desktop scripted for the messages it must show and given the volumes it reports. The
 * fixture fills a temporary directory with module, text, extensionless, hidden and directory
 * entries, starts the program, then makes that directory current so that the chooser must show it
 * rather than the start directory. WithChooser queues a callback before clicking the list window's
 * Add button, so the callback runs inside the chooser's modal loop, waits for the activation steps
 * and plays the user; it must close the chooser itself. Two parameterised suites repeat the OK
 * path and the drop path with the progress indicator on and off.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <filesystem>
#include <functional>

#include "app/qt/t_list_package.h"
#include "app/qt/program_windows.h"
#include "chooser/qt/t_chose_file.h"
#include "chooser/qt/t_gauge_dlg.h"
#include "platform/files.h"
#include "platform/qt/qt_desktop.h"
#include "platform/text.h"
#include "support/fake_desktop.h"
#include "support/list_texts.h"
#include "support/temp_dir.h"
#include "support/windows_test.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::FakeDesktop;
using testing::TempDir;

class ChooserTest : public testing::WindowsTest {
 protected:
  void SetUp() override {
    startDir.Write("arj.exe", "");
    // Each name tells one case apart: Alpha.MOD tests case in the module filter, notes.txt the
    // text filter, README a file with no extension, and .hidden.mod a hidden file that no filter
    // may show.
    for (const char* name : {"Alpha.MOD", "beta.xm", "gamma.mod", "notes.txt", "README", ".hidden.mod"}) {
      filesDir.Write(name, "");
    }
    // A directory whose name ends like a module must still stay out of the file list, under every
    // filter.
    std::filesystem::create_directory(filesDir.File("dir.mod"));
    StartProgram();
    fs.ChangeDirectory(filesDir.Path());  // moved after start-up: the chooser must show this one, not StartDir
  }

  TChoseFile& Chooser() { return windows->ChoseFile(); }
  template <typename T>
  T* Find(QWidget& window, const char* name) {
    return testing::FindChild<T>(window, name);
  }
  QListView* FileList() { return Find<QListView>(Chooser(), "FileListBox1"); }
  // Rows are read under the view's root index, because the model behind the list can hold more
  // than the one directory shown.
  QStringList ShownNames() {
    QListView* list = FileList();
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
      names << list->model()->index(row, 0, list->rootIndex()).data().toString();
    }
    return names;
  }
  // The file list reads its directory in the background.
  bool WaitForNames(const QStringList& names) {
    // Waits up to 5000 ms; on timeout it records what was shown and returns false, so callers can
    // skip steps that would act on the wrong rows.
    if (QTest::qWaitFor([&] { return ShownNames() == names; }, 5000)) return true;
    ADD_FAILURE() << "the file list shows: " << ShownNames().join(", ").toStdString();
    return false;
  }
  // Clicks the centre of the row's rectangle in viewport coordinates; a Ctrl modifier adds the row
  // to the selection instead of replacing it.
  void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
    QListView* list = FileList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                      list->visualRect(list->model()->index(row, 0, list->rootIndex())).center());
  }
  // Opens the chooser as "Add" does; inUser plays the user while it is up, and it must close it.
  void WithChooser(const std::function<void()>& inUser) {
    bool ran = false;
    // The click on Add blocks while the chooser runs modally, so this zero-delay timer fires
    // inside the chooser's own event loop; the chooser as context drops the callback if the dialog
    // is gone.
    QTimer::singleShot(0, &Chooser(), [&] {
      ran = true;
      EXPECT_TRUE(QTest::qWaitForWindowActive(&Chooser()));
      // The activation steps have run when the directory list has the focus (the buttons took it last time).
      EXPECT_TRUE(QTest::qWaitFor(
          [&] { return QApplication::focusWidget() == Find<QTreeView>(Chooser(), "DirectoryListBox1"); }, 5000));
      inUser();
      // Rejecting a chooser left open lets the blocked click on Add return, so a failing step
      // cannot hang the test.
      if (Chooser().isVisible()) {
        ADD_FAILURE() << "the chooser stayed open";
        Chooser().reject();
      }
    });
    QTest::mouseClick(Find<QPushButton>(windows->ListPackage(), "AddBtn"), Qt::LeftButton);
    // False means the timer never fired, that is, the Add click did not reach the chooser's loop.
    EXPECT_TRUE(ran);
  }
  std::vector<std::string> Entries() { return testing::TextsOf(windows->Logic().List()); }

  // A directory apart from the start directory, so that showing the right one is a real check.
  TempDir filesDir;
};

TEST_F(ChooserTest, DialogsCarryTheirNamesCaptionsAndHints) {
  EXPECT_EQ("Choose file(s) for List", Chooser().windowTitle());
  EXPECT_EQ(QSize(425, 249), Chooser().size());
  struct Row {
    const char* name;
    QString accessibleName;
    QString text;
    QString hint;
  };
  const Row rows[] = {
      {"FileListBox1", "Files", "", ""},
      {"FilterComboBox1", "File type", "", ""},
      {"DirectoryListBox1", "Directories", "", ""},
      {"DriveComboBox1", "Volumes", "", ""},
      {"OkBtn", "OK", "OK", "Add chosen file to list..."},
      {"CancelBtn", "Cancel", "Cancel", "Go back to List..."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* widget = Find<QWidget>(Chooser(), row.name);
    EXPECT_EQ(row.accessibleName, widget->accessibleName());
    EXPECT_EQ(row.hint, widget->toolTip());
    // qobject_cast yields null for the lists and combo boxes, so only OK and Cancel have their
    // caption compared.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_EQ(row.text, button->text());
    }
  }
  auto* filters = Find<QComboBox>(Chooser(), "FilterComboBox1");
  QStringList filterItems;
  for (int i = 0; i < filters->count(); ++i) filterItems << filters->itemText(i);
  EXPECT_EQ((QStringList{"Module Files (*.mod;etc.)", "Text Files (*.txt;*.doc)", "All Files (*.*)"}), filterItems);
  EXPECT_EQ(0, filters->currentIndex());
  EXPECT_EQ("/", Find<QComboBox>(Chooser(), "DriveComboBox1")->itemText(0));

  TGaugeDlg& gauge = windows->GaugeDlg();
  EXPECT_EQ("Adding files...", gauge.windowTitle());
  EXPECT_EQ(QSize(233, 73), gauge.size());
  EXPECT_EQ(QPoint(200, 100), gauge.pos());
  EXPECT_EQ("Scanning for Selected Files: ", Find<QLabel>(gauge, "ActionText")->text());
  auto* bar = Find<QProgressBar>(gauge, "Gauge");
  EXPECT_EQ(0, bar->minimum());
  EXPECT_EQ(100, bar->maximum());
  // The gauge's timer is found by name; it waits idle, single-shot at 1 ms, until an adding starts
  // it.
  auto* timer = gauge.findChild<QTimer*>("Timer1");
  ASSERT_NE(nullptr, timer);
  EXPECT_TRUE(timer->isSingleShot());
  EXPECT_EQ(1, timer->interval());
  EXPECT_FALSE(timer->isActive());
}

TEST_F(ChooserTest, FiltersNarrowTheOrdinaryFilesOfTheCurrentDirectory) {
  struct Row {
    int filter;
    QStringList names;
  };
  const Row rows[] = {
      {0, {"Alpha.MOD", "beta.xm", "gamma.mod"}},
      {1, {"notes.txt"}},
      {2, {"Alpha.MOD", "beta.xm", "gamma.mod", "notes.txt", "README"}},  // no directory, no hidden file
  };
  WithChooser([&] {
    // This is the directory SetUp made current after start-up, not the start directory.
    EXPECT_EQ(QString::fromStdString(filesDir.Path()), Chooser().Directory());
    for (const Row& row : rows) {
      SCOPED_TRACE(row.filter);
      Find<QComboBox>(Chooser(), "FilterComboBox1")->setCurrentIndex(row.filter);
      // The result is not checked: a timeout is already recorded and the next filter still gets
      // its turn.
      WaitForNames(row.names);
    }
    QTest::keyClick(Find<QTreeView>(Chooser(), "DirectoryListBox1"), Qt::Key_Return);
    EXPECT_TRUE(Chooser().isVisible());  // Enter in the directory list does not press OK
    // Escape rejects the chooser, so nothing reaches the list, as the checks below the call
    // confirm.
    QTest::keyClick(&Chooser(), Qt::Key_Escape);
  });
  EXPECT_TRUE(Entries().empty());
  EXPECT_FALSE(Chooser().isVisible());
}

TEST_F(ChooserTest, ChoosingADirectoryShowsItsFilesAndMakesItCurrent) {
  std::filesystem::create_directory(filesDir.File("Sub Dir"));
  filesDir.Write("Sub Dir/inner.mod", "");
  const QString top = QString::fromStdString(filesDir.Path());
  WithChooser([&] {
    auto* directories = Find<QTreeView>(Chooser(), "DirectoryListBox1");
    auto click = [directories](const QModelIndex& index) {
      QTest::mouseClick(directories->viewport(), Qt::LeftButton, {}, directories->visualRect(index).center());
    };
    // The list's rows come and go while directories are read: take the shown one afresh each time.
    auto shown = [directories] { return directories->currentIndex(); };
    EXPECT_EQ(QDir(top).dirName(), shown().data().toString());
    // Subdirectories are read in the background, so the test waits until both rows exist under the
    // shown one before clicking.
    ASSERT_TRUE(QTest::qWaitFor([&] { return directories->model()->rowCount(shown()) == 2; }, 5000));
    // The shown directory holds "dir.mod" and "Sub Dir", in that order.
    click(directories->model()->index(1, 0, shown()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Chooser().Directory() == top + "/Sub Dir"; }, 5000));
    // Choosing a directory also changes the process's current directory, through fs.
    EXPECT_EQ(filesDir.File("Sub Dir"), fs.CurrentDirectory());
    WaitForNames({"inner.mod"});

    EXPECT_EQ("Sub Dir", shown().data().toString());
    // Clicking the parent row of "Sub Dir" goes back up to the top directory.
    click(shown().parent());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Chooser().Directory() == top; }, 5000));
    EXPECT_EQ(filesDir.Path(), fs.CurrentDirectory());
    WaitForNames({"Alpha.MOD", "beta.xm", "gamma.mod"});
    Find<QPushButton>(Chooser(), "CancelBtn")->click();
  });
}

// The drive box shows the desktop's volumes with the one holding the shown directory chosen; choosing
// another shows it.
TEST_F(ChooserTest, TheDriveBoxShowsTheDesktopsVolumesAndGoesToTheChosenOne) {
  // The desktop reports the files directory first, yet the box lists "/" first and selects index
  // 1, the volume that holds the shown directory.
  desktop.volumes = {filesDir.Path(), "/"};
  WithChooser([&] {
    auto* volumes = Find<QComboBox>(Chooser(), "DriveComboBox1");
    QStringList items;
    for (int i = 0; i < volumes->count(); ++i) items << volumes->itemText(i);
    EXPECT_EQ((QStringList{"/", QString::fromStdString(filesDir.Path())}), items);
    EXPECT_EQ(1, volumes->currentIndex());
    // The signal is emitted directly, as a user's choice would emit it; setCurrentIndex would not
    // emit activated.
    emit volumes->activated(0);
    EXPECT_EQ("/", Chooser().Directory());
    EXPECT_EQ("/", fs.CurrentDirectory());
    EXPECT_EQ(0, volumes->currentIndex());
    EXPECT_EQ("/", Find<QTreeView>(Chooser(), "DirectoryListBox1")->currentIndex().data().toString());
    QTest::keyClick(&Chooser(), Qt::Key_Escape);
  });
}

// A first directory the chooser cannot enter (its path is not UTF-8, so it cannot be named again as shown) is
// said so, and the nearest parent is shown with its files: never no directory.
TEST_F(ChooserTest, AStartDirectoryThatCannotBeEnteredShowsItsParent) {
  // The name holds a byte that is not valid UTF-8, and this directory is made current before the
  // chooser opens.
  std::filesystem::create_directory(filesDir.File("caf\xE9"));
  fs.ChangeDirectory(filesDir.File("caf\xE9"));
  desktop.ExpectErrorBox("Invalid filename");
  const QString top = QString::fromStdString(filesDir.Path());
  WithChooser([&] {
    // The error box had to come before the chooser became active, as the script was already
    // finished by then.
    EXPECT_TRUE(desktop.ScriptDone());
    EXPECT_EQ(top, Chooser().Directory());
    EXPECT_EQ(filesDir.Path(), fs.CurrentDirectory());
    WaitForNames({"Alpha.MOD", "beta.xm", "gamma.mod"});
    // A later filter change reads the shown directory, not whatever is current.
    fs.ChangeDirectory("/");
    Find<QComboBox>(Chooser(), "FilterComboBox1")->setCurrentIndex(1);
    WaitForNames({"notes.txt"});
    Find<QPushButton>(Chooser(), "CancelBtn")->click();
  });
}

class ChooserOkTest : public ChooserTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChooserOkTest, AddsTheTwoSelectedFilesAndKeepsTheSelectionForTheNextShowing) {
  const bool indicator = GetParam();
  // The parameter switches the progress indicator in the program's state before the chooser is
  // opened.
  windows->Logic().State().ShowIndicator = indicator;
  TGaugeDlg& gauge = windows->GaugeDlg();
  // Expected entries are the file paths passed through LowerAZ, as the list stores them.
  const std::string lowered = LowerAZ(filesDir.Path());
  const std::vector<std::string> expected = {lowered + "/alpha.mod", lowered + "/gamma.mod"};

  // The second pass clicks nothing: the two rows selected on the first showing must still be
  // selected when the chooser opens again.
  for (const bool again : {false, true}) {
    SCOPED_TRACE(again ? "reopened" : "first showing");
    WithChooser([&] {
      // On a timeout the chooser is left open and WithChooser rejects it.
      if (!WaitForNames({"Alpha.MOD", "beta.xm", "gamma.mod"})) return;
      if (!again) {
        ClickRow(0);
        // Ctrl-click adds gamma.mod to Alpha.MOD, leaving beta.xm out.
        ClickRow(2, Qt::ControlModifier);
      }
      EXPECT_EQ(2, FileList()->selectionModel()->selectedIndexes().size());
      QTest::mouseClick(Find<QPushButton>(Chooser(), "OkBtn"), Qt::LeftButton);
    });
    // With the indicator the adding happens in the progress dialog's timer tick, after it became active.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Entries() == expected && !gauge.isVisible(); }, 5000));
    EXPECT_EQ(expected, Entries());
    // Only an indicator run moves the bar; without it the bar keeps its starting 0.
    EXPECT_EQ(indicator ? 100 : 0, Find<QProgressBar>(gauge, "Gauge")->value());
    EXPECT_FALSE(Chooser().isVisible());
    EXPECT_EQ(Cursor::Default, desktop.cursor);
    // Both passes end with the same two entries, none selected, so adding the same files a second
    // time leaves the list at two.
    EXPECT_EQ("Files: 0/2", Find<QLabel>(windows->ListPackage(), "Header1Section0")->text());
    // Adding leaves the process in the directory the chooser showed.
    EXPECT_EQ(filesDir.Path(), fs.CurrentDirectory());
  }
}

// Bool() runs each test once with false and once with true.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutIndicator, ChooserOkTest, ::testing::Bool());

TEST_F(ChooserTest, EnterInTheFileListAddsTheSelectedFiles) {
  WithChooser([&] {
    if (!WaitForNames({"Alpha.MOD", "beta.xm", "gamma.mod"})) return;
    ClickRow(1);
    // Return in the file list acts as OK and adds the selected beta.xm.
    QTest::keyClick(FileList(), Qt::Key_Return);
  });
  const std::vector<std::string> expected = {LowerAZ(filesDir.Path()) + "/beta.xm"};
  EXPECT_TRUE(QTest::qWaitFor([&] { return Entries() == expected; }, 5000));  // the indicator is on by default
}

// Files dragged from a file manager onto the list: the window hands over the local paths, the adding
// takes the ordinary files among them as the chooser does.
class ChooserDropTest : public ChooserTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Sends a drag over the package list and, when it is taken, the drop; whether the list took it.
  bool Drop(QMimeData& data) {
    // Drag events go to the list's viewport, where a view takes drops.
    QWidget* viewport = Find<QListView>(windows->ListPackage(), "ListBox1")->viewport();
    const QPoint at = viewport->rect().center();
    // All three actions are offered; the list must pick copy, as both checks below require.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    // A drag the list refuses at entry never gets a drop, so false here means the data type was
    // refused.
    if (!enter.isAccepted()) return false;
    EXPECT_EQ(Qt::CopyAction, enter.dropAction());
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(Qt::CopyAction, drop.dropAction());
    return drop.isAccepted();
  }
};

TEST_P(ChooserDropTest, AddsTheDroppedFilesAndSaysHowManyItemsWerePassedOver) {
  windows->Logic().State().ShowIndicator = GetParam();
  desktop.ExpectMessage(MessageKind::Error,
                        "2 dropped items were passed over: only local files are added to the list, not directories, "
                        "hidden files or remote items.");
  QMimeData data;
  // Of the four items, dir.mod is a directory and the https URL is remote, which makes the two
  // passed over; README counts as an ordinary file though no filter of the chooser names it.
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(filesDir.File("Alpha.MOD"))),
                QUrl::fromLocalFile(QString::fromStdString(filesDir.File("dir.mod"))),
                QUrl("https://example.org/song.mod"),
                QUrl::fromLocalFile(QString::fromStdString(filesDir.File("README")))});
  ASSERT_TRUE(Drop(data));
  const std::string lowered = LowerAZ(filesDir.Path());
  const std::vector<std::string> expected = {lowered + "/alpha.mod", lowered + "/readme"};
  // Waiting for the script makes sure the message has come, which with the indicator happens only
  // after the gauge's tick.
  EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.ScriptDone(); }, 5000));
  EXPECT_EQ(expected, Entries());
  EXPECT_FALSE(windows->GaugeDlg().isVisible());
  EXPECT_EQ(Cursor::Default, desktop.cursor);
  EXPECT_EQ("Files: 0/2", Find<QLabel>(windows->ListPackage(), "Header1Section0")->text());

  QMimeData text;
  // Plain text holding a path is refused at drag entry, before any drop.
  text.setText("/etc/passwd");
  EXPECT_FALSE(Drop(text));  // only URLs are taken
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutIndicator, ChooserDropTest, ::testing::Bool());

}  // namespace
}  // namespace gandrola
