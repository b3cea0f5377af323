#include "TranslationTable.h"

#include "DbBaseLanguageTexts.h"
#include "DbError.h"
#include "DbLanguages.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "DbTranslations.h"
#include "DbTranslationsLabels.h"
#include "ExcelIOdb.h"
#include "ReportLabelTexts.h"
#include "SpreadsheetError.h"
#include "StringUtils.h"
#include "UserInterface.h"
#include "Workbook.h"

#include <QDir>
#include <QTemporaryFile>

#include <stdexcept>

namespace {
constexpr int kLabelCount = 52;

// A gateway write that did not take: the gateway has shown why; the transaction is rolled back.
struct TWriteFailed : std::runtime_error
{
    TWriteFailed() : std::runtime_error("a translation could not be written") {}
};

void Require(bool aWritten)
{
    if (!aWritten)
        throw TWriteFailed();
}

// Replaces the label text of one language; an empty text only removes it.
void ReplaceLabel(const TDbTranslationsLabels &aLabels, int aLabel, int aLanguage, const QString &aText)
{
    aLabels.Delete(aLabel, aLanguage);
    if (TrimText(aText).isEmpty())
        return;
    aLabels.Add(aLabel, aLanguage, aText);
    Require(aLabels.Get(aLabel, aLanguage) == aText);
}

void ReplaceTranslation(const TDbTranslations &aTranslations, int aText, int aLanguage, const QString &aValue)
{
    aTranslations.Delete(aText, aLanguage);
    if (TrimText(aValue).isEmpty())
        return;
    aTranslations.Add(aText, aLanguage, aValue);
    Require(aTranslations.Get(aText, aLanguage) == aValue);
}

void DeleteBaseText(TDbObj &aDb, int aKey)
{
    aDb.Table<TDbTranslations>().DeleteThisBaseLang(aKey);
    aDb.Table<TDbBaseLanguageTexts>().Delete(aKey);
}
} // namespace

static_assert(kLabelCount > 0);

TTranslationTable::TTranslationTable(TDbObj &aDb, TTranslationMode aMode) : FDb(aDb), FMode(aMode) {}

QString TTranslationTable::Caption(TTranslationMode aMode)
{
    switch (aMode) {
    case trLables: return QStringLiteral("Edit label translations");
    case trDescr: return QStringLiteral("Edit description translations");
    case trUI: return QStringLiteral("Edit UI translations");
    }
    return QStringLiteral("Edit translations");
}

void TTranslationTable::LoadTranslationRows()
{
    if (AllReportTexts().size() != AllReportTextNames().size())
        throw std::logic_error("AllReportTexts and AllReportTextNames have different length");
    FLangList.clear();
    FLangSeqNo.clear();
    FRows.clear();
    FDb.Table<TDbLanguages>().LoadTable(FLangList, FLangSeqNo);
    if (FMode == trLables) {
        const auto &labels = FDb.Table<TDbTranslationsLabels>();
        for (int label = 1; label <= kLabelCount; ++label) {
            TData row{label, {}};
            for (int language : std::as_const(FLangSeqNo))
                row.the_text << labels.Get(label, language);
            FRows << row;
        }
        return;
    }
    QStringList texts;
    QList<int> keys;
    FDb.Table<TDbBaseLanguageTexts>().LoadTable(texts, keys, BaseTextType());
    const auto &translations = FDb.Table<TDbTranslations>();
    for (int i = 0; i < keys.size(); ++i) {
        TData row{keys.at(i), {texts.at(i)}};
        QStringList translated;
        QList<int> languages;
        translations.Get(row.no, translated, languages);
        for (int j = 1; j < FLangSeqNo.size(); ++j) {
            const int at = languages.indexOf(FLangSeqNo.at(j));
            row.the_text << (at >= 0 ? translated.at(at) : QString());
        }
        FRows << row;
    }
}

QStringList TTranslationTable::ColumnTitles() const
{
    return FMode == trLables ? QStringList{QString()} + FLangList : FLangList;
}

QString TTranslationTable::CellText(int aRow, int aColumn) const
{
    if (aRow < 0 || aRow >= FRows.size() || aColumn < 0 || aColumn >= ColumnTitles().size())
        return QString();
    const TData &row = FRows.at(aRow);
    if (FMode == trLables)
        return aColumn == 0 ? AllReportTextNames().value(row.no - 1) : row.the_text.value(aColumn - 1);
    return row.the_text.value(aColumn);
}

bool TTranslationTable::IsEditable(int aColumn) const
{
    return aColumn >= (FMode == trLables ? 1 : 0) && aColumn < ColumnTitles().size();
}

