#pragma once

#include <QMainWindow>
#include <array>
#include <functional>

#include "app/list_package_logic.h"
#include "app/main_window_controls.h"

class QLabel;
class QLineEdit;
class QListView;
class QItemSelection;
class QPushButton;
class QRadioButton;

namespace gandrola {

class Desktop;
class PackageListModel;

// The main window: binds its widgets to ListPackageLogic, forwards every event to the handler of
// the same name and shows the logic's state afterwards.
class TListPackage : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window; the program's start-up is FormCreate's, called by whoever starts the program.
  TListPackage(ListPackageLogic& logic, Desktop& desktop);

  // Start-up: reads the settings, probes the archivers and shows what they set.
  void FormCreate();
  // Shows the logic's state in the widgets.
  void Render();
  void FocusList();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Runs a step of the logic through the command wrapper, then shows the state.
  void Run(const std::function<void()>& step);
  // Runs the handler of a control of the table.
  void RunHandler(const ControlInfo& row);
  void BuildMenus();
  void BuildToolbar();
  QWidget* BuildCentralArea();
  QLayout* BuildSide(QWidget* area);
  QLayout* BuildPackRow(QWidget* area);
  QWidget* BuildHeader(QWidget* area);
  QPushButton* MakeButton(Control control, QWidget* parent);
  QRadioButton* MakeRadioButton(Control control, QWidget* parent);
  void ConnectCommands();
  // Handles a drag over or a drop onto the list; false for any other event.
  bool TakeDrop(QEvent* event);
  void TakeViewSelection(const QItemSelection& selected, const QItemSelection& deselected);
  void ShowCoreSelection();

  ListPackageLogic& logic_;
  Desktop& desktop_;
  PackageListModel* model_ = nullptr;
  QListView* listBox_ = nullptr;
  QLineEdit* packName_ = nullptr;
  std::array<QLabel*, 4> headerSections_{};
  std::array<QObject*, kControlCount> controls_{};
  bool shownBefore_ = false;
  bool showingCoreSelection_ = false;
  bool userChangedSelection_ = false;
};

}  // namespace gandrola
