#pragma once
// "Import from Tarvelin Gaugera": the cable-dimensioning product's sheet previewed and imported;
// Import is offered only when a cable can be imported.
#include "GaugeraImport.h"
#include "ProductImportDlg.h"

class TDbObj;

class TImportFromGaugeraDialog : public TProductImportDialog
{
    Q_OBJECT
public:
    explicit TImportFromGaugeraDialog(TDbObj &aDb, QWidget *aParent = nullptr);

protected:
    void ReadFile(const QString &aFileName) override { FImport.ImportDataXLS(aFileName); }
    TPreviewGroups PreviewGroups() const override { return FImport.PreviewGroups(); }
    void WriteImport() override { FImport.Import(); }
    void AfterPreview() override;

private:
    TGaugeraImport FImport;
};

bool ShowImportFromGaugera(QWidget *aParent = nullptr);
