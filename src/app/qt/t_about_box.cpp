/*
 * Builds the about dialog: the program icon at 48 pixels beside the name in a larger bold font and
 * the version line, with an OK button below that accepts the dialog. Its size is fixed from the
 * laid-out size hint, and each showing centres it on the screen.
 */
#include "app/qt/t_about_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/program_icon.h"
#include "app/program_version.h"
#include "platform/qt/qt_desktop.h"

namespace gandrola {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName("AboutBox");
  setWindowTitle("What About Gandrola ??");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  auto* icon = new QLabel(this);
  icon->setObjectName("ProgramIcon");
  icon->setAccessibleName("Gandrola icon");
  icon->setPixmap(ProgramIcon().pixmap(48));
  auto* name = new QLabel("Gandrola", this);
  name->setObjectName("ProductName");
  QFont bold = name->font();
  bold.setBold(true);
  // The name is 1.4 times the default size, so a 9-point font becomes 12.6 points.
  bold.setPointSizeF(bold.pointSizeF() * 1.4);
  name->setFont(bold);
  auto* version = new QLabel("Version " + ToQString(std::string(ProgramVersion())) + " beta", this);
  version->setObjectName("Version");
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("OKButton");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

  auto* texts = new QVBoxLayout;
  texts->addWidget(name);
  texts->addWidget(version);
  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addSpacing(12);
  top->addLayout(texts);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top);
  column->addWidget(ok, 0, Qt::AlignHCenter);
  // Called only after the layout holds every widget, so the hint covers them all.
  FixSize(*this, sizeHint());
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Runs after the base class, and on every showing, not only the first.
  CentreOnScreen(*this);
}

}  // namespace gandrola
