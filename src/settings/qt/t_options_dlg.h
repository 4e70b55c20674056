#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "settings/options_logic.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace gandrola {

class Desktop;

// "Gandrola Options": binds its widgets to OptionsLogic, forwards every event to the handler of
// the same name and shows the controls' state afterwards. Esc and the close button are Cancel.
class TOptionsDlg : public QDialog {
  Q_OBJECT

 public:
  // logic edits the program's state for the format that the main window made current.
  TOptionsDlg(OptionsLogic& logic, Desktop& desktop, QWidget* parent = nullptr);

  OptionsLogic& Logic() { return logic_; }
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // A control and its place as left, top, width and height, in the client area or in GroupBox1.
  struct Placed {
    QWidget* widget;
    QRect place;
  };

  void BuildControls();
  template <typename Widget>
  Widget* Place(Widget* widget, const char* name, QRect place);
  // What a control needs of its place for the fonts at hand; 0 where its place decides.
  QSize NeededSize(const QWidget& control) const;
  // The places scaled so that every caption fits the fonts at hand, never below the given size.
  void LayOut();
  void ConnectControls();
  // Runs a handler through the command wrapper, shows the state, moves the focus where the handler
  // did, and ends the showing when it did.
  void Run(const std::function<void()>& step);
  void Render();
  void ShowEdit2Colour();
  void ShowFieldText(QLineEdit& field, const std::string& text);

  Desktop& desktop_;
  OptionsLogic& logic_;
  std::vector<Placed> placed_;
  int label2Width_ = 0;  // its place's width, which a longer format name exceeds
  QCheckBox* checkBox1_ = nullptr;
  QCheckBox* checkBox2_ = nullptr;
  QCheckBox* checkBox3_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QToolButton* speedButton1_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QGroupBox* groupBox1_ = nullptr;
  std::array<QRadioButton*, kCompressionBtns.size()> compressionBtns_{};
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};

}  // namespace gandrola
