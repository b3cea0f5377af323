#pragma once
// A list of codes with their descriptions, each row with a check box: the location and
// segregation choice of the network drawings.
#include "NetworkDrawingSource.h"

#include <QTreeWidget>

class TCodeCheckList : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TCodeCheckList(QWidget *aParent = nullptr);

    // Every row ticked.
    void Fill(const std::vector<TCodeRow> &aRows);
    void SetAllChecked(bool aChecked);
    QStringList CheckedCodes() const;
    bool AnyUnchecked() const;

signals:
    // A row was ticked or unticked by the user or by SetAllChecked.
    void checksChanged();
};
