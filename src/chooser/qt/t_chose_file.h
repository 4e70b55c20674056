#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QThreadPool>
#include <string>
#include <utility>
#include <vector>

#include "chooser/chooser_logic.h"

class QComboBox;
class QListView;
class QPushButton;
class QTreeView;

namespace gandrola {

class ChooserFileModel;
class DirectoryPathModel;
class Desktop;
class FileSystem;

// "Choose file(s) for List": binds the browsing controls to the file system and forwards OK, the double-click
// and Cancel to ChooserLogic.
class TChoseFile : public QDialog {
  Q_OBJECT

 public:
  TChoseFile(ChooserLogic& logic, FileSystem& fs, Desktop& desktop, QWidget* parent = nullptr);
  ~TChoseFile() override;

  // The directory the lists show.
  const QString& Directory() const { return directory_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // A directory and the names of the directories inside it.
  using DirectoryReading = std::pair<std::string, std::vector<std::string>>;

  void BuildFileList(QWidget* parent);
  void BuildDirectoryList(QWidget* parent);
  void LayOut(QWidget* bevel);
  void ConnectControls();

  void FormActivate();
  void OkBtnClick();
  void FileListBox1DblClick();
  void CancelBtnClick();
  // Shows path in the lists once it is the current directory; a refused change leaves everything as it was.
  void ShowDirectory(const QString& path);
  // After the first directory could not be entered: the nearest of its parents that can be, "/" at the last.
  void ShowNearestParent(const QString& path);
  // The directory, entered already, is the one shown.
  void Shown(const QString& directory);
  void SelectInDirectoryList(const QString& path);
  void SelectVolumeOf(const QString& path);
  // The file list's mask := the patterns of the chosen filter; the list is read again only when they differ.
  void ApplyMask();
  // Reads the shown directory in the background; the names replace the list when they come.
  void ReadFileList();
  // Reads the directories inside the shown one in the background, for the directory list.
  void ReadDirectoryList();
  void FillVolumes();
  ChooserFiles TakeFiles() const;

  FileSystem& fs_;
  Desktop& desktop_;
  ChooserLogic& logic_;
  std::vector<FileFilter> filters_;
  QString directory_;
  std::vector<std::string> mask_;  // the file list's patterns
  std::vector<std::string> volumes_;
  bool shownBefore_ = false;
  bool selectingDirectory_ = false;
  QThreadPool readers_;
  QFutureWatcher<std::vector<std::string>> reading_;
  QFutureWatcher<DirectoryReading> readingDirectories_;

  ChooserFileModel* fileModel_ = nullptr;
  DirectoryPathModel* directoryModel_ = nullptr;
  QListView* fileListBox1_ = nullptr;
  QComboBox* filterComboBox1_ = nullptr;
  QTreeView* directoryListBox1_ = nullptr;
  QComboBox* driveComboBox1_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};

}  // namespace gandrola
