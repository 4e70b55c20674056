#include "app/qt/t_list_package.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/qt/command_icons.h"
#include "app/qt/package_list_model.h"
#include "listfiles/list_file.h"
#include "packlist/package_list.h"
#include "platform/desktop.h"
#include "platform/qt/after_first_paint.h"
#include "platform/qt/qt_desktop.h"
#include "platform/show_errors.h"

namespace gandrola {
namespace {

constexpr int kClientWidth = 441;
constexpr int kClientHeight = 294;

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Names a widget outside the command table.
template <typename Widget>
Widget* Named(Widget* widget, const WidgetInfo& info) {
  widget->setObjectName(Text(info.name));
  if (!info.spokenName.empty()) widget->setAccessibleName(Text(info.spokenName));
  if (!info.description.empty()) widget->setAccessibleDescription(Text(info.description));
  return widget;
}

// A format button whose checked state only the logic sets: a click does not toggle it on its own.
class FormatRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override {}
};

// Names an object from the control table; a widget also gets its accessible name, the caption
// without its mnemonic or else the hint (a menu item's comes from its text).
template <typename Object>
Object* Named(Object* object, const ControlInfo& info) {
  object->setObjectName(Text(info.name));
  if constexpr (std::is_base_of_v<QWidget, Object>) {
    object->setAccessibleName(info.caption.empty() ? Text(info.hint) : Text(info.caption).remove('&'));
    if (!info.hint.empty()) {
      object->setToolTip(Text(info.hint));
      object->setAccessibleDescription(Text(info.hint));
    }
  }
  return object;
}

MouseButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return MouseButton::Primary;
  return button == Qt::MiddleButton ? MouseButton::Middle : MouseButton::Secondary;
}

FocusLoss LossOf(Qt::FocusReason reason) {
  if (reason == Qt::ActiveWindowFocusReason) return FocusLoss::WindowDeactivated;
  if (reason == Qt::PopupFocusReason) return FocusLoss::PopupOpened;
  return FocusLoss::ToAnotherControl;
}

}  // namespace

TListPackage::TListPackage(ListPackageLogic& logic, Desktop& desktop) : logic_(logic), desktop_(desktop) {
  setObjectName("ListPackage");
  setWindowTitle("Gandrola");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // No menu to hide the tool bar: the window keeps its size.
  setContextMenuPolicy(Qt::NoContextMenu);
  BuildMenus();
  BuildToolbar();
  setCentralWidget(BuildCentralArea());
  for (const ControlInfo& info : kControls) {
    controls_[static_cast<std::size_t>(info.control)] = findChild<QObject*>(Text(info.name));
  }
  ConnectCommands();
  logic_.SetStatusListener([this] { Render(); });
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  CentreOnScreen(*this);
}

void TListPackage::FormCreate() {
  Run([this] { logic_.FormCreate(); });
}

void TListPackage::BuildMenus() {
  QMenu* menu = nullptr;
  for (const ControlInfo& info : kControls) {
    switch (info.kind) {
      case ControlKind::Menu: menu = Named(menuBar()->addMenu(Text(info.caption)), info); break;
      case ControlKind::MenuBarItem: Named(menuBar()->addAction(Text(info.caption)), info); break;
      case ControlKind::MenuItem: {
        QAction* action = Named(menu->addAction(Text(info.caption)), info);
        action->setShortcut(QKeySequence(Text(info.shortcut), QKeySequence::PortableText));
        if (info.separatorAfter) menu->addSeparator();
        break;
      }
      default: break;
    }
  }
}

