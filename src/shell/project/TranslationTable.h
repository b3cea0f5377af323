#pragma once
// The rows of the translation editor, GUI-free: one row per text with one text per language,
// loaded from the translation gateways of the open project, edited cell by cell, and exported
// to or imported from a workbook (row 1: language names; column 1: the English text). Every
// change runs in one transaction, so a failure midway leaves the tables as they were.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDbObj;
class TWorkbook;

enum TTranslationMode { trLables = 0, trDescr = 1, trUI = 2 };

// One row: the label identifier (mode 0) or the base text key; one text per language.
struct TData
{
    int no = 0;
    QStringList the_text;
};

class TTranslationTable
{
public:
    TTranslationTable(TDbObj &aDb, TTranslationMode aMode);

    TTranslationMode Mode() const { return FMode; }
    static QString Caption(TTranslationMode aMode);
    // Reloads languages and rows.
    void LoadTranslationRows();
    const QStringList &Languages() const { return FLangList; }
    const QList<int> &LanguageKeys() const { return FLangSeqNo; }
    const QList<TData> &Rows() const { return FRows; }
    int LineCount() const { return int(FRows.size()); }
    // Column titles: mode 0 starts with the empty title of the key column.
    QStringList ColumnTitles() const;
    QString CellText(int aRow, int aColumn) const;
    bool IsEditable(int aColumn) const;

    // Commits an edited cell; false (nothing changed) after the failure was shown.
    bool SetCellText(int aRow, int aColumn, const QString &aText);
    // Modes 1 and 2: a new empty base text appended as the last row; its row, -1 on failure.
    int NewText();
    // Modes 1 and 2: the rows' texts with their translations.
    bool DeleteRows(QList<int> aRows);
    // Mode 0: every label text but the English ones; modes 1 and 2: every row. Then reloads.
    bool DeleteAll();
    // Base texts left without a text, of any type, with their translations.
    static void RemoveAbandonedTexts(TDbObj &aDb);

    // The workbook of the rows; Export saves it into a new temporary ".xlsx" file and answers
    // its name (raises when no file can be made).
    TWorkbook ExportWorkbook() const;
    QString Export() const;
    // Reads the workbook and imports it in one transaction; false, with a message shown and
    // nothing changed, when the file cannot be read or its columns do not fit the project.
    bool Import(const QString &aFileName);
    bool ImportWorkbook(const TWorkbook &aBook);

private:
    int BaseTextType() const { return FMode == trUI ? 1 : 0; }
    // The language position of each column of row 1 (index = column - 1); empty and a message
    // when a column names no language of the project or the English column is missing.
    QList<int> MapColumns(const TWorkbook &aBook, QString &aProblem) const;
    void ImportRow(const TWorkbook &aBook, int aRow, const QList<int> &aColumns) const;
    bool Guarded(const QString &aWhat, const std::function<void()> &aWork) const;

    TDbObj &FDb;
    TTranslationMode FMode;
    QStringList FLangList;
    QList<int> FLangSeqNo;
    QList<TData> FRows;
};
