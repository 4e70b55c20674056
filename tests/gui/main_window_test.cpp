#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>
#include <string_view>

#include "app/main_window_controls.h"
#include "app/qt/command_icons.h"
#include "app/qt/program_icon.h"
#include "app/qt/t_list_package.h"
#include "app/qt/program_windows.h"
#include "listfiles/list_file.h"
#include "platform/files.h"
#include "state/settings_keys.h"
#include "support/fake_desktop.h"
#include "support/fake_windows.h"
#include "support/temp_dir.h"
#include "support/windows_test.h"

namespace gandrola {
namespace {

using testing::CurrentDirectoryScope;
using testing::FakeDesktop;
using testing::TempDir;

class MainWindowTest : public testing::WindowsTest {
 protected:
  void SetUp() override {
    for (const char* archiver : {"arj.exe", "RAR.EXE", "pkzip.exe"}) startDir.Write(archiver, "");
    StartProgram();
  }
  QString Header(int section) { return Find<QLabel>(qPrintable(QString("Header1Section%1").arg(section)))->text(); }
  QListView* List() { return Find<QListView>("ListBox1"); }
};

TEST_F(MainWindowTest, ControlsCarryTheirCaptionsHintsAndShortcuts) {
  auto text = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); };
  // The window shows each button as the control table says.
  for (const ControlInfo& info : kControls) {
    if (info.kind != ControlKind::ToolButton && info.kind != ControlKind::Button &&
        info.kind != ControlKind::RadioButton) {
      continue;
    }
    SCOPED_TRACE(std::string(info.name));
    auto* button = Find<QAbstractButton>(std::string(info.name).c_str());
    if (!info.caption.empty()) {
      EXPECT_EQ(text(info.caption), button->text());
    }
    EXPECT_EQ(text(info.hint), button->toolTip());
    // Screen readers find every control by its caption, or its hint where it has no caption.
    EXPECT_EQ(info.caption.empty() ? text(info.hint) : text(info.caption).remove('&'), button->accessibleName());
  }
  EXPECT_TRUE(Find<QPushButton>("OKBtn")->isDefault());
  EXPECT_EQ("Pack Name:", Find<QLabel>("Label1")->text());
  EXPECT_EQ("Pack Name:", Find<QLineEdit>("Edit2")->accessibleName());
  EXPECT_EQ(static_cast<int>(kPackNameLength), Find<QLineEdit>("Edit2")->maxLength());
  EXPECT_EQ("Gandrola", Main().windowTitle());

  // Each menu as its items in order, "-" for a separator.
  auto itemsOf = [](const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions()) {
      items << (action->isSeparator() ? QString("-")
                                      : action->objectName() + " " + action->text() + " " +
                                            action->shortcut().toString(QKeySequence::PortableText));
    }
    return items;
  };
  // Each menu holds the table's items below it, in order, a separator where the table asks.
  std::map<QString, QStringList> menus;
  QStringList menuBarTexts;
  QString menu;
  for (const ControlInfo& info : kControls) {
    switch (info.kind) {
      case ControlKind::Menu: menu = text(info.name); [[fallthrough]];
      case ControlKind::MenuBarItem: menuBarTexts << text(info.caption); break;
      case ControlKind::MenuItem:
        menus[menu] << text(info.name) + " " + text(info.caption) + " " + text(info.shortcut);
        if (info.separatorAfter) menus[menu] << "-";
        break;
      default: break;
    }
  }
  for (const auto& [name, items] : menus) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(items, itemsOf(Find<QMenu>(qPrintable(name))));
  }
  QStringList bar;
  for (const QAction* action : Main().menuBar()->actions()) bar << action->text();
  EXPECT_EQ(menuBarTexts, bar);
}

// The counts show whole up to the fullest list: its first section is as wide as their text needs.
TEST_F(MainWindowTest, TheHeaderShowsTheCountsOfAFullListWhole) {
  auto* files = Find<QLabel>("Header1Section0");
  for (const char* text : {"Files: 1000000/1000000", "Files: 2000000/2000000", "Files: 1999999/2000000"}) {
    SCOPED_TRACE(text);
    files->setText(text);
    EXPECT_GE(files->width(), files->minimumSizeHint().width());
  }
}