bool TTranslationTable::Guarded(const QString &aWhat, const std::function<void()> &aWork) const
{
    try {
        TDbTransaction::run(FDb.SDACCon(), aWork);
        return true;
    } catch (const TWriteFailed &) {
        ErrorDlg(aWhat + QStringLiteral(" failed; nothing was changed."));
    } catch (const TDbError &error) {
        ErrorDlg(aWhat + QStringLiteral(" failed; nothing was changed.\n\n") + error.message());
    } catch (const std::exception &error) {
        ErrorDlg(aWhat + QStringLiteral(" failed; nothing was changed.\n\n") + QString::fromUtf8(error.what()));
    }
    return false;
}

bool TTranslationTable::SetCellText(int aRow, int aColumn, const QString &aText)
{
    if (aRow < 0 || aRow >= FRows.size() || !IsEditable(aColumn))
        return false;
    TData &row = FRows[aRow];
    const int entry = FMode == trLables ? aColumn - 1 : aColumn;
    const int language = FLangSeqNo.at(entry);
    const bool written = Guarded(QStringLiteral("Saving the text"), [&] {
        if (FMode == trLables) {
            ReplaceLabel(FDb.Table<TDbTranslationsLabels>(), row.no, language, aText);
        } else if (entry == 0) {
            FDb.Table<TDbBaseLanguageTexts>().Update(row.no, aText);
        } else {
            ReplaceTranslation(FDb.Table<TDbTranslations>(), row.no, language, aText);
        }
    });
    if (written)
        row.the_text[entry] = aText;
    return written;
}

int TTranslationTable::NewText()
{
    if (FMode == trLables)
        return -1;
    int key = -1;
    if (!Guarded(QStringLiteral("Adding a text"), [&] { key = FDb.Table<TDbBaseLanguageTexts>().Add(QString(), BaseTextType()); }))
        return -1;
    TData row{key, {}};
    for (int i = 0; i < FLangSeqNo.size(); ++i)
        row.the_text << QString();
    FRows << row;
    return int(FRows.size()) - 1;
}

bool TTranslationTable::DeleteRows(QList<int> aRows)
{
    if (FMode == trLables)
        return false;
    std::sort(aRows.begin(), aRows.end());
    aRows.erase(std::unique(aRows.begin(), aRows.end()), aRows.end());
    const bool deleted = Guarded(QStringLiteral("Deleting the texts"), [&] {
        for (int row : std::as_const(aRows))
            if (row >= 0 && row < FRows.size())
                DeleteBaseText(FDb, FRows.at(row).no);
    });
    if (!deleted)
        return false;
    for (auto row = aRows.crbegin(); row != aRows.crend(); ++row)
        if (*row >= 0 && *row < FRows.size())
            FRows.removeAt(*row);
    return true;
}

bool TTranslationTable::DeleteAll()
{
    const bool deleted = Guarded(QStringLiteral("Deleting all texts"), [&] {
        if (FMode == trLables) {
            if (!FLangSeqNo.isEmpty())
                FDb.Table<TDbTranslationsLabels>().DeleteAllButBaseLang(FLangSeqNo.first());
            return;
        }
        for (const TData &row : std::as_const(FRows))
            DeleteBaseText(FDb, row.no);
    });
    LoadTranslationRows();
    return deleted;
}

void TTranslationTable::RemoveAbandonedTexts(TDbObj &aDb)
{
    const auto &texts = aDb.Table<TDbBaseLanguageTexts>();
    int previous = -1;
    for (int key = texts.FindEmpty(); key >= 0 && key != previous; key = texts.FindEmpty()) {
        TDbTransaction::run(aDb.SDACCon(), [&] { DeleteBaseText(aDb, key); });
        previous = key; // a delete that did not take is not tried again
    }
}

TWorkbook TTranslationTable::ExportWorkbook() const
{
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(QStringLiteral("Translations"));
    for (int col = 0; col < FLangList.size(); ++col)
        sheet.setCell(1, col + 1, TCell::string(FLangList.at(col)));
    for (int row = 0; row < FRows.size(); ++row) {
        const QStringList &texts = FRows.at(row).the_text;
        for (int col = 0; col < texts.size(); ++col)
            if (!texts.at(col).isEmpty())
                sheet.setCell(row + 2, col + 1, TCell::string(texts.at(col)));
    }
    const int lastColumn = FRows.isEmpty() ? 1 : std::max(1, int(FRows.last().the_text.size()));
    book.autofitColumns(book.sheetCount(), 1, lastColumn, 1.3);
    return book;
}

QString TTranslationTable::Export() const
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/tmpXXXXXX.xlsx"));
    file.setAutoRemove(false);
    if (!file.open())
        throw std::runtime_error(("Can not create a temporary file: " + file.errorString()).toStdString());
    const QString name = file.fileName();
    file.close();
    TExcelExporter::SaveWorkbook(ExportWorkbook(), name);
    return name;
}

