#pragma once
// "Import from Tarvelin Plandor": the CAD product's workbook or XML packet previewed and imported.
#include "PlandorImport.h"
#include "ProductImportDlg.h"

#include <memory>

class TDbObj;

class TImportFromPlandorDialog : public TProductImportDialog
{
    Q_OBJECT
public:
    explicit TImportFromPlandorDialog(TDbObj &aDb, QWidget *aParent = nullptr);

protected:
    void ReadFile(const QString &aFileName) override { FImport.ReadFile(aFileName); }
    TPreviewGroups PreviewGroups() const override { return FImport.PreviewGroups(); }
    void WriteImport() override { FImport.Import(); }

private:
    TPlandorImport FImport;
};

// Asks for the export, previews it and imports on request; true when anything was imported.
bool ShowImportFromPlandor(QWidget *aParent = nullptr);
