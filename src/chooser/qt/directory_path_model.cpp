#include "chooser/qt/directory_path_model.h"

#include "platform/qt/qt_desktop.h"

namespace gandrola {

DirectoryPathModel::DirectoryPathModel(QIcon folder, QObject* parent)
    : QAbstractItemModel(parent), folder_(std::move(folder)), shown_("/"), path_{"/"} {}

void DirectoryPathModel::ShowPath(const std::string& directory) {
  beginResetModel();
  shown_ = directory;
  path_ = {"/"};
  for (std::size_t start = 1; start < directory.size();) {
    const std::size_t slash = std::min(directory.find('/', start), directory.size());
    if (slash > start) path_.push_back(directory.substr(start, slash - start));
    start = slash + 1;
  }
  inside_.clear();
  endResetModel();
}

void DirectoryPathModel::SetInside(const std::string& directory, std::vector<std::string> names) {
  if (directory != shown_) return;
  const QModelIndex shown = ShownIndex();
  if (!inside_.empty()) {
    beginRemoveRows(shown, 0, static_cast<int>(inside_.size()) - 1);
    inside_.clear();
    endRemoveRows();
  }
  if (names.empty()) return;
  beginInsertRows(shown, 0, static_cast<int>(names.size()) - 1);
  inside_ = std::move(names);
  endInsertRows();
}

QModelIndex DirectoryPathModel::ShownIndex() const { return createIndex(0, 0, quintptr{path_.size() - 1}); }

std::vector<QModelIndex> DirectoryPathModel::PathIndexes() const {
  std::vector<QModelIndex> rows;
  for (quintptr depth = 0; depth < path_.size(); ++depth) rows.push_back(createIndex(0, 0, depth));
  return rows;
}

std::string DirectoryPathModel::PathOf(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  const bool inside = index.internalId() == kInside;
  const std::size_t depth = inside ? path_.size() - 1 : index.internalId();
  std::string path;
  for (std::size_t i = 1; i <= depth; ++i) path += "/" + path_[i];
  if (inside) path += "/" + inside_[static_cast<std::size_t>(index.row())];
  return path.empty() ? "/" : path;
}

QModelIndex DirectoryPathModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column != 0 || row >= rowCount(parent)) return {};
  if (!parent.isValid()) return createIndex(row, 0, quintptr{0});
  const quintptr depth = parent.internalId();
  return depth + 1 < path_.size() ? createIndex(row, 0, depth + 1) : createIndex(row, 0, kInside);
}

QModelIndex DirectoryPathModel::parent(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == 0) return {};
  const quintptr depth = index.internalId() == kInside ? path_.size() : index.internalId();
  return createIndex(0, 0, depth - 1);
}

int DirectoryPathModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return 1;
  if (parent.column() != 0 || parent.internalId() == kInside) return 0;
  return parent.internalId() + 1 < path_.size() ? 1 : static_cast<int>(inside_.size());
}

int DirectoryPathModel::columnCount(const QModelIndex&) const { return 1; }

QVariant DirectoryPathModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DecorationRole) return folder_;
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  const bool inside = index.internalId() == kInside;
  return ToQString(inside ? inside_[static_cast<std::size_t>(index.row())] : path_[index.internalId()]);
}

}  // namespace gandrola
