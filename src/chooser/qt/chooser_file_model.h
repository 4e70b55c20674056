#pragma once

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace gandrola {

// The chooser's file list: the names of one reading of a directory, nothing more per file.
class ChooserFileModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Shows names in place of what was shown; the selection goes with the old names.
  void SetNames(std::vector<std::string> names);
  const std::vector<std::string>& Names() const { return names_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  std::vector<std::string> names_;
};

}  // namespace gandrola
