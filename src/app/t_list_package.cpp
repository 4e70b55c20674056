/*
 * Builds the main window's menus, tool bar, list, format group, pack-name row and sectioned
 * header, looks up each named control into controls_, and ties every action and button to a
 * ListPackageLogic member run through Run. Run passes the step to RunCommand with the desktop,
 * then Render copies the logic's MainWindowState (enabled flags, format checks, header texts and
 * pack name) back into the widgets. The selection flows both ways: TakeViewSelection writes the
 * view's changes into the PackageList, and ShowCoreSelection rebuilds the view's selection when
 * the model reports a reset, with a flag keeping the two from feeding each other. Event overrides
 * and the event filter turn activation, list clicks, keys and the pack name's focus loss into
 * logic calls.
 */
#include "app/t_list_package.h"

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
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <type_traits>

#include "app/package_list_model.h"
#include "app/run_command.h"
#include "platform/desktop.h"
#include "platform/qt_desktop.h"

namespace gandrola {
namespace {

constexpr int kClientWidth = 441;
constexpr int kClientHeight = 294;

// Small drawn icons for the commands that have no standard icon.
QIcon PaintedIcon(const std::function<void(QPainter&)>& paint) {
  // Every painted icon is a 24 by 24 transparent pixmap drawn with antialiasing and a black pen
  // 1.5 wide; the caller's function adds the shape.
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.5));
  paint(painter);
  return QIcon(pixmap);
}

QIcon GlyphIcon(const QString& glyph) {
  // The lambda holds glyph by reference, which is sound because PaintedIcon calls it before
  // returning.
  return PaintedIcon([&glyph](QPainter& painter) {
    QFont font = painter.font();
    font.setPixelSize(18);
    font.setBold(true);
    painter.setFont(font);
    // An 18-pixel bold character, centred in the whole 24 by 24 square.
    painter.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, glyph);
  });
}

QIcon CopyIcon() {
  return PaintedIcon([](QPainter& painter) {
    painter.setBrush(Qt::white);
    // Two white sheets of 11 by 13; the second sits 5 pixels right of and below the first, so it
    // covers the first's lower right corner.
    painter.drawRect(QRectF(4, 3, 11, 13));
    painter.drawRect(QRectF(9, 8, 11, 13));
  });
}

QIcon PasteIcon() {
  return PaintedIcon([](QPainter& painter) {
    // A 14 by 17 coloured board, a 6 by 4 white tab across its top edge, and a 10 by 12 white
    // sheet that overlaps its lower right and reaches past it.
    painter.setBrush(QColor(0xC8, 0xA0, 0x64));
    painter.drawRect(QRectF(4, 4, 14, 17));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8, 2, 6, 4));
    painter.drawRect(QRectF(10, 10, 10, 12));
  });
}

// The theme's icon, else the style's, else a glyph.
QIcon CommandIcon(const char* themeName, const QIcon& fallback) {
  // Both the theme icon and the fallback are built before the test; only the chosen one is
  // returned.
  return QIcon::hasThemeIcon(themeName) ? QIcon::fromTheme(themeName) : fallback;
}

// Names an object; a widget also gets its accessible name (a menu item's comes from its text).
template <typename Object>
Object* Named(Object* object, const char* name, const QString& accessibleName) {
  object->setObjectName(name);
  // A QMenu is a widget and gets the name; a QAction is not, so the name passed for it is dropped.
  if constexpr (std::is_base_of_v<QWidget, Object>) object->setAccessibleName(accessibleName);
  return object;
}

}  // namespace

TListPackage::TListPackage(ListPackageLogic& logic, Desktop& desktop) : logic_(logic), desktop_(desktop) {
  setObjectName("ListPackage");
  setWindowTitle("Gandrola");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  BuildMenus();
  BuildToolbar();
  setCentralWidget(BuildCentralArea());
  // Runs after all building, since findChild only finds what already exists. A name with no
  // matching child leaves a null entry, which Render's qobject_cast turns into no change.
  for (std::size_t i = 0; i < kControlCount; ++i) {
    controls_[i] = findChild<QObject*>(QString::fromUtf8(kControlNames[i].data(), kControlNames[i].size()));
  }
  ConnectCommands();
  // Set before the start-up, so status changes the logic announces during FormCreate already reach
  // the widgets.
  logic_.SetStatusListener([this] { Render(); });

  // The start-up runs inside the constructor, before the window is sized, centred or shown.
  Run(&ListPackageLogic::FormCreate);
  // SetFixedSize makes the window take its layout's size hint and stops the user from resizing it.
  // adjustSize applies that size before the centring reads rect().
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // Puts the window's centre on the centre of the free screen area. For a 1920 by 1040 area at
    // the origin and a 460 by 300 window, the point 959,519 minus 229,149 gives 730,370. Without a
    // primary screen, the window stays where it is.
    move(screen->availableGeometry().center() - rect().center());
  }
}

