#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "settings/qt/t_options_dlg.h"
#include "support/windows_test.h"

namespace gandrola {
namespace {

class OptionsDialogTest : public testing::WindowsTest {
 protected:
  void SetUp() override {
    for (const char* archiver : {"arj.exe", "rar.exe"}) startDir.Write(archiver, "");
    StartProgram();
  }
  void TearDown() override { QApplication::setPalette(startPalette); }

  TOptionsDlg& Options() { return windows->OptionsDlg(); }
  template <typename T>
  T* InOptions(const char* name) {
    return testing::FindChild<T>(Options(), name);
  }
  // Opens the dialog as "&Options" does; inDialog plays the user while it is up, and must close it.
  void WithOptions(const std::function<void()>& inDialog) {
    bool ran = false;
    QTimer::singleShot(0, &Options(), [&] {
      ran = true;
      // A transient window counts as active with its parent: wait for the dialog itself.
      EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &Options(); }, 2000));
      inDialog();
      if (!Options().isVisible()) return;
      ADD_FAILURE() << "the dialog is still open";
      Options().done(QDialog::Rejected);
    });
    Find<QAction>("Options1")->trigger();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Options().isVisible());
  }
  std::string Settings() { return startDir.Read("Gandrola.ini"); }

  const QPalette startPalette = QApplication::palette();
};

TEST_F(OptionsDialogTest, ControlsCarryTheirCaptionsNamesAndPlaces) {
  WithOptions([&] {
    EXPECT_EQ("Gandrola Options", Options().windowTitle());
    struct Row {
      const char* name;
      QString text;
    };
    const Row buttons[] = {
        {"CheckBox1", "Edit Parameter Line before Pack"},
        {"CheckBox3", "Show Progress indicator while adding files"},
        {"CheckBox2", "Comment File (-z Switch)"},
        {"MaximumBtn", "Maximum"},
        {"NormalBtn", "Normal"},
        {"FastBtn", "Fast"},
        {"StoreBtn", "Store"},
        {"CancelBtn", "Cancel"},
        {"OKBtn", "OK"},
    };
    const QRect client = Options().rect();
    EXPECT_GE(client.width(), 345);
    EXPECT_GE(client.height(), 241);
    for (const Row& row : buttons) {
      SCOPED_TRACE(row.name);
      auto* button = InOptions<QAbstractButton>(row.name);
      EXPECT_EQ(row.text, button->text());
      // Larger where the fonts need it: every caption fits its control, and every control the dialog.
      EXPECT_GE(button->width(), button->sizeHint().width());
      EXPECT_TRUE(client.contains(button->mapTo(&Options(), button->rect().bottomRight())));
    }
    EXPECT_EQ("Additional switches for ", InOptions<QLabel>("Label1")->text());
    EXPECT_EQ("ARJ:", InOptions<QLabel>("Label2")->text());
    EXPECT_EQ("Compression Type for ARJ:", InOptions<QGroupBox>("GroupBox1")->title());
    // The fields are named by their labels, the picture button by its hint.
    EXPECT_EQ("Additional switches for ARJ:", InOptions<QLineEdit>("Edit1")->accessibleName());
    EXPECT_EQ("Comment File (-z Switch)", InOptions<QLineEdit>("Edit2")->accessibleName());
    EXPECT_EQ("Select Comment File...", InOptions<QToolButton>("SpeedButton1")->toolTip());
    EXPECT_EQ("Select Comment File...", InOptions<QToolButton>("SpeedButton1")->accessibleName());
    EXPECT_TRUE(InOptions<QPushButton>("OKBtn")->isDefault());
    EXPECT_NE(nullptr, InOptions<QFrame>("Bevel1"));
    // Centred on the screen, not over the main window.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((Options().geometry().center() - screen.center()).manhattanLength(), 8);

    // One group: checking one unchecks the others.
    QTest::mouseClick(InOptions<QRadioButton>("FastBtn"), Qt::LeftButton);
    QStringList checked;
    for (const char* name : {"MaximumBtn", "NormalBtn", "FastBtn", "StoreBtn"}) {
      if (InOptions<QRadioButton>(name)->isChecked()) checked << name;
    }
    EXPECT_EQ(QStringList{"FastBtn"}, checked);
    InOptions<QPushButton>("CancelBtn")->click();
  });
}

