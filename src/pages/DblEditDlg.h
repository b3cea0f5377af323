#pragma once
// A dialog of up to three values under one group caption (the first in upper case); Enter in
// any field is OK. With an empty third label the third field is hidden.
#include <QDialog>

class QLineEdit;

class TDblEditDialog : public QDialog
{
    Q_OBJECT
public:
    TDblEditDialog(const QString &aCaption, const QString &aGroupCaption, const QStringList &aLabels,
                   const QStringList &aValues, QWidget *aParent = nullptr);

    QLineEdit *Fields[3] = {};
};

// True on OK; the three values come back trimmed.
bool ShowDblEditDialog(const QString &aCaption, const QString &aGroupCaption, const QString &aLabel1,
                       const QString &aLabel2, const QString &aLabel3, QString &aValue1, QString &aValue2,
                       QString &aValue3, QWidget *aParent = nullptr);
