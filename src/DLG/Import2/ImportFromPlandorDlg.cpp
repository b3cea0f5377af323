#include "ImportFromPlandorDlg.h"

TImportFromPlandorDialog::TImportFromPlandorDialog(TDbObj &aDb, QWidget *aParent)
    : TProductImportDialog(QStringLiteral("Tarvelin Plandor"), QStringLiteral("Excel file (*.XLS *.XLSX *.xls *.xlsx);;XML file (*.XML *.xml)"),
                           aParent),
      FImport(aDb.SDACCon())
{
}

bool ShowImportFromPlandor(QWidget *aParent)
{
    return ShowProductImport<TImportFromPlandorDialog>(aParent);
}
