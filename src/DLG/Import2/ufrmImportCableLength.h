#pragma once
// "Import Cable length": writes an empty site template (pulled card sent, pulled length or
// installed length) and reads a filled one back; the answered workbook is opened afterwards.
#include <QDialog>
#include <functional>

class QComboBox;
#include <QSqlDatabase>
class TImportFileBox;

class TfrmImportCableLength : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmImportCableLength(const QSqlDatabase &aCon, QWidget *aParent = nullptr);

    void btnGenerateTemplateClick();
    void btnImportClick();

    // Where a template is saved; by default a save dialog. Empty: nothing is written.
    std::function<QString()> AskFileName;

    QComboBox *cbTemplateType = nullptr;
    TImportFileBox *ImportBox = nullptr;

private:
    QSqlDatabase FCon;
};

void ShowImportCableLength(QWidget *aParent = nullptr);
