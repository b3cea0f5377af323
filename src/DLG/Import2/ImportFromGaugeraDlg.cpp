#include "ImportFromGaugeraDlg.h"


#include <QLabel>
#include <QPushButton>

TImportFromGaugeraDialog::TImportFromGaugeraDialog(TDbObj &aDb, QWidget *aParent)
    : TProductImportDialog(QStringLiteral("Tarvelin Gaugera"), QStringLiteral("Excel file (*.xls *.xlsx *.XLS *.XLSX)"), aParent),
      FImport(aDb.SDACCon())
{
}

void TImportFromGaugeraDialog::AfterPreview()
{
    ButtonImport->setEnabled(FImport.CablesToBeImportedCount() > 0);
    LabelInfo->setText(FImport.CablesToBeImportedCount() > 0 ? QString() : QStringLiteral("No cables can be imported."));
}

bool ShowImportFromGaugera(QWidget *aParent)
{
    return ShowProductImport<TImportFromGaugeraDialog>(aParent);
}
