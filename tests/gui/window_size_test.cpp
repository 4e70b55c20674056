#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>

#include "app/qt/t_about_box.h"
#include "chooser/qt/t_chose_file.h"
#include "chooser/qt/t_gauge_dlg.h"
#include "settings/qt/t_options_dlg.h"
#include "support/windows_test.h"

namespace gandrola {
namespace {

// Lays out a widget and all within it as showing it would.
void LayOut(QWidget& widget) {
  if (QLayout* layout = widget.layout()) {
    layout->activate();
    layout->setGeometry(widget.rect());
  }
  for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow()) LayOut(*child);
  }
}

// The texts a window shows in less room than they need: labels, buttons and combo boxes narrower or
// lower than what their texts take.
QStringList CutTexts(QWidget& window) {
  LayOut(window);
  QStringList cut;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (widget->window() != &window || widget->isHidden()) continue;
    if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget) &&
        !qobject_cast<QComboBox*>(widget)) {
      continue;
    }
    // A combo box shows its choices whole at its preferred size.
    const QSize needed = qobject_cast<QComboBox*>(widget) ? widget->sizeHint() : widget->minimumSizeHint();
    if (widget->width() < needed.width() || widget->height() < needed.height()) {
      cut << QString("%1 %2x%3 < %4x%5")
                 .arg(widget->objectName())
                 .arg(widget->width())
                 .arg(widget->height())
                 .arg(needed.width())
                 .arg(needed.height());
    }
  }
  return cut;
}

// Every window at the desktop's usual font and at a large one, as a user who needs larger text sets it.
class WindowSizeTest : public testing::WindowsTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    QFont font = usualFont;
    font.setPointSize(GetParam());
    QApplication::setFont(font);
    StartProgram();
  }
  void TearDown() override { QApplication::setFont(usualFont); }

  const QFont usualFont = QApplication::font();
};

TEST_P(WindowSizeTest, NoWindowCutsItsTexts) {
  for (QWidget* window : std::initializer_list<QWidget*>{&Main(), &windows->ChoseFile(), &windows->AboutBox(),
                                                         &windows->GaugeDlg(), &windows->OptionsDlg()}) {
    SCOPED_TRACE(window->objectName().toStdString());
    EXPECT_EQ("", CutTexts(*window).join(", ").toStdString());
  }
}

INSTANTIATE_TEST_SUITE_P(UsualAndLargeFont, WindowSizeTest, ::testing::Values(9, 16));

}  // namespace
}  // namespace gandrola