// The comment option enables Edit2 and the browse button and gives Edit2 the scheme's field colour;
// unticked, Edit2 is grey with its text readable on it, on a light scheme and on a dark one alike.
TEST_F(OptionsDialogTest, TickingTheCommentOptionEnablesAndColoursItsControls) {
  struct Row {
    const char* name;
    QColor base;
    QColor text;
    bool changedWhileShown;
    QColor grey;  // Edit2 disabled; its text then takes the field colour
  };
  const Row rows[] = {
      {"black on white", Qt::white, Qt::black, false, QColor(128, 128, 128)},
      {"a dark scheme", QColor(35, 35, 35), QColor(230, 230, 230), false, QColor(133, 133, 133)},
      {"a dark scheme chosen while the dialog is up", QColor(35, 35, 35), QColor(230, 230, 230), true,
       QColor(133, 133, 133)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QPalette scheme;
    scheme.setColor(QPalette::Base, row.base);
    scheme.setColor(QPalette::Text, row.text);
    if (!row.changedWhileShown) QApplication::setPalette(scheme);
    WithOptions([&] {
      if (row.changedWhileShown) {
        QApplication::setPalette(scheme);
        QCoreApplication::processEvents();  // the windows take a new palette from the event loop
      }
      auto* edit2 = InOptions<QLineEdit>("Edit2");
      auto* browse = InOptions<QToolButton>("SpeedButton1");
      auto* checkBox2 = InOptions<QCheckBox>("CheckBox2");
      const auto shows = [edit2](QPalette::ColorRole role) {
        return edit2->palette().color(edit2->isEnabled() ? QPalette::Active : QPalette::Disabled, role);
      };
      EXPECT_FALSE(checkBox2->isChecked());
      EXPECT_FALSE(edit2->isEnabled());
      EXPECT_FALSE(browse->isEnabled());
      EXPECT_EQ(row.grey, shows(QPalette::Base));
      EXPECT_EQ(row.base, shows(QPalette::Text));

      QTest::mouseClick(checkBox2, Qt::LeftButton);
      EXPECT_TRUE(edit2->isEnabled());
      EXPECT_TRUE(browse->isEnabled());
      EXPECT_EQ(row.base, shows(QPalette::Base));
      EXPECT_EQ(row.text, shows(QPalette::Text));

      QTest::mouseClick(checkBox2, Qt::LeftButton);
      EXPECT_FALSE(edit2->isEnabled());
      EXPECT_FALSE(browse->isEnabled());
      EXPECT_EQ(row.grey, shows(QPalette::Base));
      Options().reject();
    });
    QApplication::setPalette(startPalette);
  }
}

// With the comment option on, the dialog opens with the focus in Edit2; with it off, no control
// holds the focus until the user moves it.
TEST_F(OptionsDialogTest, TheFocusOpensInEdit2OrNowhere) {
  WithOptions([&] {
    EXPECT_EQ(&Options(), QApplication::focusWidget());
    QTest::mouseClick(InOptions<QCheckBox>("CheckBox2"), Qt::LeftButton);
    InOptions<QPushButton>("OKBtn")->click();
  });
  WithOptions([&] {
    EXPECT_EQ(InOptions<QLineEdit>("Edit2"), QApplication::focusWidget());
    Options().reject();
  });
}

// Esc and the close button are Cancel, Enter is OK; a refused settings write shows its error and
// closes the dialog all the same.
TEST_F(OptionsDialogTest, EscAndCloseCancelEnterIsOk) {
  struct Row {
    const char* name;
    std::function<void(TOptionsDlg&)> close;
    bool unwritable;
    std::string switches;  // Switches[ARJ] afterwards
  };
  const auto key = [](Qt::Key pressed) {
    return [pressed](TOptionsDlg& dialog) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus != nullptr ? focus : &dialog, pressed);
    };
  };
  const Row rows[] = {
      {"Esc", key(Qt::Key_Escape), false, ""},
      {"the close button", [](TOptionsDlg& dialog) { dialog.close(); }, false, ""},
      {"Enter in a field", key(Qt::Key_Return), false, "-x"},
      // The fields are set before the writes, and keep what they were set to.
      {"OK refused by the settings file", [](TOptionsDlg& dialog) { dialog.findChild<QPushButton*>("OKBtn")->click(); },
       true, "-x"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string before = Settings();
    if (row.unwritable) {
      std::filesystem::remove(startDir.File("Gandrola.ini"));
      std::filesystem::create_directory(startDir.File("Gandrola.ini"));
      desktop.ExpectErrorBox("Unable to write to " + startDir.File("Gandrola.ini"));
    }
    WithOptions([&] {
      auto* edit1 = InOptions<QLineEdit>("Edit1");
      edit1->setFocus();
      QTest::keyClicks(edit1, "-x");
      row.close(Options());
    });
    EXPECT_TRUE(desktop.ScriptDone());
    EXPECT_EQ(row.switches, windows->Logic().State().Switches[0]);
    if (row.unwritable) {
      std::filesystem::remove(startDir.File("Gandrola.ini"));
      startDir.Write("Gandrola.ini", before);
    } else if (row.switches.empty()) {
      EXPECT_EQ(before, Settings());
    } else {
      EXPECT_NE(std::string::npos,
                Settings().find("[Arj]\r\nCompression=Normal\r\nBasic=a -e -y -v1440\r\nSwitches=-x\r\n"));
    }
    // What Cancel leaves in the controls, the next showing loads from the program's state again.
    WithOptions([&] {
      EXPECT_EQ(QString::fromStdString(windows->Logic().State().Switches[0]), InOptions<QLineEdit>("Edit1")->text());
      InOptions<QLineEdit>("Edit1")->selectAll();
      QTest::keyClick(InOptions<QLineEdit>("Edit1"), Qt::Key_Backspace);
      InOptions<QPushButton>("OKBtn")->click();
    });
  }
}

