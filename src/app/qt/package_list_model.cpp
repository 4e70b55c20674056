/*
 * Adapts the core's package list to a Qt list model: the model observes the list while it exists,
 * shows each entry's text for display, tooltip and accessible roles, and turns every change into
 * one reset followed by listReset().
 */
#include "app/qt/package_list_model.h"

#include "platform/qt/qt_desktop.h"

namespace gandrola {

PackageListModel::PackageListModel(PackageList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {
  list_.SetObserver(this);
}

// Unregisters so the list never calls back into a destroyed model.
PackageListModel::~PackageListModel() { list_.SetObserver(nullptr); }

int PackageListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: only the invisible root has rows.
  return parent.isValid() ? 0 : static_cast<int>(list_.Count());
}

QVariant PackageListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || static_cast<std::size_t>(index.row()) >= list_.Count()) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole) return {};
  return ToQString(list_.Text(static_cast<std::size_t>(index.row())));
}

void PackageListModel::ListAboutToChange() { beginResetModel(); }

// The reset ends before listReset() so the view has the new rows when it takes the core's
// selection again.
void PackageListModel::ListChanged() {
  endResetModel();
  emit listReset();
}

}  // namespace gandrola
