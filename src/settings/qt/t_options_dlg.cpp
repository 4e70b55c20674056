/*
 * A Qt dialog over OptionsLogic. It builds its widgets at fixed base places, scales those places
 * so every caption fits the current fonts, and routes each user action through Run. Run calls the
 * matching OptionsLogic handler, copies the logic's OptionsControls back into the widgets, moves
 * the focus where the handler asked and closes the dialog when the handler ended the showing. The
 * constructor's order matters: BuildControls fills placed_, which LayOut reads. LayOut records
 * label2Width_, which Render relies on. Render needs every widget pointer set.
 */
#include "settings/qt/t_options_dlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_desktop.h"
#include "platform/show_errors.h"

namespace gandrola {
namespace {

// The client area at scale 1; LayOut multiplies it by the same factors as the controls and fixes
// the dialog at that size.
constexpr int kClientWidth = 345;
constexpr int kClientHeight = 241;

// The colour halfway between two: on the classic black on white scheme, the grey (128, 128, 128)
// of a disabled comment field; on any other scheme the same step from its field colour to its text.
QColor Halfway(const QColor& a, const QColor& b) {
  // Adding 1 before halving rounds a half upward: white 255 and black 0 give 128, not 127.
  return QColor((a.red() + b.red() + 1) / 2, (a.green() + b.green() + 1) / 2, (a.blue() + b.blue() + 1) / 2);
}

}  // namespace

TOptionsDlg::TOptionsDlg(OptionsLogic& logic, Desktop& desktop, QWidget* parent)
    : QDialog(parent), desktop_(desktop), logic_(logic) {
  setObjectName("OptionsDlg");
  setWindowTitle("Gandrola Options");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  BuildControls();
  LayOut();
  ConnectControls();
  Render();
}

// The place is kept unscaled and applied only in LayOut; it is relative to the widget's parent, so
// the radio buttons' places are inside GroupBox1.
template <typename Widget>
Widget* TOptionsDlg::Place(Widget* widget, const char* name, QRect place) {
  widget->setObjectName(name);
  placed_.push_back({widget, place});
  return widget;
}

// In the order of the tab chain.
void TOptionsDlg::BuildControls() {
  auto* bevel1 = Place(new QFrame(this), "Bevel1", {8, 8, 329, 161});
  bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  checkBox1_ = Place(new QCheckBox("Edit Parameter Line before Pack", this), "CheckBox1", {16, 16, 209, 17});
  checkBox3_ = Place(new QCheckBox("Show Progress indicator while adding files", this), "CheckBox3", {16, 32, 265, 17});
  checkBox2_ = Place(new QCheckBox("Comment File (-z Switch)", this), "CheckBox2", {16, 56, 170, 17});
  edit2_ = Place(new QLineEdit(this), "Edit2", {17, 74, 281, 20});
  // Edit2 has no label of its own, so screen readers announce it by the checkbox that enables it.
  edit2_->setAccessibleName(checkBox2_->text());
  speedButton1_ = Place(new QToolButton(this), "SpeedButton1", {300, 73, 21, 21});
  speedButton1_->setIcon(QIcon::fromTheme("document-open", style()->standardIcon(QStyle::SP_DirOpenIcon)));
  speedButton1_->setToolTip("Select Comment File...");
  speedButton1_->setAccessibleName(speedButton1_->toolTip());
  speedButton1_->setAccessibleDescription(speedButton1_->toolTip());
  label1_ = Place(new QLabel(ToQString(std::string(kLabel1Caption)), this), "Label1", {17, 120, 129, 13});
  label2_ = Place(new QLabel(this), "Label2", {148, 120, 25, 13});
  edit1_ = Place(new QLineEdit(this), "Edit1", {17, 136, 313, 20});
  groupBox1_ = Place(new QGroupBox(this), "GroupBox1", {8, 176, 217, 57});
  // Indexed like kCompressionBtns, so compressionBtns_[i] is the radio button for
  // kCompressionBtns[i] in Render and ConnectControls.
  const QRect radioPlaces[] = {{8, 16, 97, 17}, {8, 32, 97, 17}, {120, 16, 81, 17}, {120, 32, 81, 17}};
  const char* radioNames[] = {"MaximumBtn", "NormalBtn", "FastBtn", "StoreBtn"};
  for (std::size_t i = 0; i < kCompressionBtns.size(); ++i) {
    compressionBtns_[i] = Place(new QRadioButton(ToQString(std::string(LevelOf(kCompressionBtns[i]))), groupBox1_),
                                radioNames[i], radioPlaces[i]);
  }
  cancelBtn_ = Place(new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this), "CancelBtn",
                     {260, 176, 77, 27});
  okBtn_ =
      Place(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this), "OKBtn", {260, 208, 77, 27});
  // Enter in any field presses OK.
  okBtn_->setDefault(true);
}

