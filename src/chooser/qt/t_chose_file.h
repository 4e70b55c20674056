#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QThreadPool>
#include <string>
#include <utility>
#include <vector>

#include "chooser/chooser_browsing.h"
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

// "Choose file(s) for List": binds the browsing controls to ChooserBrowsing's state, forwards their events to it
// and reads the lists it asks for in the background; forwards OK, the double-click and Cancel to ChooserLogic.
class TChoseFile : public QDialog {
  Q_OBJECT

 public:
  // fs is what the lists are read from.
  TChoseFile(ChooserLogic& logic, ChooserBrowsing& browsing, FileSystem& fs, Desktop& desktop,
             QWidget* parent = nullptr);
  ~TChoseFile() override;

  // The directory the lists show.
  QString Directory() const;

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
  void FilterComboBox1Change(int index);
  void OkBtnClick();
  void FileListBox1DblClick();
  void CancelBtnClick();
  // Shows the browsing state after a step, and reads what the step asks to be read.
  void Show(const ChooserRefresh& refresh);
  void ShowVolumes();
  // The directory list opens the path down to the shown directory and makes it the current row.
  void SelectShownDirectory();
  // Reads the shown directory in the background; the names replace the list when they come.
  void ReadFileList();
  // Reads the directories inside the shown one in the background, for the directory list.
  void ReadDirectoryList();
  ChooserFiles TakeFiles() const;

  FileSystem& fs_;
  Desktop& desktop_;
  ChooserLogic& logic_;
  ChooserBrowsing& browsing_;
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
