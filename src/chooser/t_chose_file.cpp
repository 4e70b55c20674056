#include "chooser/t_chose_file.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/list_package_logic.h"
#include "app/run_command.h"
#include "chooser/t_gauge_dlg.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/qt_desktop.h"

namespace gandrola {
namespace {

constexpr int kClientWidth = 425;
constexpr int kClientHeight = 249;

// One icon per kind and no file type lookup: the default provider reads every file's content to name its type,
// which keeps a directory of 100,000 files busy for minutes.
class PlainIcons : public QAbstractFileIconProvider {
 public:
  explicit PlainIcons(const QStyle* style)
      : file_(style->standardIcon(QStyle::SP_FileIcon)), folder_(style->standardIcon(QStyle::SP_DirIcon)) {}
  QIcon icon(IconType type) const override { return type == Folder ? folder_ : file_; }
  QIcon icon(const QFileInfo& info) const override { return info.isDir() ? folder_ : file_; }
  QString type(const QFileInfo& info) const override { return info.isDir() ? "Folder" : "File"; }

 private:
  QIcon file_;
  QIcon folder_;
};

QStringList ToQStringList(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << ToQString(text);
  return list;
}

// Whether path is directory or lies below it.
bool IsWithin(const QString& path, const QString& directory) {
  if (directory == "/") return path.startsWith('/');
  return path == directory || path.startsWith(directory + '/');
}

QPushButton* Button(const char* name, const QString& caption, const QString& hint, const QIcon& glyph,
                    QWidget* parent) {
  auto* button = new QPushButton(glyph, caption, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setAccessibleName(caption);
  button->setAccessibleDescription(hint);
  return button;
}

}  // namespace

// The directory list as a path: the shown directory, the directories above it and the ones right in it. The user
// sees where the list is and where it can go, without scrolling past the siblings of every directory above.
class TChoseFile::ShownPathFilter : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void SetShownDirectory(const QString& directory) {
    shown_ = directory;
    invalidateFilter();
  }

  // Only the path is open: a directory inside the shown one shows no branch mark.
  bool hasChildren(const QModelIndex& parent) const override {
    if (!parent.isValid()) return true;
    return IsWithin(shown_, static_cast<const QFileSystemModel*>(sourceModel())->filePath(mapToSource(parent))) &&
           QSortFilterProxyModel::hasChildren(parent);
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
    return files->filePath(parent) == shown_ || IsWithin(shown_, files->filePath(files->index(row, 0, parent)));
  }

 private:
  QString shown_;
};

TChoseFile::TChoseFile(ListPackageLogic& main, Desktop& desktop, QWidget* parent)
    : QDialog(parent),
      main_(main),
      desktop_(desktop),
      logic_(main, *this),
      filters_(ParseFilterText(kChooserFilterText)) {
  setObjectName("ChoseFile");
  setWindowTitle("Choose file(s) for List");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);

