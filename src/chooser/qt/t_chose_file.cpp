#include "chooser/qt/t_chose_file.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>

#include "chooser/qt/chooser_file_model.h"
#include "chooser/qt/directory_path_model.h"
#include "chooser/file_list.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/qt/qt_desktop.h"
#include "platform/show_errors.h"

namespace gandrola {
namespace {

constexpr int kClientWidth = 425;
constexpr int kClientHeight = 249;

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

TChoseFile::TChoseFile(ChooserLogic& logic, FileSystem& fs, Desktop& desktop, QWidget* parent)
    : QDialog(parent),
      fs_(fs),
      desktop_(desktop),
      logic_(logic),
      filters_(ParseFilterText(kChooserFilterText)),
      mask_(filters_.front().patterns) {
  // One reading at a time, in the order asked: the user interface keeps a processor of its own.
  readers_.setMaxThreadCount(1);
  setObjectName("ChoseFile");
  setWindowTitle("Choose file(s) for List");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  auto* bevel1 = new QFrame(this);
  bevel1->setObjectName("Bevel1");
  bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  BuildFileList(bevel1);
  BuildDirectoryList(bevel1);
  driveComboBox1_ = new QComboBox(bevel1);
  driveComboBox1_->setObjectName("DriveComboBox1");
  driveComboBox1_->setAccessibleName("Volumes");
  // Mount points can be long: they show whole in the open box, not by widening the dialog.
  driveComboBox1_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  driveComboBox1_->setMinimumContentsLength(8);
  FillVolumes();
  okBtn_ =
      Button("OkBtn", "OK", "Add chosen file to list...", style()->standardIcon(QStyle::SP_DialogOkButton), bevel1);
  okBtn_->setDefault(true);  // Enter in the file list adds the selected files
  cancelBtn_ =
      Button("CancelBtn", "Cancel", "Go back to List...", style()->standardIcon(QStyle::SP_DialogCancelButton), bevel1);
  LayOut(bevel1);
  FixSize(*this, {kClientWidth, kClientHeight});
  ConnectControls();
}

// A reading in the background uses the file system, which goes after the windows.
TChoseFile::~TChoseFile() { readers_.waitForDone(); }

void TChoseFile::BuildFileList(QWidget* parent) {
  fileModel_ = new ChooserFileModel(this);
  fileListBox1_ = new QListView(parent);
  fileListBox1_->setObjectName("FileListBox1");
  fileListBox1_->setAccessibleName("Files");
  fileListBox1_->setModel(fileModel_);
  fileListBox1_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  fileListBox1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fileListBox1_->setUniformItemSizes(true);
  fileListBox1_->setLayoutMode(QListView::Batched);

  filterComboBox1_ = new QComboBox(parent);
  filterComboBox1_->setObjectName("FilterComboBox1");
  filterComboBox1_->setAccessibleName("File type");
  filterComboBox1_->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // each filter's description shows whole
  for (const FileFilter& filter : filters_) filterComboBox1_->addItem(ToQString(filter.description));
}

void TChoseFile::BuildDirectoryList(QWidget* parent) {
  directoryModel_ = new DirectoryPathModel(style()->standardIcon(QStyle::SP_DirIcon), this);
  directoryListBox1_ = new QTreeView(parent);
  directoryListBox1_->setObjectName("DirectoryListBox1");
  directoryListBox1_->setAccessibleName("Directories");
  directoryListBox1_->setModel(directoryModel_);
  directoryListBox1_->setHeaderHidden(true);
  directoryListBox1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  directoryListBox1_->setIndentation(12);
  // The path opens by choosing a directory, not by unfolding it: no branch marks, no folding by the user.
  directoryListBox1_->setRootIsDecorated(false);
  directoryListBox1_->setItemsExpandable(false);
  directoryListBox1_->setExpandsOnDoubleClick(false);
  directoryListBox1_->setUniformRowHeights(true);
  directoryListBox1_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  directoryListBox1_->header()->setStretchLastSection(false);
}

void TChoseFile::LayOut(QWidget* bevel) {
  auto* grid = new QGridLayout(bevel);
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
  outer->addWidget(bevel);
}

// The browsing controls are tied together once; the activation only brings the mask up to date.
void TChoseFile::ConnectControls() {
  connect(driveComboBox1_, &QComboBox::activated, this,
          [this](int index) { ShowDirectory(ToQString(volumes_[static_cast<std::size_t>(index)])); });
  connect(directoryListBox1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (selectingDirectory_ || !current.isValid()) return;
            // Later, from the event loop: showing a directory refilters the list the view is still working on.
            const QString path = ToQString(directoryModel_->PathOf(current));
            QMetaObject::invokeMethod(
                this, [this, path] { ShowDirectory(path); }, Qt::QueuedConnection);
          });
  connect(filterComboBox1_, &QComboBox::currentIndexChanged, this, &TChoseFile::ApplyMask);
  connect(&reading_, &QFutureWatcher<std::vector<std::string>>::finished, this,
          [this] { fileModel_->SetNames(reading_.future().takeResult()); });
  connect(&readingDirectories_, &QFutureWatcher<DirectoryReading>::finished, this, [this] {
    DirectoryReading read = readingDirectories_.future().takeResult();
    directoryModel_->SetInside(read.first, std::move(read.second));
  });
  connect(okBtn_, &QPushButton::clicked, this, &TChoseFile::OkBtnClick);
  connect(cancelBtn_, &QPushButton::clicked, this, &TChoseFile::CancelBtnClick);
  connect(fileListBox1_, &QListView::doubleClicked, this, &TChoseFile::FileListBox1DblClick);
}

void TChoseFile::showEvent(QShowEvent* event) {
  FillVolumes();
  if (!shownBefore_) {
    shownBefore_ = true;
    std::string current = "/";
    RunShowingErrors(desktop_, [this, &current] { current = fs_.CurrentDirectory(); });
    ShowDirectory(ToQString(current));
  } else {
    SelectVolumeOf(directory_);
    ReadDirectoryList();  // what is inside may have changed since the last showing
  }
  CentreOnScreen(*this);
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
  const std::vector<std::string>& patterns = filters_[static_cast<std::size_t>(chosen)].patterns;
  if (patterns == mask_) return;
  mask_ = patterns;
  // A fresh reading of the file list makes its directory the current one.
  RunShowingErrors(desktop_, [this] { logic_.ShowDirectory(ToBytes(directory_)); });
  ReadFileList();
}

void TChoseFile::ReadFileList() {
  reading_.setFuture(QtConcurrent::run(&readers_, [&fs = fs_, directory = ToBytes(directory_), mask = mask_] {
    return ListChooserFiles(fs, directory, mask);
  }));
}

void TChoseFile::ReadDirectoryList() {
  readingDirectories_.setFuture(QtConcurrent::run(&readers_, [&fs = fs_, directory = ToBytes(directory_)] {
    return DirectoryReading(directory, ListChooserDirectories(fs, directory));
  }));
}

void TChoseFile::ShowDirectory(const QString& path) {
  bool changed = false;
  RunShowingErrors(desktop_, [this, &path, &changed] {
    logic_.ShowDirectory(ToBytes(path));
    changed = true;
  });
  if (!changed && directory_.isEmpty()) {
    // The message has said why (a path that is not UTF-8, say); the chooser never shows no directory, or
    // a later reading would list whatever the current directory is.
    ShowNearestParent(path);
    return;
  }
  if (!changed) {
    SelectInDirectoryList(directory_);
    return;
  }
  Shown(QDir::cleanPath(path));
}

void TChoseFile::ShowNearestParent(const QString& path) {
  QString parent = QDir::cleanPath(path);
  while (parent != "/") {
    parent = QDir::cleanPath(parent + "/..");
    try {
      logic_.ShowDirectory(ToBytes(parent));
      break;
    } catch (const std::exception&) {
      // said once already, for the directory asked for: the next parent is tried
    }
  }
  Shown(parent);
}

void TChoseFile::Shown(const QString& directory) {
  directory_ = directory;
  fileModel_->SetNames({});
  ReadFileList();
  SelectInDirectoryList(directory_);
  ReadDirectoryList();
  SelectVolumeOf(directory_);
}

void TChoseFile::SelectInDirectoryList(const QString& path) {
  selectingDirectory_ = true;
  const std::string directory = ToBytes(path);
  if (directory != directoryModel_->PathOf(directoryModel_->ShownIndex())) directoryModel_->ShowPath(directory);
  // The path is open down to the shown directory, whose subdirectories are one click away.
  for (const QModelIndex& index : directoryModel_->PathIndexes()) directoryListBox1_->expand(index);
  const QModelIndex shown = directoryModel_->ShownIndex();
  directoryListBox1_->setCurrentIndex(shown);
  selectingDirectory_ = false;
  directoryListBox1_->scrollTo(shown);
}

void TChoseFile::FillVolumes() {
  std::vector<std::string> mountPoints;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (volume.isValid() && volume.isReady()) mountPoints.push_back(ToBytes(volume.rootPath()));
  }
  volumes_ = OrderVolumes(std::move(mountPoints));
  driveComboBox1_->clear();
  for (const std::string& volume : volumes_) {
    driveComboBox1_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), ToQString(volume));
  }
}

void TChoseFile::SelectVolumeOf(const QString& path) {
  driveComboBox1_->setCurrentIndex(static_cast<int>(VolumeIndexOf(ToBytes(path), volumes_)));
}

ChooserFiles TChoseFile::TakeFiles() const {
  ChooserFiles files;
  files.directory = ToBytes(directory_);
  files.names = fileModel_->Names();
  files.selected.assign(files.names.size(), false);
  // By ranges: a list of every selected row would be as long as the selection.
  for (const QItemSelectionRange& range : fileListBox1_->selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) files.selected[static_cast<std::size_t>(row)] = true;
  }
  return files;
}

void TChoseFile::OkBtnClick() {
  RunShowingErrors(desktop_, [this] { logic_.OkBtnClick(TakeFiles()); });
}

void TChoseFile::FileListBox1DblClick() {
  RunShowingErrors(desktop_, [this] { logic_.FileListBox1DblClick(TakeFiles()); });
}

void TChoseFile::CancelBtnClick() {
  RunShowingErrors(desktop_, [this] { logic_.CancelBtnClick(); });
}

}  // namespace gandrola