void TListPackage::BuildToolbar() {
  // Assistive technology reads a tool bar's title as its name.
  auto* panel = Named(new QToolBar(Text(kPanel2.spokenName), this), kPanel2);
  addToolBar(panel);
  panel->setMovable(false);
  panel->setFloatable(false);
  panel->setIconSize(QSize(20, 20));
  std::vector<std::pair<QToolButton*, const ControlInfo*>> buttons;
  for (const ControlInfo& info : kControls) {
    if (info.kind != ControlKind::ToolButton) continue;
    auto* button = Named(new QToolButton(panel), info);
    button->setIcon(IconPlaceholder());
    buttons.emplace_back(button, &info);
    if (!info.caption.empty()) {
      button->setText(Text(info.caption));
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    panel->addWidget(button);
    if (info.separatorAfter) panel->addSeparator();
  }
  // The button a tool bar shows when its buttons do not fit; this window always has the room.
  if (auto* extension = panel->findChild<QToolButton*>("qt_toolbar_ext_button")) {
    extension->setAccessibleName("More commands");
  }
  // The theme's icons and the style's pictures take longer to find and decode than the rest of
  // the window takes to paint: the buttons get them once the window is on the screen.
  RunAfterFirstPaint(*this, [this, buttons = std::move(buttons)] {
    for (const auto& [button, info] : buttons) button->setIcon(ToolButtonIcon(*info, *style(), button->palette()));
  });
}

QPushButton* TListPackage::MakeButton(Control control, QWidget* parent) {
  const ControlInfo& info = InfoOf(control);
  auto* button = Named(new QPushButton(Text(info.caption), parent), info);
  button->setAutoDefault(true);  // Enter presses the focused button, as Space does
  return button;
}

QRadioButton* TListPackage::MakeRadioButton(Control control, QWidget* parent) {
  const ControlInfo& info = InfoOf(control);
  auto* radio = Named(new FormatRadioButton(Text(info.caption), parent), info);
  radio->setAutoExclusive(false);  // the logic keeps the three as one group
  return radio;
}

QWidget* TListPackage::BuildCentralArea() {
  auto* area = new QWidget(this);
  area->setMinimumSize(kClientWidth, kClientHeight - 40);  // the toolbar takes the rest of the client area

  model_ = new PackageListModel(logic_.List(), this);
  listBox_ = Named(new QListView(area), kListBox1);
  listBox_->setModel(model_);
  listBox_->setUniformItemSizes(true);
  listBox_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  listBox_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listBox_->installEventFilter(this);
  listBox_->viewport()->installEventFilter(this);
  listBox_->viewport()->setAcceptDrops(true);  // files from a file manager

  auto* top = new QHBoxLayout;
  top->addWidget(listBox_, 1);
  top->addLayout(BuildSide(area));
  auto* column = new QVBoxLayout(area);
  column->addLayout(top, 1);
  column->addLayout(BuildPackRow(area));
  column->addWidget(BuildHeader(area));
  return area;
}

QLayout* TListPackage::BuildSide(QWidget* area) {
  auto* side = new QVBoxLayout;
  for (const Control control : {Control::QuickList, Control::AddBtn, Control::DeleteBtn}) {
    side->addWidget(MakeButton(control, area));
  }
  auto* group = Named(new QGroupBox(Text(kGroupBox1.spokenName), area), kGroupBox1);
  auto* groupLayout = new QVBoxLayout(group);
  for (const Format format : kAllFormats) groupLayout->addWidget(MakeRadioButton(RadioButtonOf(format), group));
  groupLayout->addWidget(MakeButton(Control::InfoBtn, group));
  side->addWidget(group);
  side->addStretch();
  return side;
}

QLayout* TListPackage::BuildPackRow(QWidget* area) {
  auto* label = Named(new QLabel(Text(kLabel1.spokenName), area), kLabel1);
  packName_ = Named(new QLineEdit(area), kEdit2);
  packName_->setAccessibleName(label->text());
  packName_->setMaxLength(static_cast<int>(kPackNameLength));
  packName_->installEventFilter(this);
  label->setBuddy(packName_);
  QPushButton* packUp = MakeButton(Control::OKBtn, area);
  packUp->setDefault(true);
  auto* packRow = new QHBoxLayout;
  packRow->addWidget(label);
  packRow->addWidget(packName_);
  packRow->addStretch();
  packRow->addWidget(packUp);
  return packRow;
}

QWidget* TListPackage::BuildHeader(QWidget* area) {
  // A status bar, so that assistive technology reads it as one.
  auto* header = Named(new QStatusBar(area), kHeader1);
  header->setSizeGripEnabled(false);
  header->setContentsMargins(0, 0, 0, 0);
  const auto widest = WidestHeaderTexts();
  for (std::size_t i = 0; i < headerSections_.size(); ++i) {
    auto* section = Named(new QLabel(header), kHeaderSections[i]);
    section->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    int width = 0;
    for (const std::string& text : widest[i]) {
      section->setText(ToQString(text));
      width = std::max(width, section->minimumSizeHint().width());  // the text with the frame and indent around it
    }
    const bool last = i + 1 == headerSections_.size();
    if (last) {
      section->setMinimumWidth(width);  // the last section takes the rest, whatever its text
      section->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    } else {
      section->setFixedWidth(width);
    }
    header->addPermanentWidget(section, last ? 1 : 0);
    headerSections_[i] = section;
  }
  return header;
}

void TListPackage::ConnectCommands() {
  for (const ControlInfo& info : kControls) {
    if (info.handler == nullptr) continue;
    const auto run = [this, row = &info] { RunHandler(*row); };
    QObject* control = controls_[static_cast<std::size_t>(info.control)];
    if (auto* action = qobject_cast<QAction*>(control)) connect(action, &QAction::triggered, this, run);
    if (auto* button = qobject_cast<QAbstractButton*>(control)) connect(button, &QAbstractButton::clicked, this, run);
  }
  connect(packName_, &QLineEdit::textChanged, this,
          [this](const QString& text) { logic_.Window().packName = ToBytes(text); });
  connect(packName_, &QLineEdit::returnPressed, this, [this] { Run([this] { logic_.Edit2KeyPress('\r'); }); });
  connect(listBox_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TListPackage::TakeViewSelection);
  connect(model_, &PackageListModel::listReset, this, &TListPackage::ShowCoreSelection);
}

void TListPackage::RunHandler(const ControlInfo& row) { Run(std::bind_front(row.handler, &logic_)); }

void TListPackage::Run(const std::function<void()>& step) {
  RunShowingErrors(desktop_, step);
  Render();
}

void TListPackage::Render() {
  const MainWindowState& window = logic_.Window();
  for (std::size_t i = 0; i < kControlCount; ++i) {
    if (auto* action = qobject_cast<QAction*>(controls_[i])) action->setEnabled(window.enabled[i]);
    if (auto* widget = qobject_cast<QWidget*>(controls_[i])) widget->setEnabled(window.enabled[i]);
  }
  for (const Format format : kAllFormats) {
    auto* radio = qobject_cast<QRadioButton*>(controls_[static_cast<std::size_t>(RadioButtonOf(format))]);
    radio->setChecked(window.IsChecked(format));
  }
  // A section is read out as it shows, its padding blanks included, as a label is.
  for (std::size_t i = 0; i < headerSections_.size(); ++i) headerSections_[i]->setText(ToQString(window.header[i]));
  const QString packName = ToQString(window.packName);
  if (packName_->text() != packName) packName_->setText(packName);
}

void TListPackage::FocusList() { listBox_->setFocus(); }

void TListPackage::TakeViewSelection(const QItemSelection& selected, const QItemSelection& deselected) {
  if (showingCoreSelection_) return;
  PackageList& list = logic_.List();
  for (const QItemSelectionRange& range : deselected) {
    for (int row = range.top(); row <= range.bottom(); ++row) list.SetSelected(static_cast<std::size_t>(row), false);
  }
  for (const QItemSelectionRange& range : selected) {
    for (int row = range.top(); row <= range.bottom(); ++row) list.SetSelected(static_cast<std::size_t>(row), true);
  }
  userChangedSelection_ = true;
}

void TListPackage::ShowCoreSelection() {
  const PackageList& list = logic_.List();
  QItemSelection selection;
  const auto count = static_cast<int>(list.Count());
  for (int row = 0; row < count;) {
    if (!list.IsSelected(static_cast<std::size_t>(row))) {
      ++row;
      continue;
    }
    const int first = row;
    while (row < count && list.IsSelected(static_cast<std::size_t>(row))) ++row;
    selection.select(model_->index(first), model_->index(row - 1));
  }
  showingCoreSelection_ = true;
  listBox_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  showingCoreSelection_ = false;
}

bool TListPackage::event(QEvent* event) {
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::WindowActivate) Run([this] { logic_.FormActivate(); });
  return handled;
}

