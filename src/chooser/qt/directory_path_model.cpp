/*
 * Shows a DirectoryPath as a tree: a chain of single rows from "/" down to the shown directory,
 * with the names inside the shown directory as that row's children. Each index carries its depth
 * as its internal id, or kInside for a child, so index, parent, rowCount and PathOf work from the
 * id alone. ShowPath resets the whole tree, while SetInside swaps only the children and drops
 * readings for any other directory.
 */
#include "chooser/qt/directory_path_model.h"

#include <utility>

#include "platform/qt/qt_desktop.h"

namespace gandrola {

DirectoryPathModel::DirectoryPathModel(QIcon folder, QObject* parent)
    : QAbstractItemModel(parent), folder_(std::move(folder)) {}

void DirectoryPathModel::ShowPath(const std::string& directory) {
  beginResetModel();
  path_ = DirectoryPath(directory);
  endResetModel();
}

void DirectoryPathModel::SetInside(const std::string& directory, std::vector<std::string> names) {
  if (!path_.Shows(directory)) return;
  const QModelIndex shown = ShownIndex();
  // Removal and insertion are signalled separately, each only when it has rows, since a range from
  // 0 to -1 is not a valid range.
  if (!path_.Inside().empty()) {
    beginRemoveRows(shown, 0, static_cast<int>(path_.Inside().size()) - 1);
    path_.SetInside({});
    endRemoveRows();
  }
  if (names.empty()) return;
  beginInsertRows(shown, 0, static_cast<int>(names.size()) - 1);
  path_.SetInside(std::move(names));
  endInsertRows();
}

QModelIndex DirectoryPathModel::ShownIndex() const { return createIndex(0, 0, ShownDepth()); }

std::vector<QModelIndex> DirectoryPathModel::PathIndexes() const {
  std::vector<QModelIndex> rows;
  for (quintptr depth = 0; depth <= ShownDepth(); ++depth) rows.push_back(createIndex(0, 0, depth));
  return rows;
}

std::string DirectoryPathModel::PathOf(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  if (index.internalId() == kInside) return path_.PathInside(static_cast<std::size_t>(index.row()));
  return path_.PathOfStep(index.internalId());
}

QModelIndex DirectoryPathModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0 || row >= rowCount(parent)) return {};
  if (!parent.isValid()) return createIndex(row, 0, quintptr{0});
  const quintptr depth = parent.internalId();
  // Below the shown depth each row has one child a step deeper; at the shown depth the children
  // are inside rows. With steps "/" and "a", a parent of id 0 gives id 1, and a parent of id 1
  // gives kInside.
  return depth < ShownDepth() ? createIndex(row, 0, depth + 1) : createIndex(row, 0, kInside);
}

QModelIndex DirectoryPathModel::parent(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == 0) return {};
  // A kInside row's parent is the shown row, reached as depth ShownDepth().
  const quintptr depth = index.internalId() == kInside ? ShownDepth() + 1 : index.internalId();
  return createIndex(0, 0, depth - 1);
}

int DirectoryPathModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return 1;
  if (parent.column() != 0 || parent.internalId() == kInside) return 0;
  return parent.internalId() < ShownDepth() ? 1 : static_cast<int>(path_.Inside().size());
}

int DirectoryPathModel::columnCount(const QModelIndex&) const { return 1; }

QVariant DirectoryPathModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DecorationRole) return folder_;
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  if (index.internalId() == kInside) return ToQString(path_.Inside()[static_cast<std::size_t>(index.row())]);
  return ToQString(path_.Steps()[index.internalId()]);
}

}  // namespace gandrola