// The switches and the level set in the dialog reach the next parameter line of the current format.
TEST_F(OptionsDialogTest, SwitchesAndLevelReachTheNextParameterLine) {
  QTest::mouseClick(Find<QRadioButton>("RarBtn"), Qt::LeftButton);
  WithOptions([&] {
    EXPECT_EQ("RAR:", InOptions<QLabel>("Label2")->text());
    auto* edit1 = InOptions<QLineEdit>("Edit1");
    edit1->setFocus();
    // Pasted on two lines, the switches are refused, and the field keeps what it held.
    const QString before = edit1->text();
    desktop.ExpectMessage(MessageKind::Error, "Not taken as switches, the text holds a line break:\n-ol\r\n-s\n");
    QGuiApplication::clipboard()->setText("-ol\r\n-s\n");
    edit1->selectAll();
    edit1->paste();
    EXPECT_TRUE(desktop.ScriptDone());
    EXPECT_EQ(before, edit1->text());
    edit1->selectAll();
    QTest::keyClicks(edit1, "-ol -s");
    EXPECT_EQ("-ol -s", edit1->text());
    QTest::mouseClick(InOptions<QRadioButton>("StoreBtn"), Qt::LeftButton);
    QTest::mouseClick(InOptions<QCheckBox>("CheckBox1"), Qt::LeftButton);  // offer the line for editing
    QTest::mouseClick(InOptions<QPushButton>("OKBtn"), Qt::LeftButton);
  });

  windows->Logic().List().Add(std::vector<std::string>{startDir.File("song.mod")});
  auto* packName = Find<QLineEdit>("Edit2");
  packName->setFocus();
  QTest::keyClicks(packName, "songs");
  QTest::keyClick(packName, Qt::Key_Return);
  desktop.ExpectInputPrompt("Edit Command Line", std::nullopt);
  Find<QPushButton>("OKBtn")->click();

  EXPECT_TRUE(desktop.ScriptDone());
  EXPECT_EQ(std::vector<std::string>{" a -ep -y -v1440 -ol -s -m0  songs.Rar @Tmp_tmp.tmp"}, desktop.inputPromptTexts);
  ASSERT_EQ(1u, desktop.launches.size());
  const std::string settings = Settings();
  EXPECT_NE(std::string::npos, settings.find("[Rar]\r\nCompression=Store\r\n")) << settings;
  EXPECT_NE(std::string::npos, settings.find("Switches=-ol -s\r\n")) << settings;
}

}  // namespace
}  // namespace gandrola