TEST_F(MainWindowTest, FormatAndPackNameReachTheHeader) {
  EXPECT_EQ("Files: 0/0", Header(0));
  EXPECT_EQ("ARJ Method ", Header(1));
  EXPECT_EQ(" No Quicklist selected ", Header(3));

  QTest::mouseClick(Find<QRadioButton>("RarBtn"), Qt::LeftButton);
  EXPECT_EQ("RAR Method ", Header(1));
  EXPECT_TRUE(Find<QRadioButton>("RarBtn")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("ArjBtn")->isChecked());
  QTest::mouseClick(Find<QRadioButton>("RarBtn"), Qt::LeftButton);  // a click on the checked one keeps it
  EXPECT_TRUE(Find<QRadioButton>("RarBtn")->isChecked());

  Find<QAction>("asZip1")->trigger();
  EXPECT_EQ("ZIP Method ", Header(1));
  EXPECT_TRUE(Find<QRadioButton>("ZipBtn")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("RarBtn")->isChecked());

  auto* packName = Find<QLineEdit>("Edit2");
  packName->setFocus();
  QTest::keyClicks(packName, "songs");
  EXPECT_EQ(" Pack name NOT valid ", Header(2));  // typing alone changes nothing
  QTest::keyClick(packName, Qt::Key_Return);
  EXPECT_EQ(" Pack name valid     ", Header(2));
  EXPECT_TRUE(List()->hasFocus());
  EXPECT_FALSE(Find<QPushButton>("OKBtn")->isEnabled());  // the list is empty
}

TEST_F(MainWindowTest, DeleteAndUndoThroughTheMenu) {
  windows->Logic().List().Add(std::vector<std::string>{"/a", "/b", "/c"});
  QItemSelectionModel* selection = List()->selectionModel();
  selection->select(List()->model()->index(0, 0), QItemSelectionModel::Select);
  selection->select(List()->model()->index(2, 0), QItemSelectionModel::Select);
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    List()->visualRect(List()->model()->index(1, 0)).center());
  EXPECT_EQ("Files: 3/3", Header(0));
  EXPECT_TRUE(Find<QAction>("Cut1")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("DeleteBtn")->isEnabled());

  // Keep one selected entry back, so that undo must leave its selection alone.
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    List()->visualRect(List()->model()->index(2, 0)).center());
  Find<QAction>("MenuDel1")->trigger();
  EXPECT_EQ(1, List()->model()->rowCount());
  EXPECT_EQ("Files: 0/1", Header(0));
  EXPECT_TRUE(Find<QAction>("Undo1")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("DeleteBtn")->isEnabled());

  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, List()->visualRect(List()->model()->index(0, 0)).center());
  EXPECT_EQ("Files: 1/1", Header(0));
  Find<QAction>("Undo1")->trigger();
  EXPECT_EQ(3, List()->model()->rowCount());
  EXPECT_EQ("Files: 1/3", Header(0));
  EXPECT_EQ(QModelIndexList{List()->model()->index(2, 0)}, selection->selectedRows());
  EXPECT_EQ("/c", List()->model()->index(2, 0).data().toString());
  EXPECT_FALSE(Find<QAction>("Undo1")->isEnabled());
}

// The name of the modal dialog that a click opens (and closes again), or empty.
QString DialogOpenedBy(const std::function<void()>& click) {
  QString opened;
  QTimer::singleShot(0, [&opened] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (modal == nullptr) return;
    opened = modal->objectName();
    modal->reject();
  });
  click();
  QApplication::processEvents();
  return opened;
}

