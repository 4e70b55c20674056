/*
 * Tests, through Qt's accessible interfaces, what assistive technology learns of the main window
 * and dialogs: roles, spoken names, descriptions and entry counts. It also tests that the format
 * radio buttons follow the program's logic when pressed, that Tab covers the enabled controls,
 * that Enter and Escape act, and that fixed-size windows lack a maximise button. The fixture
 * writes archiver files and a files directory before StartProgram. FindInterface walks the
 * accessible tree by objectName, and CheckControls compares each Row against it. WhileModal queues
 * checks to run inside a modal dialog's own event loop.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QMenuBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/program_version.h"
#include "app/qt/t_about_box.h"
#include "app/qt/t_list_package.h"
#include "app/qt/program_windows.h"
#include "chooser/qt/t_chose_file.h"
#include "chooser/qt/t_gauge_dlg.h"
#include "platform/qt/qt_desktop.h"
#include "settings/qt/t_options_dlg.h"
#include "support/windows_test.h"

namespace gandrola {
namespace {

// What assistive technology learns of a control, by its objectName, through Qt's accessible interfaces.
struct Row {
  // Matched against objectName, searched only under the window passed to CheckControls, so names
  // reused across windows (Edit2, CancelBtn) do not clash.
  const char* name;
  QAccessible::Role role;
  QString spokenName;
  // Defaults to empty, so a row without a hint also requires the control's Description to be
  // empty.
  QString description = "";
  int items = -1;  // a list's or tree's entries (rows of one column), a container's children; -1: not asked
};

// The interface below root whose object is named name (menu items are their actions).
QAccessibleInterface* FindInterface(QAccessibleInterface* root, const QString& name) {
  // Ends the recursion when child(i) yields no interface.
  if (root == nullptr) return nullptr;
  // Interfaces with no object are not matched, but their children are still searched; the search
  // is depth-first, so the first match in child order wins.
  if (root->object() != nullptr && root->object()->objectName() == name) return root;
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* found = FindInterface(root->child(i), name)) return found;
  }
  return nullptr;
}

// ASSERT_NE returns from this function, so a missing root or control stops the checks of every
// later row too.
void CheckControls(QWidget& window, const std::vector<Row>& rows) {
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
  ASSERT_NE(nullptr, root);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QAccessibleInterface* control = FindInterface(root, row.name);
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(row.role, control->role());
    EXPECT_EQ(row.spokenName, control->text(QAccessible::Name));
    EXPECT_EQ(row.description, control->text(QAccessible::Description));
    if (row.items < 0) continue;
    // Lists and trees report entries through their table interface, which must have one column;
    // other controls count children, e.g. the File menu's 9 are six items and three separators.
    if (QAccessibleTableInterface* table = control->tableInterface()) {
      EXPECT_EQ(1, table->columnCount());
      EXPECT_EQ(row.items, table->rowCount());
    } else {
      EXPECT_EQ(row.items, control->childCount());
    }
  }
}

class AccessibilityTest : public testing::WindowsTest {
 protected:
  void SetUp() override {
    // With these three empty files in startDir, the Info test below expects all three formats
    // reported as enabled.
    for (const char* archiver : {"arj.exe", "rar.exe", "pkzip.exe"}) startDir.Write(archiver, "");
    for (const char* name : {"a.mod", "b.mod", "c.txt"}) filesDir.Write(name, "");
    std::filesystem::create_directory(filesDir.File("Sub"));
    // Started only after both directories are filled, so the program sees them from the start.
    StartProgram();
  }
  // Runs inUser while the modal dialog that open opens is up; inUser must close it.
  void WhileModal(QDialog& dialog, const std::function<void()>& open, const std::function<void()>& inUser) {
    // Set only by the queued callback; if it is still false after open returns, the dialog's event
    // loop never ran the checks.
    bool ran = false;
    // The zero-delay timer fires once exec() starts its event loop, so it is queued before open
    // blocks. Having the dialog as context drops the callback if the dialog is gone.
    QTimer::singleShot(0, &dialog, [&] {
      ran = true;
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
      inUser();
    });
    // Blocks until inUser closes the dialog; a callback that leaves it open hangs the test.
    open();
    EXPECT_TRUE(ran);
  }

  // Holds a.mod, b.mod, c.txt and the directory Sub, which the chooser tests count.
  testing::TempDir filesDir;
};

TEST_F(AccessibilityTest, MainWindowControlsHaveTheirRolesNamesAndHints) {
  // Three entries, none selected, which the list's 3 rows and the "Files: 0/3" status section
  // below reflect.
  windows->Logic().List().Add(std::vector<std::string>{"/a", "/b", "/c"});
  windows->Logic().UpdateStatus();
  CheckControls(Main(),
                {
                    {"ListPackage", QAccessible::Window, "Gandrola", "", 3},  // menu bar, tool bar, the rest
                    {"File1", QAccessible::PopupMenu, "File", "", 9},         // six items, three separators
                    {"Newpackage1", QAccessible::MenuItem, "New package"},
                    {"SelectQuickList1", QAccessible::MenuItem, "SeleCt QuickList..."},
                    {"Edit1", QAccessible::PopupMenu, "Edit", "", 8},
                    {"Undo1", QAccessible::MenuItem, "Undo (undelete)"},
                    {"Options1", QAccessible::MenuItem, "Options"},
                    {"Type1", QAccessible::PopupMenu, "Type", "", 3},
                    {"asRar1", QAccessible::MenuItem, "Rar"},
                    {"Help1", QAccessible::PopupMenu, "?", "", 1},
                    {"About1", QAccessible::MenuItem, "About..."},
                    // Eight buttons, three separators, and Qt's button for commands that do not fit, hidden.
                    {"Panel2", QAccessible::ToolBar, "Commands", "", 12},
                    {"SpdNew", QAccessible::Button, "New List", "New List"},
                    {"SpdOpen", QAccessible::Button, "Open PackList...", "Open PackList..."},
                    {"SpdClose", QAccessible::Button, "Save PackList...", "Save PackList..."},
                    {"SpdCut1", QAccessible::Button, "Cut To Clipboard", "Cut To Clipboard"},
                    {"SpdCopy1", QAccessible::Button, "Copy To Clipboard", "Copy To Clipboard"},
                    {"SpdPaste1", QAccessible::Button, "Paste from Clipboard", "Paste from Clipboard"},
                    {"EditApp1", QAccessible::Button, "Edit", "Edit file with its own application (if possible)"},
                    {"SpdClose1", QAccessible::Button, "Close Gandrola...", "Close Gandrola..."},
                    {"ListBox1", QAccessible::List, "Package list", "", 3},
                    {"QuickList", QAccessible::Button, "QuickList", "Load QuickList"},
                    {"AddBtn", QAccessible::Button, "Add", "Add Item to List..."},
                    {"DeleteBtn", QAccessible::Button, "Delete", "Delete selected item from list..."},
                    {"GroupBox1", QAccessible::Grouping, "Format:", "", 4},
                    {"ArjBtn", QAccessible::RadioButton, "Arj"},
                    {"RarBtn", QAccessible::RadioButton, "Rar"},
                    {"ZipBtn", QAccessible::RadioButton, "Zip"},
                    {"InfoBtn", QAccessible::Button, "Info...", "Information about (un)available packers..."},
                    {"Label1", QAccessible::StaticText, "Pack Name:"},
                    {"Edit2", QAccessible::EditableText, "Pack Name:"},
                    {"OKBtn", QAccessible::Button, "Pack Up", "Pack files in list into Packname"},
                    {"Header1", QAccessible::StatusBar, "Status", "", 4},
                    {"Header1Section0", QAccessible::StaticText, "Files: 0/3", "Selected and listed files"},
                    {"Header1Section1", QAccessible::StaticText, "ARJ Method ", "Archive format"},
                    {"Header1Section2", QAccessible::StaticText, " Pack name NOT valid ", "Pack name"},
                    {"Header1Section3", QAccessible::StaticText, " No Quicklist selected ", "QuickList"},
                });
  // Queried directly rather than by name.
  QAccessibleInterface* menuBar = QAccessible::queryAccessibleInterface(Main().menuBar());
  EXPECT_EQ(QAccessible::MenuBar, menuBar->role());
  EXPECT_EQ(5, menuBar->childCount());
}

TEST_F(AccessibilityTest, DialogControlsHaveTheirRolesNamesAndHints) {
  // The chooser is expected to open showing filesDir.
  fs.ChangeDirectory(filesDir.Path());
  TChoseFile& chooser = windows->ChoseFile();
  // The directory list shows the path down to the shown directory, and the one directory in it.
  const auto pathDirectories = static_cast<int>(std::count(filesDir.Path().begin(), filesDir.Path().end(), '/')) + 1;
  WhileModal(
      chooser, [&] { chooser.exec(); },
      [&] {
        QAccessibleInterface* directories =
            FindInterface(QAccessible::queryAccessibleInterface(&chooser), "DirectoryListBox1");
        QAccessibleInterface* files = FindInterface(QAccessible::queryAccessibleInterface(&chooser), "FileListBox1");
        // Polls, processing events, for up to 5000 ms until both lists hold their rows: the path
        // plus Sub, and only the two .mod files, since the filter leaves out c.txt.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
              return directories->tableInterface()->rowCount() == pathDirectories + 1 &&
                     files->tableInterface()->rowCount() == 2;
            },
            5000));
        CheckControls(chooser, {
                                   {"ChoseFile", QAccessible::Dialog, "Choose file(s) for List", "", 1},
                                   {"FileListBox1", QAccessible::List, "Files", "", 2},
                                   {"DirectoryListBox1", QAccessible::Tree, "Directories", "", pathDirectories + 1},
                                   // A combo box is read by its choice on Linux.
                                   {"FilterComboBox1", QAccessible::ComboBox, "Module Files (*.mod;etc.)"},
                                   {"DriveComboBox1", QAccessible::ComboBox, "/"},
                                   {"OkBtn", QAccessible::Button, "OK", "Add chosen file to list..."},
                                   {"CancelBtn", QAccessible::Button, "Cancel", "Go back to List..."},
                               });
        // Closes the dialog so exec() returns and WhileModal can finish.
        chooser.reject();
      });
  const QString version = "Version " + ToQString(std::string(ProgramVersion())) + " beta";
  // The About box and the gauge are checked without being shown.
  CheckControls(windows->AboutBox(), {
                                         {"AboutBox", QAccessible::Dialog, "What About Gandrola ??", "", 4},
                                         {"ProgramIcon", QAccessible::Graphic, "Gandrola icon"},
                                         {"ProductName", QAccessible::StaticText, "Gandrola"},
                                         {"Version", QAccessible::StaticText, version},
                                         {"OKButton", QAccessible::Button, "OK"},
                                     });
  TOptionsDlg& options = windows->OptionsDlg();
  WhileModal(
      options, [&] { options.exec(); },
      [&] {
        CheckControls(options,
                      {
                          {"OptionsDlg", QAccessible::Dialog, "Gandrola Options"},
                          {"CheckBox1", QAccessible::CheckBox, "Edit Parameter Line before Pack"},
                          {"CheckBox3", QAccessible::CheckBox, "Show Progress indicator while adding files"},
                          {"CheckBox2", QAccessible::CheckBox, "Comment File (-z Switch)"},
                          {"Edit2", QAccessible::EditableText, "Comment File (-z Switch)"},
                          {"SpeedButton1", QAccessible::Button, "Select Comment File...", "Select Comment File..."},
                          {"Edit1", QAccessible::EditableText, "Additional switches for ARJ:"},
                          {"GroupBox1", QAccessible::Grouping, "Compression Type for ARJ:", "", 4},
                          {"MaximumBtn", QAccessible::RadioButton, "Maximum"},
                          {"NormalBtn", QAccessible::RadioButton, "Normal"},
                          {"FastBtn", QAccessible::RadioButton, "Fast"},
                          {"StoreBtn", QAccessible::RadioButton, "Store"},
                          {"CancelBtn", QAccessible::Button, "Cancel"},
                          {"OKBtn", QAccessible::Button, "OK"},
                      });
        // Required so options.exec() returns.
        options.reject();
      });
  CheckControls(windows->GaugeDlg(), {
                                         {"GaugeDlg", QAccessible::Dialog, "Adding files...", "", 1},
                                         {"ActionText", QAccessible::StaticText, "Scanning for Selected Files: "},
                                         {"Gauge", QAccessible::ProgressBar, "Scanning for Selected Files"},
                                     });
}

// The three format buttons are one group that the program keeps: pressed through assistive technology,
// a button is checked as the logic decides, never toggled by Qt on its own.
TEST_F(AccessibilityTest, FormatButtonsAreRadioButtonsTheLogicChecks) {
  // Searches the main window afresh on each call, so states() reads current state after each
  // press.
  auto control = [this](const char* name) {
    return FindInterface(QAccessible::queryAccessibleInterface(&Main()), name);
  };
  auto states = [&] {
    std::vector<bool> shown;
    for (const char* name : {"ArjBtn", "RarBtn", "ZipBtn"}) {
      const QAccessible::State state = control(name)->state();
      EXPECT_TRUE(state.checkable) << name;
      shown.push_back(state.checked);
    }
    return shown;
  };
  // ARJ is the format checked at start.
  EXPECT_EQ((std::vector<bool>{true, false, false}), states());
  QAccessibleActionInterface* arj = control("ArjBtn")->actionInterface();
  ASSERT_NE(nullptr, arj);
  EXPECT_EQ(QStringList{QAccessibleActionInterface::pressAction()}, arj->actionNames());
  arj->doAction(QAccessibleActionInterface::pressAction());  // the checked one stays checked
  EXPECT_EQ((std::vector<bool>{true, false, false}), states());
  // Pressing another button moves the check to it, and the status bar's format section follows.
  control("ZipBtn")->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ((std::vector<bool>{false, false, true}), states());
  EXPECT_EQ("ZIP Method ", control("Header1Section1")->text(QAccessible::Name));
  // A click on the checked one keeps it, without Qt unchecking it for a moment.
  QSignalSpy toggled(Find<QRadioButton>("ZipBtn"), &QRadioButton::toggled);
  QTest::mouseClick(Find<QRadioButton>("ZipBtn"), Qt::LeftButton);
  EXPECT_EQ((std::vector<bool>{false, false, true}), states());
  EXPECT_EQ(0, toggled.count());
}

// Tab from the list visits every enabled control once, in reading order, and comes back to the list.
TEST_F(AccessibilityTest, TheKeyboardReachesEveryEnabledControl) {
  // One selected entry and a pack name. The chain below includes DeleteBtn, OKBtn, SpdCut1 and
  // SpdCopy1, but not SpdPaste1.
  windows->Logic().List().Add(std::vector<std::string>{"/a"});
  windows->Logic().List().SetSelected(0, true);
  windows->Logic().Window().packName = "songs";
  windows->Logic().UpdateStatus();
  auto tabChain = [](QWidget* start) {
    start->setFocus();
    QStringList chain{start->objectName()};
    // At most 30 presses. If focus never comes back, the chain ends with "(no way back)", so the
    // failure shows the order visited.
    for (int i = 0; i < 30; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      if (QApplication::focusWidget() == start) return chain;
      chain << QApplication::focusWidget()->objectName();
    }
    return chain << "(no way back)";
  };
  EXPECT_EQ((QStringList{"ListBox1", "AddBtn", "DeleteBtn", "ArjBtn", "RarBtn", "ZipBtn", "InfoBtn", "Edit2", "OKBtn",
                         "SpdNew", "SpdOpen", "SpdClose", "SpdCut1", "SpdCopy1", "EditApp1", "SpdClose1"}),
            tabChain(Find<QWidget>("ListBox1")));

  TChoseFile& chooser = windows->ChoseFile();
  WhileModal(
      chooser, [&] { chooser.exec(); },
      [&] {
        EXPECT_EQ((QStringList{"DirectoryListBox1", "DriveComboBox1", "OkBtn", "CancelBtn", "FileListBox1",
                               "FilterComboBox1"}),
                  tabChain(testing::FindChild<QWidget>(chooser, "DirectoryListBox1")));
        // Escape must close the chooser, and the check after WhileModal confirms it is hidden.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      });
  EXPECT_FALSE(chooser.isVisible());
}

TEST_F(AccessibilityTest, EnterPressesTheFocusedButtonOfTheMainWindow) {
  // Scripts the one message Info is expected to show; ScriptDone then confirms it appeared.
  desktop.ExpectMessage(MessageKind::Information,
                        "ARJ-packing enabled.\r\rRAR-packing enabled.\r\rZIP-packing enabled.");
  Find<QWidget>("InfoBtn")->setFocus();
  // Return goes to the focused InfoBtn rather than to a default button.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(desktop.ScriptDone());
}

TEST_F(AccessibilityTest, EnterAndEscapeCloseTheAboutBox) {
  TAboutBox& about = windows->AboutBox();
  // Each key is paired with the result exec() must return: Return accepts and Escape rejects.
  for (const auto& press :
       {std::pair{Qt::Key_Return, QDialog::Accepted}, {Qt::Key_Escape, QDialog::Rejected}}) {
    // Starts at -1, which is neither dialog result, so it cannot pass unless exec() assigned it.
    int shown = -1;
    WhileModal(
        about, [&] { shown = about.exec(); }, [&] { QTest::keyClick(QApplication::focusWidget(), press.first); });
    EXPECT_EQ(press.second, shown);
  }
}

// Fixed-size windows offer no maximise, and dialogs no minimise.
TEST_F(AccessibilityTest, FixedWindowsOfferNoMaximiseAndDialogsNoMinimise) {
  struct Window {
    QWidget* window;
    bool dialog;
  };
  for (const Window& row : {Window{&Main(), false}, Window{&windows->ChoseFile(), true},
                            Window{&windows->AboutBox(), true}, Window{&windows->GaugeDlg(), true}}) {
    SCOPED_TRACE(row.window->objectName().toStdString());
    // Activating the layout settles size constraints before they are compared.
    row.window->layout()->activate();
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(row.window->minimumSize(), row.window->maximumSize());
    const Qt::WindowFlags flags = row.window->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Only the main window keeps its minimise button.
    EXPECT_EQ(!row.dialog, flags.testFlag(Qt::WindowMinimizeButtonHint));
  }
}

}  // namespace
}  // namespace gandrola
