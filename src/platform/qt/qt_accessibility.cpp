/*
 * Installs an accessibility factory that Qt consults for objects. For a QRadioButton it returns an
 * interface with the radio-button role, a checked state taken from the button, its text without
 * mnemonic ampersands as the name, and a press action that clicks the button. Any other class gets
 * nullptr, which leaves Qt's own interface in place.
 */
#include "platform/qt/qt_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QRadioButton>

namespace gandrola {
namespace {

class RadioButtonAccessible : public QAccessibleWidget {
 public:
  explicit RadioButtonAccessible(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

  QString text(QAccessible::Text kind) const override {
    // An explicit accessible name wins; otherwise "&Fast" is announced as "Fast".
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return Button()->text().remove('&');
    return QAccessibleWidget::text(kind);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Button()->isChecked();
    return state;
  }

  // Pressing it is what a click does; whether it is checked afterwards is the program's decision.
  QStringList actionNames() const override {
    // A disabled button offers no action and ignores one that is asked for.
    return widget()->isEnabled() ? QStringList{pressAction()} : QStringList{};
  }
  void doAction(const QString& action) override {
    if (action == pressAction() && widget()->isEnabled()) Button()->click();
  }

 private:
  QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

QAccessibleInterface* MakeInterface(const QString& className, QObject* object) {
  if (className == QLatin1String("QRadioButton")) {
    if (auto* button = qobject_cast<QRadioButton*>(object)) return new RadioButtonAccessible(button);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(&MakeInterface); }

}  // namespace gandrola
