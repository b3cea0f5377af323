#pragma once
// The translation editor: one row per text, one column per language, cells edited in place;
// new and deleted texts, "Delete all", and the whole grid exported to and imported from a
// workbook.
#include "TranslationTable.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

class TEditTranslations : public QDialog
{
    Q_OBJECT
public:
    TEditTranslations(TTranslationMode aMode, QWidget *aParent = nullptr);

    void LoadTranslationRows();
    void ButtonNewClick();
    void ButtonDeleteClick();
    void ButtonDeleteAllClick();
    void ButtonImportClick();
    // The import of ButtonImportClick with the chosen file.
    bool ImportFile(const QString &aFileName);
    void ButtonExportClick();
    TTranslationTable &Rows() { return *FTable; }

    QTableWidget *VirtualST = nullptr;
    QLabel *LabelCount = nullptr;
    QPushButton *ButtonNew = nullptr;
    QPushButton *ButtonDelete = nullptr;
    QPushButton *ButtonDeleteAll = nullptr;
    QPushButton *ButtonImport = nullptr;
    QPushButton *ButtonExport = nullptr;
    QPushButton *ButtonClose = nullptr;

protected:
    void done(int aResult) override;

private:
    void FillGrid();
    void ShowLineCount();
    void CellChanged(int aRow, int aColumn);

    TTranslationMode FMode;
    std::unique_ptr<TTranslationTable> FTable;
    bool FFilling = false;
};

void ShowEditTranslations(QWidget *aOwner, TTranslationMode aMode);
