// The Terminal sheets: terminal rows and terminals of equipment.
#include "DataImporter.h"

#include "ImportLookUps.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "ImportRowValues.h"
#include "TermPoint.h"
#include "TermRow.h"

using namespace ImportRowValues;

// A terminal row is made when the equipment has none of that name; a terminal that exists is
// left as it is. The check pass writes nothing: it tells existing terminals from new ones.
void TDataImporter::ImportTerminalRow(int aRow)
{
    const QString rowName = MappedText(aRow, "TERM_ROW_SEQ_NO"), terminalName = MappedText(aRow, "TERM_NO");
    const int tag = FLookUps->tags.value(MappedText(aRow, "TAG_SEQ_NO").toLower());
    if (tag <= 0)
        Fail(QStringLiteral("Tag not found."));
    if (rowName.isEmpty() || terminalName.isEmpty())
        Fail(rowName.isEmpty() ? QStringLiteral("Termrow is empty.") : QStringLiteral("Terminal is empty."));
    // The sheet's columns and the table columns that keep them.
    const std::pair<const char *, const char *> texts[] = {
        {"TERM_ROW_SEQ_NO", "TERM_ROW_ID1"}, {"TERM_ROW_DESC", "DESCRIPTION"}, {"TERM_NO", "TERM_NO"}, {"TERM_NO_DESC", "TERM_NO_DESC"}};
    for (const auto &[field, column] : texts)
        for (const auto &mapped : LstFields)
            if (mapped->SheetCol >= 0 && mapped->dbColumnName == QLatin1String(field))
                CheckTextLength(mapped->DisplayName, QLatin1String(column), GetCellString(aRow, mapped->SheetCol));
    auto termRow = TTermRow::GetByTagAndName(FDb.SDACCon(), tag, rowName);
    if (!termRow && Iteration == 1) {
        termRow = std::make_unique<TTermRow>();
        termRow->TAG_SEQ_NO = tag;
        termRow->TERM_ROW_ID1 = rowName;
        termRow->DESCRIPTION = MappedText(aRow, "TERM_ROW_DESC");
        termRow->Save(FDb.SDACCon());
    }
    if (termRow && TTermPoint::GetByTermrowAndName(FDb.SDACCon(), termRow->TERM_ROW_SEQ_NO, terminalName)) {
        Mark(aRow, QStringLiteral("Terminal exists"), TFeedbackFormat::Bad);
        return;
    }
    if (Iteration == 1) {
        TTermPoint terminal;
        terminal.TERM_NO = terminalName;
        terminal.TERM_NO_DESC = MappedText(aRow, "TERM_NO_DESC");
        terminal.TERM_ROW_SEQ_NO = termRow->TERM_ROW_SEQ_NO;
        terminal.Save(FDb.SDACCon());
    }
    // Counted only once the terminal is stored: a row that fails is no import.
    ++ImportCountTotal;
    ++ImportNewCount;
    if (Iteration == 1)
        Mark(aRow, QStringLiteral("Imported"), TFeedbackFormat::Good);
}

void TDataImporter::ImportTerminals()
{
    const int rows = DataRowCount();
    TPassProgress progress(*this, rows);
    TDbTransaction pass(FDb.SDACCon());
    RunRows(rows, [&](int aRow) { ImportTerminalRow(aRow); });
    if (Iteration == 0) {
        FCheckStopped = ImportCancelled;
        pass.rollback();
        return;
    }
    EndWritePass(pass);
}