bool TTranslationTable::Import(const QString &aFileName)
{
    TWorkbook book;
    try {
        book = TExcelExporter::OpenWorkbook(aFileName);
    } catch (const TSpreadsheetError &error) {
        ErrorDlg(QStringLiteral("The file \"%1\" could not be read as a workbook.\n\n").arg(aFileName) + error.message());
        return false;
    } catch (const std::exception &error) {
        ErrorDlg(QStringLiteral("The file \"%1\" could not be read as a workbook.\n\n").arg(aFileName)
                 + QString::fromUtf8(error.what()));
        return false;
    }
    return ImportWorkbook(book);
}

QList<int> TTranslationTable::MapColumns(const TWorkbook &aBook, QString &aProblem) const
{
    const TWorksheet &sheet = aBook.active();
    QList<int> columns;
    for (int col = 1; col <= sheet.columnCount(); ++col) {
        const TCell *header = sheet.cell(1, col);
        const QString name = header ? TrimText(TExcelExporter::CellText(aBook, *header)) : QString();
        int language = -1;
        for (int i = 0; i < FLangList.size() && language < 0; ++i)
            if (FLangList.at(i).compare(name, Qt::CaseInsensitive) == 0)
                language = i;
        bool holdsText = false;
        for (int row = 2; row <= sheet.rowCount() && !holdsText; ++row)
            if (const TCell *cell = sheet.cell(row, col))
                holdsText = !TrimText(TExcelExporter::CellText(aBook, *cell)).isEmpty();
        // A column whose texts would go nowhere refuses the whole workbook.
        if (language < 0 && (!name.isEmpty() || holdsText)) {
            aProblem = name.isEmpty()
                ? QStringLiteral("Column %1 holds texts but no language name in row 1.").arg(col)
                : QStringLiteral("Column %1 is headed \"%2\", which is not a language of this project.").arg(col).arg(name);
            return {};
        }
        columns << language;
    }
    if (!columns.contains(0))
        aProblem = QStringLiteral("Row 1 holds no column \"%1\" with the English texts.").arg(FLangList.value(0));
    return aProblem.isEmpty() ? columns : QList<int>();
}

bool TTranslationTable::ImportWorkbook(const TWorkbook &aBook)
{
    if (FLangList.isEmpty())
        LoadTranslationRows();
    QString problem;
    const QList<int> columns = aBook.sheetCount() > 0 ? MapColumns(aBook, problem) : QList<int>();
    if (aBook.sheetCount() == 0)
        problem = QStringLiteral("The workbook holds no sheet.");
    if (!problem.isEmpty()) {
        ErrorDlg(QStringLiteral("The translations cannot be imported; nothing was changed.\n\n") + problem
                 + QStringLiteral("\n\nRow 1 names a language of this project in each column; "
                                  "one column holds the English texts."));
        return false;
    }
    const TWorksheet &sheet = aBook.active();
    ShowProgress(Caption(FMode), QStringLiteral("Importing data. Please wait"), std::max(0, sheet.rowCount() - 1));
    const bool imported = Guarded(QStringLiteral("The import"), [&] {
        for (int row = 2; row <= sheet.rowCount(); ++row) {
            ImportRow(aBook, row, columns);
            StepProgressBar();
        }
    });
    CloseProgress();
    LoadTranslationRows();
    return imported;
}

void TTranslationTable::ImportRow(const TWorkbook &aBook, int aRow, const QList<int> &aColumns) const
{
    const TWorksheet &sheet = aBook.active();
    const auto text = [&](int aCol) {
        const TCell *cell = sheet.cell(aRow, aCol);
        return cell ? TrimText(TExcelExporter::CellText(aBook, *cell)) : QString();
    };
    if (text(1).isEmpty())
        return;
    int key = -1;
    bool isNew = false;
    for (int col = 1; col <= aColumns.size(); ++col) {
        const int language = aColumns.at(col - 1);
        const QString value = text(col);
        if (language < 0 || value.isEmpty())
            continue;
        const int languageKey = FLangSeqNo.at(language);
        if (FMode == trLables) {
            const auto &labels = FDb.Table<TDbTranslationsLabels>();
            if (language == 0) {
                key = labels.GetLabelIdentifier(FLangSeqNo.first(), value);
                if (key < 0)
                    return;
            } else if (key >= 0) {
                ReplaceLabel(labels, key, languageKey, value);
            }
            continue;
        }
        const auto &translations = FDb.Table<TDbTranslations>();
        if (language == 0) {
            const auto &texts = FDb.Table<TDbBaseLanguageTexts>();
            key = texts.GetSeqNo(value, BaseTextType());
            if (key < 0) {
                texts.Add(value, BaseTextType());
                isNew = true;
                key = texts.GetSeqNo(value, BaseTextType());
                Require(key >= 0);
            }
        } else if (key >= 0) {
            if (isNew) {
                translations.Add(key, languageKey, value);
                Require(translations.Get(key, languageKey) == value);
            } else {
                ReplaceTranslation(translations, key, languageKey, value);
            }
        }
    }
}