void TListPackage::BuildMenus() {
  // The object name is what ConnectCommands looks the action up by. The default shortcut, an empty
  // sequence, means none, so only the four Edit commands below get one.
  auto addAction = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
    QAction* action = Named(menu->addAction(caption), name, QString(caption).remove('&'));
    action->setShortcut(shortcut);
    return action;
  };
  QMenu* file = Named(menuBar()->addMenu("&File"), "File1", "File");
  addAction(file, "Newpackage1", "&New package");
  file->addSeparator();
  addAction(file, "LoadList1", "&Load List...");
  addAction(file, "MergeList1", "&Merge List...");
  addAction(file, "SaveList2", "&Save List...");
  file->addSeparator();
  addAction(file, "SelectQuickList1", "Sele&Ct QuickList...");
  file->addSeparator();
  addAction(file, "Quit1", "&Quit");

  QMenu* edit = Named(menuBar()->addMenu("&Edit"), "Edit1", "Edit");
  addAction(edit, "Undo1", "&Undo (undelete)", QKeySequence(Qt::CTRL | Qt::Key_Z));
  edit->addSeparator();
  addAction(edit, "Cut1", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
  addAction(edit, "Copy1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
  addAction(edit, "Paste1", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
  edit->addSeparator();
  addAction(edit, "Addfiletolist1", "&Add file to list...");
  addAction(edit, "MenuDel1", "&Delete file from list");

  // "&Options" is a command of the menu bar itself.
  Named(menuBar()->addAction("&Options"), "Options1", "Options");

  QMenu* type = Named(menuBar()->addMenu("&Type"), "Type1", "Type");
  addAction(type, "asArj1", "&Arj");
  addAction(type, "asRar1", "&Rar");
  addAction(type, "asZip1", "&Zip");

  QMenu* help = Named(menuBar()->addMenu("&?"), "Help1", "?");
  addAction(help, "About1", "&About...");
}

void TListPackage::BuildToolbar() {
  // Named sets the accessible name; the title given to addToolBar is separate from it.
  QToolBar* panel = Named(addToolBar("Panel2"), "Panel2", "Toolbar");
  panel->setMovable(false);
  panel->setFloatable(false);
  // Icons are shown at 20 by 20, so the 24 by 24 painted ones are scaled to fit.
  panel->setIconSize(QSize(20, 20));
  const QStyle* look = style();
  auto addButton = [panel](const char* name, const QString& hint, const QIcon& icon, const QString& caption = {}) {
    // A button without a caption is announced by its hint. One with a caption is announced by the
    // caption, which shows beside its icon. The hint is always the tooltip and the description.
    auto* button = Named(new QToolButton(panel), name, caption.isEmpty() ? hint : caption);
    button->setToolTip(hint);
    button->setAccessibleDescription(hint);
    button->setIcon(icon);
    if (!caption.isEmpty()) {
      button->setText(caption);
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    panel->addWidget(button);
  };
  // Each command prefers the icon theme's entry and otherwise takes the style's standard icon or a
  // drawn one.
  addButton("SpdNew", "New List", CommandIcon("document-new", look->standardIcon(QStyle::SP_FileIcon)));
  addButton("SpdOpen", "Open PackList...", CommandIcon("document-open", look->standardIcon(QStyle::SP_DialogOpenButton)));
  addButton("SpdClose", "Save PackList...", CommandIcon("document-save", look->standardIcon(QStyle::SP_DialogSaveButton)));
  panel->addSeparator();
  addButton("SpdCut1", "Cut To Clipboard", CommandIcon("edit-cut", GlyphIcon(QString(QChar(0x2702)))));
  addButton("SpdCopy1", "Copy To Clipboard", CommandIcon("edit-copy", CopyIcon()));
  addButton("SpdPaste1", "Paste from Clipboard", CommandIcon("edit-paste", PasteIcon()));
  panel->addSeparator();
  addButton("EditApp1", "Edit file with its own application (if possible)",
            CommandIcon("document-edit", look->standardIcon(QStyle::SP_FileDialogContentsView)), "Edit");
  panel->addSeparator();
  addButton("SpdClose1", "Close Gandrola...", CommandIcon("application-exit", look->standardIcon(QStyle::SP_DialogCloseButton)));
}

QWidget* TListPackage::BuildCentralArea() {
  auto* area = new QWidget(this);
  area->setMinimumSize(kClientWidth, kClientHeight - 40);  // the toolbar takes the rest of the client area

  // The accessible name is the caption with its mnemonic ampersand removed; the hint becomes the
  // tooltip and the description.
  auto button = [area](const char* name, const QString& caption, const QString& hint) {
    auto* pushButton = Named(new QPushButton(caption, area), name, QString(caption).remove('&'));
    pushButton->setToolTip(hint);
    pushButton->setAccessibleDescription(hint);
    return pushButton;
  };

  model_ = new PackageListModel(logic_.List(), this);
  listBox_ = Named(new QListView(area), "ListBox1", "Package list");
  listBox_->setModel(model_);
  listBox_->setUniformItemSizes(true);
  listBox_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  listBox_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listBox_->installEventFilter(this);
  listBox_->viewport()->installEventFilter(this);

  auto* side = new QVBoxLayout;
  side->addWidget(button("QuickList", "QuickList", "Load QuickList"));
  side->addWidget(button("AddBtn", "Add", "Add Item to List..."));
  side->addWidget(button("DeleteBtn", "Delete", "Delete selected item from list..."));
  auto* group = Named(new QGroupBox("Format:", area), "GroupBox1", "Format:");
  auto* groupLayout = new QVBoxLayout(group);
  for (const auto& info : kFormatInfo) {
    // The caption keeps the format name's first character and lower-cases the rest, so a name ABC
    // reads Abc.
    const QString caption = QString::fromUtf8(info.name.data(), info.name.size()).left(1) +
                            QString::fromUtf8(info.name.data(), info.name.size()).mid(1).toLower();
    // The object name is the format's radioButton name, which ConnectCommands finds the button by.
    auto* radio = Named(new QRadioButton(caption, group), info.radioButton.data(), caption);
    radio->setAutoExclusive(false);  // the logic keeps the three as one group
    groupLayout->addWidget(radio);
  }
  groupLayout->addWidget(button("InfoBtn", "Info...", "Information about (un)available packers..."));
  side->addWidget(group);
  side->addStretch();

  auto* top = new QHBoxLayout;
  top->addWidget(listBox_, 1);
  top->addLayout(side);

  auto* label = Named(new QLabel("Pack Name:", area), "Label1", "Pack Name:");
  packName_ = Named(new QLineEdit(area), "Edit2", "Pack Name:");
  packName_->setMaxLength(8);
  // The filter lets eventFilter see the edit's focus loss.
  packName_->installEventFilter(this);
  label->setBuddy(packName_);
  QPushButton* packUp = button("OKBtn", "Pack Up", "Pack files in list into Packname");
  // Marked as the default button; eventFilter gives Enter in the list to the same command.
  packUp->setDefault(true);
  auto* packRow = new QHBoxLayout;
  packRow->addWidget(label);
  packRow->addWidget(packName_);
  packRow->addStretch();
  packRow->addWidget(packUp);

  auto* header = Named(new QWidget(area), "Header1", "Status");
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(0, 0, 0, 0);
  headerLayout->setSpacing(2);
  // Widths fixed from the widest texts each section shows, so the window keeps its size.
  const QString widest[] = {"Files: 000000/000000", "ARJ Method ", " Pack name NOT valid ", " No Quicklist selected "};
  for (std::size_t i = 0; i < headerSections_.size(); ++i) {
    auto* section = new QLabel(header);
    section->setObjectName(QString("Header1Section%1").arg(i));
    section->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Each width is the text's advance in the label's font plus 8, so an advance of 100 gives a
    // section 108 wide.
    const int width = section->fontMetrics().horizontalAdvance(widest[i]) + 8;
    // Every section except the last has a fixed width. The last, with stretch 1, takes whatever
    // space the others leave.
    if (i + 1 < headerSections_.size()) {
      section->setFixedWidth(width);
    } else {
      section->setMinimumWidth(width);  // the last section takes the rest, whatever its text
      section->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    headerLayout->addWidget(section, i + 1 == headerSections_.size() ? 1 : 0);
    headerSections_[i] = section;
  }

  auto* column = new QVBoxLayout(area);
  column->addLayout(top, 1);
  column->addLayout(packRow);
  column->addWidget(header);
  return area;
}

void TListPackage::ConnectCommands() {
  // Pairs each object name with the logic member it runs; each name matches the one given when the
  // control was built.
  static constexpr std::pair<const char*, Handler> kActions[] = {
      {"Newpackage1", &ListPackageLogic::Newpackage1Click},
      {"LoadList1", &ListPackageLogic::LoadList1Click},
      {"MergeList1", &ListPackageLogic::MergeList1Click},
      {"SaveList2", &ListPackageLogic::SaveList2Click},
      {"SelectQuickList1", &ListPackageLogic::SelectQuickList1Click},
      {"Quit1", &ListPackageLogic::Quit1Click},
      {"Undo1", &ListPackageLogic::Undo1Click},
      {"Cut1", &ListPackageLogic::Cut1Click},
      {"Copy1", &ListPackageLogic::Copy1Click},
      {"Paste1", &ListPackageLogic::Paste1Click},
      {"Addfiletolist1", &ListPackageLogic::Addfiletolist1Click},
      {"MenuDel1", &ListPackageLogic::MenuDel1Click},
      {"Options1", &ListPackageLogic::Options1Click},
      {"asArj1", &ListPackageLogic::asArj1Click},
      {"asRar1", &ListPackageLogic::asRar1Click},
      {"asZip1", &ListPackageLogic::asZip1Click},
      {"About1", &ListPackageLogic::About1Click},
  };
  static constexpr std::pair<const char*, Handler> kButtons[] = {
      {"SpdNew", &ListPackageLogic::SpdNewClick},
      {"SpdOpen", &ListPackageLogic::SpdOpenClick},
      {"SpdClose", &ListPackageLogic::SpdCloseClick},
      {"SpdCut1", &ListPackageLogic::SpdCut1Click},
      {"SpdCopy1", &ListPackageLogic::SpdCopy1Click},
      {"SpdPaste1", &ListPackageLogic::SpdPaste1Click},
      {"EditApp1", &ListPackageLogic::EditApp1Click},
      {"SpdClose1", &ListPackageLogic::SpdClose1Click},
      {"QuickList", &ListPackageLogic::QuickListClick},
      {"AddBtn", &ListPackageLogic::AddBtnClick},
      {"DeleteBtn", &ListPackageLogic::DeleteBtnClick},
      {"OKBtn", &ListPackageLogic::OKBtnClick},
      {"InfoBtn", &ListPackageLogic::InfoBtnClick},
  };
  // findChild searches every descendant, so actions owned by the menus and the menu bar are found
  // by name. The init-capture copies the member pointer into the lambda.
  for (const auto& [name, handler] : kActions) {
    connect(findChild<QAction*>(name), &QAction::triggered, this, [this, handler = handler] { Run(handler); });
  }
  for (const auto& [name, handler] : kButtons) {
    connect(findChild<QAbstractButton*>(name), &QAbstractButton::clicked, this,
            [this, handler = handler] { Run(handler); });
  }
  // A click checks a radio button; checking one that was not checked runs its click handler.
  for (const Format format : kAllFormats) {
    // The radios are not auto-exclusive, so the logic decides which one is checked. Whatever the
    // click did to this button's own check, Render then sets every radio from the logic's state.
    connect(findChild<QRadioButton*>(InfoOf(format).radioButton.data()), &QAbstractButton::clicked, this,
            [this, format] {
              // Goes through RunCommand directly, because SetFormatChecked takes arguments that
              // Run's handler form cannot pass.
              RunCommand(desktop_, [this, format] { logic_.SetFormatChecked(format, true); });
              Render();
            });
  }
  // Typing stores the text in the state at once, with no logic handler and no Render.
  connect(packName_, &QLineEdit::textChanged, this,
          [this](const QString& text) { logic_.Window().packName = ToBytes(text); });
  connect(packName_, &QLineEdit::returnPressed, this, [this] {
    RunCommand(desktop_, [this] { logic_.Edit2KeyPress('\r'); });
    Render();
  });
  connect(listBox_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TListPackage::TakeViewSelection);
  // After each model reset, the view's selection is rebuilt from the list.
  connect(model_, &PackageListModel::listReset, this, &TListPackage::ShowCoreSelection);
}

void TListPackage::Run(Handler handler) {
  // The handler is called as a member of logic_, and Render follows, so the widgets show the state
  // the step left.
  RunCommand(desktop_, [this, handler] { (logic_.*handler)(); });
  Render();
}

void TListPackage::Render() {
  const MainWindowState& window = logic_.Window();
  for (std::size_t i = 0; i < kControlCount; ++i) {
    // controls_ is indexed as kControlNames is, and enabled[i] is read at the same index.
    if (auto* action = qobject_cast<QAction*>(controls_[i])) action->setEnabled(window.enabled[i]);
    if (auto* widget = qobject_cast<QWidget*>(controls_[i])) widget->setEnabled(window.enabled[i]);
  }
  for (const Format format : kAllFormats) {
    auto* radio = qobject_cast<QRadioButton*>(controls_[static_cast<std::size_t>(RadioButtonOf(format))]);
    // The checks are set from the state every time, overriding whatever a click left on the
    // button.
    radio->setChecked(window.IsChecked(format));
  }
  for (std::size_t i = 0; i < headerSections_.size(); ++i) headerSections_[i]->setText(ToQString(window.header[i]));
  const QString packName = ToQString(window.packName);
  // The texts are compared first: setText would move the cursor to the end while the user is
  // typing, though the text is already stored.
  if (packName_->text() != packName) packName_->setText(packName);
}

void TListPackage::FocusList() { listBox_->setFocus(); }

void TListPackage::TakeViewSelection(const QItemSelection& selected, const QItemSelection& deselected) {
  // Skips the changes ShowCoreSelection makes, so the list is not written back with what it
  // already holds.
  if (showingCoreSelection_) return;
  PackageList& list = logic_.List();
  // Deselections are applied before selections, so a row in both ends up selected.
  for (const QItemSelectionRange& range : deselected) {
    for (int row = range.top(); row <= range.bottom(); ++row) list.SetSelected(static_cast<std::size_t>(row), false);
  }
  for (const QItemSelectionRange& range : selected) {
    for (int row = range.top(); row <= range.bottom(); ++row) list.SetSelected(static_cast<std::size_t>(row), true);
  }
  // The key-release branch of eventFilter reads this flag to tell that the keyboard changed the
  // selection.
  userChangedSelection_ = true;
}

void TListPackage::ShowCoreSelection() {
  const PackageList& list = logic_.List();
  QItemSelection selection;
  const auto count = static_cast<int>(list.Count());
  // Groups the selected rows into runs. With rows 1, 2 and 5 of 6 selected, this makes the ranges
  // 1 to 2 and 5 to 5.
  for (int row = 0; row < count;) {
    if (!list.IsSelected(static_cast<std::size_t>(row))) {
      ++row;
      continue;
    }
    const int first = row;
    while (row < count && list.IsSelected(static_cast<std::size_t>(row))) ++row;
    // The inner loop stops one past the run, so row - 1 is its last row.
    selection.select(model_->index(first), model_->index(row - 1));
  }
  showingCoreSelection_ = true;
  // ClearAndSelect replaces the view's whole selection; the flag is raised only for this call.
  listBox_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  showingCoreSelection_ = false;
}

bool TListPackage::event(QEvent* event) {
  // The base class handles the event first. Activation then runs FormActivate, and the base's
  // result is returned unchanged.
  const bool handled = QMainWindow::event(event);
  if (event->type() == QEvent::WindowActivate) Run(&ListPackageLogic::FormActivate);
  return handled;
}

bool TListPackage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listBox_->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // The release runs the list's click handler itself. Clearing the flag that a press's selection
    // change set keeps the next key release from running it again.
    userChangedSelection_ = false;
    Run(&ListPackageLogic::ListBox1Click);
  } else if (watched == listBox_ && event->type() == QEvent::KeyPress) {
    const auto key = static_cast<QKeyEvent*>(event)->key();
    // "Pack Up" is the window's default button.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && logic_.Window().IsEnabled(Control::OKBtn)) {
      Run(&ListPackageLogic::OKBtnClick);
      // Enter is consumed so the list view does not also act on it. With Pack Up disabled, the key
      // goes on to the view.
      return true;
    }
  } else if (watched == listBox_ && event->type() == QEvent::KeyRelease && userChangedSelection_) {
    // A selection changed from the keyboard counts as a click in the list.
    userChangedSelection_ = false;
    Run(&ListPackageLogic::ListBox1Click);
  } else if (watched == packName_ && event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Losing focus because the window was deactivated or a popup such as a menu opened does not
    // count as leaving the edit.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      RunCommand(desktop_, [this] { logic_.Edit2Exit(); });
      Render();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TListPackage::closeEvent(QCloseEvent* event) {
  // The close is accepted whatever FormClose did, so the window always closes from here.
  RunCommand(desktop_, [this] { logic_.FormClose(); });
  event->accept();
}

}  // namespace gandrola
