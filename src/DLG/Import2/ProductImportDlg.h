#pragma once
// The frame the two product imports share: "Import data" over a tree that lists, per group, what
// the file holds and what is new, an information line, and Import and Cancel. Import writes in
// one transaction; afterwards the dialog closes either way.
#include "DbObj.h"
#include "GlobalData.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;

class TProductImportDialog : public QDialog
{
    Q_OBJECT
public:
    using TPreviewGroups = QList<QPair<QString, QStringList>>;

    // Asks for the file (aFilter) and reads it; false when the user cancels.
    bool ImportData();
    // Reads aFileName into the preview.
    void LoadFile(const QString &aFileName);
    void ButtonImportClick();

    bool ImportDone = false;
    QTreeWidget *vt = nullptr;
    QLabel *LabelInfo = nullptr;
    QPushButton *ButtonImport = nullptr;
    QPushButton *ButtonCancel = nullptr;

protected:
    TProductImportDialog(const QString &aProduct, const QString &aFilter, QWidget *aParent);
    virtual void ReadFile(const QString &aFileName) = 0;
    virtual TPreviewGroups PreviewGroups() const = 0;
    virtual void WriteImport() = 0;
    // Called after the preview is filled.
    virtual void AfterPreview() {}

private:
    QString FFilter;
};

// Asks for the file, shows the preview and imports on request; true when anything was imported.
template <class Dialog>
bool ShowProductImport(QWidget *aParent)
{
    if (!GlobalData || !GlobalData->Db)
        return false;
    Dialog dialog(*GlobalData->Db, aParent);
    if (dialog.ImportData())
        dialog.exec();
    return dialog.ImportDone;
}
