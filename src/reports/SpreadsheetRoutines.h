#pragma once
// The spreadsheet routines of the shared dialogs: a list of ";" lines, a list view or a string
// grid (a table model: its header holds the titles) written to a workbook and opened.
#include <QString>
#include <QStringList>

class QAbstractItemModel;

// Nothing for an empty list or a list of one blank line; the workbook is named after aTitle in
// a new private folder under the temporary folder.
void ExportStringListToExcel(const QStringList &aList, const QString &aTitle);
void ExportListViewToExcel(const QAbstractItemModel &aListView, const QString &aTitle);
void ShowStringGridReport(const QAbstractItemModel &aGrid, const QString &aCaption);

// Lets the workbook writers open their files with the desktop's handler (the program calls
// this once at start; without it they start xdg-open). When no program is set to open a
// workbook the user is told so and where the file is.
void InstallDesktopDocumentOpener();
