#pragma once
// "Import Cable drum data": reads back new names, order lengths and closed marks from the drums'
// bill of quantities; with a name conflict the marked copy is opened.
#include <QDialog>
#include <QSqlDatabase>

class TImportFileBox;

class TfrmImportDrumData : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmImportDrumData(const QSqlDatabase &aCon, QWidget *aParent = nullptr);

    void btnImportClick();

    TImportFileBox *ImportBox = nullptr;

private:
    QSqlDatabase FCon;
};

void ShowImportDrumData(QWidget *aParent = nullptr);
