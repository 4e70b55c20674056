#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <string>
#include <vector>

#include "chooser/directory_path.h"

namespace gandrola {

// The chooser's directory list over a DirectoryPath: the steps down to the shown directory nest one
// in the other, the directories inside the shown one are its children.
class DirectoryPathModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit DirectoryPathModel(QIcon folder, QObject* parent = nullptr);

  // Shows the path of directory (absolute, clean), with nothing inside it yet.
  void ShowPath(const std::string& directory);
  // The directories inside the shown one, in the order to show; ignored unless directory is still shown.
  void SetInside(const std::string& directory, std::vector<std::string> names);

  const DirectoryPath& Path() const { return path_; }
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

  quintptr ShownDepth() const { return path_.Steps().size() - 1; }

  QIcon folder_;
  DirectoryPath path_;
};

}  // namespace gandrola
