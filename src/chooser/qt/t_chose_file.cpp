#include "chooser/qt/t_chose_file.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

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

TChoseFile::TChoseFile(ChooserLogic& logic, ChooserBrowsing& browsing, FileSystem& fs, Desktop& desktop,
                       QWidget* parent)
    : QDialog(parent), fs_(fs), desktop_(desktop), logic_(logic), browsing_(browsing) {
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
  ShowVolumes();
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
  for (const FileFilter& filter : browsing_.Filters()) filterComboBox1_->addItem(ToQString(filter.description));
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
          [this](int index) { Show(browsing_.ChooseVolume(static_cast<std::size_t>(index))); });
  connect(directoryListBox1_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (selectingDirectory_ || !current.isValid()) return;
            // Later, from the event loop: showing a directory refilters the list the view is still working on.
            QMetaObject::invokeMethod(
                this, [this, path = directoryModel_->PathOf(current)] { Show(browsing_.ChooseDirectory(path)); },
                Qt::QueuedConnection);
          });
  connect(filterComboBox1_, &QComboBox::currentIndexChanged, this, &TChoseFile::FilterComboBox1Change);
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

QString TChoseFile::Directory() const { return ToQString(browsing_.State().directory); }

void TChoseFile::showEvent(QShowEvent* event) {
  Show(browsing_.FormShow());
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
  FilterComboBox1Change(filterComboBox1_->currentIndex());
  directoryListBox1_->setFocus(Qt::ActiveWindowFocusReason);
}

void TChoseFile::FilterComboBox1Change(int index) {
  Show(browsing_.ChooseFilter(static_cast<std::size_t>(std::max(0, index))));
}

void TChoseFile::Show(const ChooserRefresh& refresh) {
  ShowVolumes();
  if (refresh.files == FileListReading::Fresh) fileModel_->SetNames({});
  if (refresh.files != FileListReading::None) ReadFileList();
  if (refresh.directoryRow) SelectShownDirectory();
  if (refresh.directories) ReadDirectoryList();
}

void TChoseFile::ShowVolumes() {
  const ChooserState& state = browsing_.State();
  bool same = driveComboBox1_->count() == static_cast<int>(state.volumes.size());
  for (int i = 0; same && i < driveComboBox1_->count(); ++i) {
    same = driveComboBox1_->itemText(i) == ToQString(state.volumes[static_cast<std::size_t>(i)]);
  }
  if (!same) {
    driveComboBox1_->clear();
    for (const std::string& volume : state.volumes) {
      driveComboBox1_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), ToQString(volume));
    }
  }
  driveComboBox1_->setCurrentIndex(static_cast<int>(state.volume));
}

void TChoseFile::ReadFileList() {
  const ChooserState& state = browsing_.State();
  reading_.setFuture(QtConcurrent::run(&readers_, [&fs = fs_, directory = state.directory, mask = state.mask] {
    return ListChooserFiles(fs, directory, mask);
  }));
}

void TChoseFile::ReadDirectoryList() {
  readingDirectories_.setFuture(QtConcurrent::run(&readers_, [&fs = fs_, directory = browsing_.State().directory] {
    return DirectoryReading(directory, ListChooserDirectories(fs, directory));
  }));
}

void TChoseFile::SelectShownDirectory() {
  selectingDirectory_ = true;
  const std::string& directory = browsing_.State().directory;
  if (!directoryModel_->Path().Shows(directory)) directoryModel_->ShowPath(directory);
  // The path is open down to the shown directory, whose subdirectories are one click away.
  for (const QModelIndex& index : directoryModel_->PathIndexes()) directoryListBox1_->expand(index);
  const QModelIndex shown = directoryModel_->ShownIndex();
  directoryListBox1_->setCurrentIndex(shown);
  selectingDirectory_ = false;
  directoryListBox1_->scrollTo(shown);
}

ChooserFiles TChoseFile::TakeFiles() const {
  ChooserFiles files;
  files.directory = browsing_.State().directory;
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