// The first showing runs the activation steps too: a desktop that withholds activation must not
// leave the window unsettled, with the hourglass up, until the user clicks into it.
void TListPackage::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownBefore_) return;
  shownBefore_ = true;
  Run([this] { logic_.FormActivate(); });
}

bool TListPackage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listBox_->viewport() && TakeDrop(event)) return true;
  if (watched == listBox_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    userChangedSelection_ = false;
    const MouseButton button = ButtonOf(static_cast<QMouseEvent*>(event)->button());
    Run([this, button] { logic_.ListBox1MouseUp(button); });
  } else if (watched == listBox_ && event->type() == QEvent::KeyPress) {
    const auto key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      bool taken = false;
      Run([this, &taken] { taken = logic_.ListBox1KeyPress('\r'); });
      if (taken) return true;
    }
  } else if (watched == listBox_ && event->type() == QEvent::KeyRelease) {
    const bool changed = std::exchange(userChangedSelection_, false);
    Run([this, changed] { logic_.ListBox1KeyUp(changed); });
  } else if (watched == packName_ && event->type() == QEvent::FocusOut) {
    const FocusLoss loss = LossOf(static_cast<QFocusEvent*>(event)->reason());
    Run([this, loss] { logic_.Edit2FocusLost(loss); });
  }
  return QMainWindow::eventFilter(watched, event);
}

// Offers to take what carries URLs; hands the core each URL as it came.
bool TListPackage::TakeDrop(QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* drop = static_cast<QDropEvent*>(event);
  if (!drop->mimeData()->hasUrls()) {
    drop->ignore();
    return true;
  }
  drop->setDropAction(Qt::CopyAction);
  drop->accept();
  if (type != QEvent::Drop) return true;
  // Encoded, so that a name's bytes reach the core as they are.
  std::vector<std::string> urls;
  for (const QUrl& url : drop->mimeData()->urls()) urls.push_back(url.toEncoded().toStdString());
  // Once the drop is done: the file manager waits for it, and the adding may show the progress or a message.
  QMetaObject::invokeMethod(
      this, [this, urls] { Run([this, &urls] { logic_.ListBox1DragDrop(urls); }); }, Qt::QueuedConnection);
  return true;
}

void TListPackage::closeEvent(QCloseEvent* event) {
  RunShowingErrors(desktop_, [this] { logic_.FormClose(); });
  event->accept();
}

}  // namespace gandrola