// Only width or height is given where the other must stay as placed. GroupBox1 is measured against
// its longest possible caption, so switching formats never outgrows it. For example, a widest
// caption of 240 pixels needs 256 against the place's 217.
QSize TOptionsDlg::NeededSize(const QWidget& control) const {
  if (&control == groupBox1_) {
    int widest = 0;
    for (const Format format : kAllFormats) {
      widest =
          std::max(widest, control.fontMetrics().horizontalAdvance(ToQString(GroupBox1CaptionOf(InfoOf(format).name))));
    }
    return {widest + 16, 0};
  }
  // Label2 grows with its text instead; the picture button and the frame keep their places.
  if (&control == label2_ || qobject_cast<const QLineEdit*>(&control) != nullptr) {
    return {0, control.sizeHint().height()};
  }
  if (qobject_cast<const QToolButton*>(&control) != nullptr) return {};
  if (qobject_cast<const QAbstractButton*>(&control) != nullptr || qobject_cast<const QLabel*>(&control) != nullptr) {
    return control.sizeHint();
  }
  return {};
}

void TOptionsDlg::LayOut() {
  double scaleX = 1;
  double scaleY = 1;
  for (const Placed& control : placed_) {
    const QSize needed = NeededSize(*control.widget);
    // Both factors only grow from 1, and one factor serves all widths and one all heights, so the
    // arrangement keeps its proportions. If CheckBox1 needs 230 pixels of its 209, scaleX is about
    // 1.10, and its left of 16 becomes 18.
    scaleX = std::max(scaleX, static_cast<double>(needed.width()) / control.place.width());
    scaleY = std::max(scaleY, static_cast<double>(needed.height()) / control.place.height());
  }
  const auto x = [scaleX](int value) { return static_cast<int>(std::lround(value * scaleX)); };
  const auto y = [scaleY](int value) { return static_cast<int>(std::lround(value * scaleY)); };
  for (const Placed& control : placed_) {
    const QRect& place = control.place;
    control.widget->setGeometry(x(place.left()), y(place.top()), x(place.width()), y(place.height()));
  }
  // A square picture that leaves the button its frame: the button needs the picture and 8 pixels.
  const int side = std::min(speedButton1_->width(), speedButton1_->height()) - 8;
  speedButton1_->setIconSize(QSize(side, side));
  // Taken after scaling: Render widens Label2 from here but never shrinks it below this.
  label2Width_ = label2_->width();
  setFixedSize(x(kClientWidth), y(kClientHeight));
}

void TOptionsDlg::ConnectControls() {
  // clicked and textEdited come only from the user, not from setChecked or setText, so Render's
  // updates do not feed back into the logic.
  connect(checkBox1_, &QCheckBox::clicked, this, [this](bool checked) { Run([&] { logic_.SetCheckBox1(checked); }); });
  connect(checkBox2_, &QCheckBox::clicked, this, [this](bool checked) { Run([&] { logic_.SetCheckBox2(checked); }); });
  connect(checkBox3_, &QCheckBox::clicked, this, [this](bool checked) { Run([&] { logic_.SetCheckBox3(checked); }); });
  connect(edit1_, &QLineEdit::textEdited, this,
          [this](const QString& text) { Run([&] { logic_.SetEdit1Text(ToBytes(text)); }); });
  connect(edit2_, &QLineEdit::textEdited, this,
          [this](const QString& text) { Run([&] { logic_.SetEdit2Text(ToBytes(text)); }); });
  for (std::size_t i = 0; i < kCompressionBtns.size(); ++i) {
    connect(compressionBtns_[i], &QRadioButton::clicked, this,
            [this, button = kCompressionBtns[i]] { Run([&] { logic_.CheckCompressionBtn(button); }); });
  }
  connect(speedButton1_, &QToolButton::clicked, this, [this] { Run([this] { logic_.SpeedButton1Click(); }); });
  connect(okBtn_, &QPushButton::clicked, this, [this] { Run([this] { logic_.OKBtnClick(); }); });
  connect(cancelBtn_, &QPushButton::clicked, this, [this] { Run([this] { logic_.CancelBtnClick(); }); });
}

