#pragma once
// The dialog "Export to DXF": the locations and segregations to draw, and the export of their
// segments and nodes into a DXF file that the user names.
#include <QDialog>
#include <QString>

#include <functional>

class TDbObj;
class TCodeCheckList;

class TFormExportDXF : public QDialog
{
    Q_OBJECT
public:
    TFormExportDXF(TDbObj &aDb, QWidget *aParent);

    // The ticked codes, each in single quotes (inner ones doubled), joined by ",".
    QString Locations;
    QString Segregations;

    // Asks for the file, starting in the folder given; empty when cancelled. A save dialog
    // unless a test replaces it.
    std::function<QString(const QString &)> FAskFileName;

    TCodeCheckList *LocationList() const { return FLocationList; }
    TCodeCheckList *SegregationList() const { return FSegregationList; }
    // "Export DXF".
    void Export();

private:
    QWidget *MakeListColumn(const QString &aTitle, TCodeCheckList *aList);
    QString AskFileName(const QString &aStartFolder);
    QString TargetFileName();

    TDbObj &FDb;
    TCodeCheckList *FLocationList;
    TCodeCheckList *FSegregationList;
};

// Creates the dialog, fills its lists and shows it modally.
void ShowExportDXFDialog(TDbObj &aDb, QWidget *aParent);