  icons_ = std::make_unique<PlainIcons>(style());
  auto* bevel1 = new QFrame(this);
  bevel1->setObjectName("Bevel1");
  bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);

  mask_ = ToQStringList(filters_.front().patterns);
  fileListBox1_ = new QListView(bevel1);
  fileListBox1_->setObjectName("FileListBox1");
  fileListBox1_->setAccessibleName("Files");
  fileListBox1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  fileListBox1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fileListBox1_->setUniformItemSizes(true);
  fileListBox1_->setLayoutMode(QListView::Batched);

  filterComboBox1_ = new QComboBox(bevel1);
  filterComboBox1_->setObjectName("FilterComboBox1");
  filterComboBox1_->setAccessibleName("File type");
  for (const FileFilter& filter : filters_) filterComboBox1_->addItem(ToQString(filter.description));

  directoryModel_ = new QFileSystemModel(this);
  directoryModel_->setIconProvider(icons_.get());
  directoryModel_->setReadOnly(true);
  directoryModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  directoryModel_->setRootPath("/");
  shownPath_ = new ShownPathFilter(this);
  shownPath_->setSourceModel(directoryModel_);
  directoryListBox1_ = new QTreeView(bevel1);
  directoryListBox1_->setObjectName("DirectoryListBox1");
  directoryListBox1_->setAccessibleName("Directories");
  directoryListBox1_->setModel(shownPath_);
  directoryListBox1_->setHeaderHidden(true);
  for (int column = 1; column < directoryModel_->columnCount(); ++column) directoryListBox1_->hideColumn(column);
  directoryListBox1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  directoryListBox1_->setIndentation(12);
  // The path opens by choosing a directory, not by unfolding it: no branch marks, no folding by the user.
  directoryListBox1_->setRootIsDecorated(false);
  directoryListBox1_->setItemsExpandable(false);
  directoryListBox1_->setExpandsOnDoubleClick(false);
  directoryListBox1_->setUniformRowHeights(true);
  directoryListBox1_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  directoryListBox1_->header()->setStretchLastSection(false);

  driveComboBox1_ = new QComboBox(bevel1);
  driveComboBox1_->setObjectName("DriveComboBox1");
  driveComboBox1_->setAccessibleName("Volumes");
  FillVolumes();

  okBtn_ =
      Button("OkBtn", "OK", "Add chosen file to list...", style()->standardIcon(QStyle::SP_DialogOkButton), bevel1);
  cancelBtn_ =
      Button("CancelBtn", "Cancel", "Go back to List...", style()->standardIcon(QStyle::SP_DialogCancelButton), bevel1);

  auto* grid = new QGridLayout(bevel1);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->addWidget(fileListBox1_, 0, 0);
  grid->addWidget(filterComboBox1_, 1, 0);
  grid->addWidget(directoryListBox1_, 0, 1);
  grid->addWidget(driveComboBox1_, 1, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(okBtn_);
  buttons->addWidget(cancelBtn_);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 2, 2, 1);
  grid->setColumnStretch(0, 5);
  grid->setColumnStretch(1, 6);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->addWidget(bevel1);

  // The browsing controls are tied together once; the activation only brings the mask up to date.
  connect(driveComboBox1_, &QComboBox::activated, this,
          [this](int index) { ShowDirectory(driveComboBox1_->itemData(index).toString()); });
  connect(directoryListBox1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (selectingDirectory_ || !current.isValid()) return;
            // Later, from the event loop: showing a directory refilters the list the view is still working on.
            const QString path = directoryModel_->filePath(shownPath_->mapToSource(current));
            QMetaObject::invokeMethod(
                this, [this, path] { ShowDirectory(path); }, Qt::QueuedConnection);
          });
  connect(filterComboBox1_, &QComboBox::currentIndexChanged, this, &TChoseFile::ApplyMask);
  connect(okBtn_, &QPushButton::clicked, this, &TChoseFile::OkBtnClick);
  connect(cancelBtn_, &QPushButton::clicked, this, &TChoseFile::CancelBtnClick);
  connect(fileListBox1_, &QListView::doubleClicked, this, &TChoseFile::FileListBox1DblClick);
}

TChoseFile::~TChoseFile() {
  // The models ask the icon provider from their reading threads: they go before it.
  delete fileModel_;
  delete shownPath_;
  delete directoryModel_;
}

void TChoseFile::showEvent(QShowEvent* event) {
  FillVolumes();
  if (!shownBefore_) {
    shownBefore_ = true;
    std::string current = "/";
    RunCommand(desktop_, [this, &current] { current = main_.Files().CurrentDirectory(); });
    ShowDirectory(ToQString(current));
  } else {
    SelectVolumeOf(directory_);
  }
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  QDialog::showEvent(event);
  // Once per showing, as it appears, whether or not the window manager activates it.
  FormActivate();
}

void TChoseFile::keyPressEvent(QKeyEvent* event) {
  // Escape presses Cancel, so that it brings the main window to the front as Cancel does.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    cancelBtn_->click();
    return;
  }
  // Moving in the directory list already opens each directory; Enter there must not press OK as well.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && directoryListBox1_->hasFocus()) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TChoseFile::FormActivate() {
  ApplyMask();
  directoryListBox1_->setFocus(Qt::ActiveWindowFocusReason);
}

void TChoseFile::ApplyMask() {
  const int chosen = std::max(0, filterComboBox1_->currentIndex());
  const QStringList patterns = ToQStringList(filters_[static_cast<std::size_t>(chosen)].patterns);
  if (patterns == mask_) return;
  mask_ = patterns;
  // A fresh reading of the file list makes its directory the current one.
  RunCommand(desktop_, [this] { logic_.ShowDirectory(ToBytes(directory_)); });
  ReadFileList();
}