// Esc and the close box do not close the dialog directly; CancelBtnClick sets the result, and Run
// then calls done(Rejected).
void TOptionsDlg::reject() {
  Run([this] { logic_.CancelBtnClick(); });
}

// Once per showing, as it appears, whether or not the window manager activates it.
void TOptionsDlg::showEvent(QShowEvent* event) {
  CentreOnScreen(*this);
  QDialog::showEvent(event);
  // After the base showEvent, so the controls are loaded for this showing; Run then renders them
  // and puts the focus in Edit2, or on the dialog when Edit2 is disabled.
  Run([this] { logic_.FormActivate(); });
}

// A colour scheme changed while the program runs: Edit2 takes the new scheme's colours.
void TOptionsDlg::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) ShowEdit2Colour();
}

void TOptionsDlg::Run(const std::function<void()>& step) {
  RunShowingErrors(desktop_, step);
  Render();
  // Taking the move clears it, so a later handler that moves nothing leaves the focus alone.
  if (const auto focus = logic_.TakeFocusMove()) {
    if (*focus == OptionsFocus::Edit2) {
      edit2_->setFocus(Qt::OtherFocusReason);
    } else {
      setFocus(Qt::OtherFocusReason);  // the dialog itself: no control holds the focus
    }
  }
  if (const auto result = logic_.TakeModalResult()) done(*result == ModalResult::Ok ? Accepted : Rejected);
}

void TOptionsDlg::Render() {
  const OptionsControls& controls = logic_.Controls();
  groupBox1_->setTitle(ToQString(controls.GroupBox1));
  label2_->setText(ToQString(controls.Label2));
  // A format name longer than the usual three letters widens its label rather than being cut.
  label2_->resize(std::max(label2Width_, label2_->sizeHint().width()), label2_->height());
  // For example, "Additional switches for " plus "ARJ:".
  edit1_->setAccessibleName(label1_->text() + label2_->text());
  checkBox1_->setChecked(controls.CheckBox1);
  checkBox2_->setChecked(controls.CheckBox2);
  checkBox3_->setChecked(controls.CheckBox3);
  ShowFieldText(*edit1_, controls.Edit1);
  ShowFieldText(*edit2_, controls.Edit2);
  for (std::size_t i = 0; i < kCompressionBtns.size(); ++i) {
    QRadioButton* radio = compressionBtns_[i];
    // An empty optional equals no button, so all four are unchecked until a level is known.
    const bool checked = controls.CompressionBtnChecked == kCompressionBtns[i];
    if (radio->isChecked() == checked) continue;
    // Unchecking is possible only outside the group's exclusive rule; checking one unchecks the others.
    radio->setAutoExclusive(checked);
    radio->setChecked(checked);
    radio->setAutoExclusive(true);
  }
  edit2_->setEnabled(controls.Edit2Enabled);
  speedButton1_->setEnabled(controls.SpeedButton1Enabled);
  ShowEdit2Colour();
}

void TOptionsDlg::ShowEdit2Colour() {
  const QPalette& scheme = palette();
  const QColor window = scheme.color(QPalette::Active, QPalette::Base);
  QPalette field = scheme;
  if (logic_.Controls().Edit2Colour == FieldColour::Disabled) {
    // The colour is taken from the Active group and set in all three groups, because Edit2 is
    // disabled whenever this colour applies. The text takes the field colour so it stays readable
    // on the grey.
    const QColor grey = Halfway(window, scheme.color(QPalette::Active, QPalette::Text));
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      field.setColor(group, QPalette::Base, grey);
      field.setColor(group, QPalette::Text, window);  // what reads on the grey
    }
  } else {
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      field.setColor(group, QPalette::Base, window);
    }
  }
  edit2_->setPalette(field);
}

// The core's text, where it differs from the field's: a line break taken out, a cut at 255 bytes.
void TOptionsDlg::ShowFieldText(QLineEdit& field, const std::string& text) {
  const QString shown = ToQString(text);
  // An unchanged text is left alone so that the cursor and selection survive.
  if (field.text() == shown) return;
  const int cursor = field.cursorPosition();
  // setText moves the cursor to the end. The old position is restored, clamped to the new length:
  // a cursor at 40 in a text cut to 30 characters lands at 30.
  field.setText(shown);
  field.setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
}

}  // namespace gandrola
