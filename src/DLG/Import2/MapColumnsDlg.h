#pragma once
// "Map columns": the sheet's column headers on the left, the data type's import fields on the
// right (bold = mandatory for the mode, red while such a field has no column); ">" maps the
// selected column to the selected field, "<" and "<<" give columns back. Embedded in the
// import wizard's mapping page without its OK and Cancel buttons.
#include "ColumnMapping.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QToolButton;
class QTreeWidget;
class TMapTree;

class TMapColumns : public QDialog
{
    Q_OBJECT
public:
    explicit TMapColumns(QWidget *aParent = nullptr);

    // Fills both lists from ColHeaders and FieldsList and maps automatically; with aReadOnly
    // (generated sheets) the buttons stay disabled.
    void Init(bool aReadOnly, bool aShowUpd, bool aShowUpdNC);
    bool CheckMandatoryFields() const { return FMapping.CheckMandatoryFields(); }
    void SetEmbeddedMode(bool aEmbedded);
    bool EmbeddedMode() const { return FEmbeddedMode; }

    void SpeedButtonMapClick();
    void SpeedButtonUnmapClick();
    void SpeedButtonUnmapAllClick();
    // A column dragged onto a field maps them as ">" does; a field dragged back onto the column
    // list is unmapped as with "<". Nothing can be dragged on a read-only (generated) sheet.
    void DropColumnOnField(int aColumn, int aField);
    void DropFieldOnColumns(int aField);
    void ButtonOKClick();

    QList<QPair<QString, int>> ColHeaders; // header text and 1-based column
    TImportFieldList *FieldsList = nullptr; // the importer's, not owned
    TImportMode ImportMode = unNew;
    bool DlgOK = false;
    const TColumnMapping &Mapping() const { return FMapping; }

    TMapTree *vtCol = nullptr;
    TMapTree *vtField = nullptr;
    QToolButton *SpeedButtonMap = nullptr;
    QToolButton *SpeedButtonUnmap = nullptr;
    QToolButton *SpeedButtonUnmapAll = nullptr;

private:
    void Refresh();
    void UpdateSelectionColours();
    int SelectedRow(const QTreeWidget *aTree) const;
    void SelectRow(QTreeWidget *aTree, int aRow);

    TColumnMapping FMapping;
    QDialogButtonBox *FButtons = nullptr;
    bool FEmbeddedMode = false;
    bool FReadOnly = false;
    bool FShowUpd = false;
    bool FShowUpdNC = false;
};
