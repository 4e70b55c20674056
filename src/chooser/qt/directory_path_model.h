#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <string>
#include <vector>

namespace gandrola {

// The chooser's directory list as a path: "/", the directories down to the shown one, and the
// directories right inside it. The user sees where the list is and where it can go, and nothing
// else of the file system is read or held.
class DirectoryPathModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit DirectoryPathModel(QIcon folder, QObject* parent = nullptr);

  // Shows the path of directory (absolute, clean), with nothing inside it yet.
  void ShowPath(const std::string& directory);
  // The directories inside the shown one, in the order to show; ignored unless directory is still shown.
  void SetInside(const std::string& directory, std::vector<std::string> names);

  // The shown directory's row.
  QModelIndex ShownIndex() const;
  // The directories down to the shown one, from "/", as rows of the list.
  std::vector<QModelIndex> PathIndexes() const;
  // The absolute path of a row.
  std::string PathOf(const QModelIndex& index) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  // A row's internal id: its depth on the path (0 for "/"), or kInside for a directory inside the shown one.
  static constexpr quintptr kInside = ~quintptr{0};

  QIcon folder_;
  std::string shown_;
  std::vector<std::string> path_;    // "/" and the names down to the shown directory
  std::vector<std::string> inside_;  // the names right inside it
};

}  // namespace gandrola
