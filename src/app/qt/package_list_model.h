#pragma once

#include <QAbstractListModel>

#include "packlist/package_list.h"

namespace gandrola {

// The list view's model over the core's package list. Every change of the entries arrives as
// one reset, however many entries it touches; listReset() tells the view to take the core's
// selection again.
class PackageListModel : public QAbstractListModel, public PackageListObserver {
  Q_OBJECT

 public:
  explicit PackageListModel(PackageList& list, QObject* parent = nullptr);
  ~PackageListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  void ListAboutToChange() override;
  void ListChanged() override;

 signals:
  void listReset();

 private:
  PackageList& list_;
};

}  // namespace gandrola
