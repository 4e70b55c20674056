/*
 * Holds the file names behind the chooser's flat file list and gives each as its row's display and
 * accessible text.
 */
#include "chooser/qt/chooser_file_model.h"

#include "platform/qt/qt_desktop.h"

namespace gandrola {

void ChooserFileModel::SetNames(std::vector<std::string> names) {
  beginResetModel();
  names_ = std::move(names);
  endResetModel();
}

int ChooserFileModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant ChooserFileModel::data(const QModelIndex& index, int role) const {
  // Rows past names_ give no data, so an index left over from before a reset shows nothing.
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= names_.size()) return {};
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  return ToQString(names_[static_cast<std::size_t>(index.row())]);
}

}  // namespace gandrola