TEST_F(MainWindowTest, OnlyAPrimaryClickIntoTheEmptyListOpensTheChooser) {
  EXPECT_EQ("", DialogOpenedBy([&] { QTest::mouseClick(List()->viewport(), Qt::RightButton); }));
  EXPECT_EQ("", DialogOpenedBy([&] { QTest::mouseClick(List()->viewport(), Qt::MiddleButton); }));
  EXPECT_EQ("ChoseFile", DialogOpenedBy([&] { QTest::mouseClick(List()->viewport(), Qt::LeftButton); }));
}

TEST_F(MainWindowTest, TheAboutBoxIsCentredOnTheScreenNotOverTheWindow) {
  Main().move(0, 0);
  QPoint centre;
  QTimer::singleShot(0, [&centre] {
    auto* about = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (about == nullptr) return;
    centre = about->geometry().center();
    about->accept();
  });
  Find<QAction>("About1")->trigger();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_LE((centre - screen.center()).manhattanLength(), 8);  // a pixel or two of rounding each way
}

// The windows show the picture that is installed in the icon theme, built into the program.
TEST(ProgramIcon, IsTheBuiltInPictureAtEverySize) {
  const QIcon icon = ProgramIcon();
  for (const int size : {16, 48, 256}) {
    SCOPED_TRACE(size);
    const QImage image = icon.pixmap(size).toImage();
    EXPECT_EQ(QSize(size, size), image.size() / image.devicePixelRatio());
    EXPECT_EQ(255, image.pixelColor(image.width() / 2, image.height() * 3 / 4).alpha());  // the parcel
    EXPECT_EQ(0, image.pixelColor(0, 0).alpha());                                         // around it
  }
}

// Without an icon theme, the drawn icons take the palette's colours: their strokes stand out from the
// tool bar in a light and in a dark colour scheme.
TEST(ToolButtonIcons, DrawnOnesStandOutInALightAndADarkScheme) {
  const QString themeName = QIcon::themeName();
  QIcon::setThemeName("");
  for (const QColor button : {QColor(0xEF, 0xEF, 0xEF), QColor(0x31, 0x36, 0x3B)}) {
    const QPalette palette(button);  // the text colour follows from the button colour
    for (const Control control : {Control::SpdCut1, Control::SpdCopy1, Control::SpdPaste1, Control::SpdClose1}) {
      SCOPED_TRACE(std::string(InfoOf(control).name) + " on " + button.name().toStdString());
      const QImage image = ToolButtonIcon(InfoOf(control), *QApplication::style(), palette).pixmap(24).toImage();
      int contrast = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const QColor pixel = image.pixelColor(x, y);
          if (pixel.alpha() == 255) contrast = std::max(contrast, std::abs(pixel.lightness() - button.lightness()));
        }
      }
      EXPECT_GT(contrast, 150);
    }
  }
  QIcon::setThemeName(themeName);
}

// Building the window starts nothing: the start-up is called by whoever starts the program. A desktop
// that withholds activation still gets a settled window: its first showing runs the activation steps,
// before any event of the window system comes.
TEST(MainWindowShowing, TheFirstShowingSettlesTheWindowWithoutActivation) {
  TempDir dir;
  CurrentDirectoryScope inDir(dir.Path());
  PosixFileSystem fs;
  FakeDesktop desktop;
  testing::FakeWindows host;
  ListPackageLogic logic(fs, desktop, host);
  TListPackage window(logic, desktop);
  EXPECT_FALSE(fs.Exists(dir.File(std::string(kSettingsFileName))));  // no settings read, so none repaired
  EXPECT_EQ(Cursor::Default, desktop.cursor);
  window.FormCreate();
  EXPECT_TRUE(fs.Exists(dir.File(std::string(kSettingsFileName))));
  EXPECT_EQ(Cursor::Hourglass, desktop.cursor);
  window.show();
  EXPECT_EQ("Files: 0/0", window.findChild<QLabel*>("Header1Section0")->text());
  EXPECT_EQ(" No Quicklist selected ", window.findChild<QLabel*>("Header1Section3")->text());
  EXPECT_EQ(Cursor::Default, desktop.cursor);
  EXPECT_EQ(std::vector<std::string>{"focus list"}, host.log);
}

}  // namespace
}  // namespace gandrola