void TChoseFile::ReadFileList() {
  // A fresh model each time: one that was rooted in a subdirectory goes on listing that directory as a file.
  auto* model = new QFileSystemModel(this);
  model->setIconProvider(icons_.get());
  model->setReadOnly(true);
  model->setFilter(QDir::Files);  // ordinary files: regular ones after links, not hidden
  model->setNameFilterDisables(false);
  model->setNameFilters(mask_);
  QItemSelectionModel* oldSelection = fileListBox1_->selectionModel();
  QFileSystemModel* oldModel = fileModel_;
  fileModel_ = model;
  fileListBox1_->setModel(model);
  fileListBox1_->setRootIndex(model->setRootPath(directory_));
  delete oldSelection;
  delete oldModel;
}

void TChoseFile::ShowDirectory(const QString& path) {
  bool changed = false;
  RunCommand(desktop_, [this, &path, &changed] {
    logic_.ShowDirectory(ToBytes(path));
    changed = true;
  });
  if (!changed) {
    SelectInDirectoryList(directory_);
    return;
  }
  directory_ = QDir::cleanPath(path);
  ReadFileList();
  SelectInDirectoryList(directory_);
  SelectVolumeOf(directory_);
}

void TChoseFile::SelectInDirectoryList(const QString& path) {
  selectingDirectory_ = true;
  shownPath_->SetShownDirectory(path);
  const QModelIndex index = shownPath_->mapFromSource(directoryModel_->index(path));
  for (QModelIndex above = index.parent(); above.isValid(); above = above.parent()) directoryListBox1_->expand(above);
  directoryListBox1_->expand(index);  // its subdirectories, one click away
  directoryListBox1_->setCurrentIndex(index);
  selectingDirectory_ = false;
  directoryListBox1_->scrollTo(index);
}

void TChoseFile::FillVolumes() {
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) roots << volume.rootPath();
  }
  roots.removeAll("/");
  roots.sort();
  roots.prepend("/");
  driveComboBox1_->clear();
  for (const QString& root : roots) driveComboBox1_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), root, root);
}

void TChoseFile::SelectVolumeOf(const QString& path) {
  int best = 0;
  for (int i = 0; i < driveComboBox1_->count(); ++i) {
    const QString root = driveComboBox1_->itemData(i).toString();
    if (IsWithin(path, root) && root.size() > driveComboBox1_->itemData(best).toString().size()) best = i;
  }
  driveComboBox1_->setCurrentIndex(best);
}

ChooserFiles TChoseFile::TakeFiles() const {
  ChooserFiles files;
  files.directory = ToBytes(directory_);
  const QModelIndex root = fileListBox1_->rootIndex();
  const int rows = fileModel_->rowCount(root);
  files.names.reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    files.names.push_back(ToBytes(fileModel_->fileName(fileModel_->index(row, 0, root))));
  }
  files.selected.assign(files.names.size(), false);
  for (const QItemSelectionRange& range : fileListBox1_->selectionModel()->selection()) {
    if (range.parent() != root) continue;
    for (int row = range.top(); row <= range.bottom() && row < rows; ++row) {
      files.selected[static_cast<std::size_t>(row)] = true;
    }
  }
  return files;
}

void TChoseFile::OkBtnClick() {
  RunCommand(desktop_, [this] { logic_.OkBtnClick(TakeFiles()); });
}

void TChoseFile::FileListBox1DblClick() {
  RunCommand(desktop_, [this] { logic_.FileListBox1DblClick(TakeFiles()); });
}

void TChoseFile::CancelBtnClick() {
  RunCommand(desktop_, [this] { logic_.CancelBtnClick(); });
}

void TChoseFile::ShowGauge() {
  gauge_->show();
  gauge_->raise();
  gauge_->activateWindow();
}

void TChoseFile::CloseChooser(bool ok) { done(ok ? QDialog::Accepted : QDialog::Rejected); }

void TChoseFile::CloseGauge() { gauge_->hide(); }

void TChoseFile::SetTimerEnabled(bool enabled) { gauge_->SetTimerEnabled(enabled); }

void TChoseFile::ShowProgress(int percent) { gauge_->ShowProgress(percent); }

void TChoseFile::BringMainWindowToFront() {
  QWidget* mainWindow = parentWidget();
  if (mainWindow == nullptr) return;
  mainWindow->show();
  mainWindow->raise();
  mainWindow->activateWindow();
}

}  // namespace gandrola
