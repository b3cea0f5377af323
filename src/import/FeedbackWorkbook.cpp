#include "FeedbackWorkbook.h"

#include "SpreadsheetError.h"
#include "XlsxPackage.h"
#include "XlsxWriter.h"

TFeedbackWorkbook::TFeedbackWorkbook(const QString &aFileName, const TWorkbook &aBook) : mSheet(aBook.activeSheet())
{
    try {
        mPackage = std::make_unique<TXlsxPackage>(aFileName);
    } catch (const TSpreadsheetError &) {
    }
    if (!mPackage || !mPackage->hasStylesPart()) {
        // An .xls, or a package whose cells could take no status format: a copy of its values.
        mPackage.reset();
        mBook = aBook;
        return;
    }
    // The package keeps the cells; the model holds the header and what this copy writes, so
    // that the workbook is not held twice.
    for (int s = 1; s <= aBook.sheetCount(); ++s)
        mBook.addSheet(aBook.sheet(s).name());
    const auto header = aBook.sheet(mSheet).rows().constFind(1);
    if (header != aBook.sheet(mSheet).rows().cend())
        for (auto c = header->cbegin(); c != header->cend(); ++c)
            mBook.sheet(mSheet).setCell(1, c.key(), TCell::string(aBook.displayText(*c)));
}

TFeedbackWorkbook::~TFeedbackWorkbook() = default;

TCellFormat TFeedbackWorkbook::FormatOf(TFeedbackFormat aFormat)
{
    // The looks of the spreadsheet's built-in styles Good, Bad, Neutral, Accent1, Accent4, Accent6.
    TCellFormat format;
    switch (aFormat) {
    case TFeedbackFormat::Normal: break;
    case TFeedbackFormat::Good: format.fillColor = 0xC6EFCE, format.fontColor = 0x006100; break;
    case TFeedbackFormat::Bad: format.fillColor = 0xFFC7CE, format.fontColor = 0x9C0006; break;
    case TFeedbackFormat::Neutral: format.fillColor = 0xFFEB9C, format.fontColor = 0x9C5700; break;
    case TFeedbackFormat::ChangedCell: format.fillColor = 0x4472C4, format.fontColor = 0xFFFFFF, format.numberFormat = QStringLiteral("@"); break;
    case TFeedbackFormat::ChangedRow: format.fillColor = 0xFFC000, format.fontColor = 0xFFFFFF; break;
    case TFeedbackFormat::New: format.fillColor = 0x70AD47, format.fontColor = 0xFFFFFF; break;
    }
    return format;
}

void TFeedbackWorkbook::setText(int aRow, int aCol, const QString &aText, TFeedbackFormat aFormat)
{
    // A cell holds at most 32,767 characters; a longer text would make the copy unreadable.
    const QString shown = aText.left(MaxTextLength);
    auto style = mStyles.find(int(aFormat));
    if (style == mStyles.end())
        style = mStyles.insert(int(aFormat), mPackage ? mPackage->addFormat(FormatOf(aFormat)) : mBook.addFormat(FormatOf(aFormat)));
    if (mPackage)
        mPackage->setCell(mSheet, aRow, aCol, TCell::string(shown), *style);
    mBook.sheet(mSheet).setCell(aRow, aCol, TCell::string(shown, mPackage ? 0 : *style));
}

void TFeedbackWorkbook::setColumnWidth(int aCol, double aWidthInChars)
{
    if (mPackage)
        mPackage->setColumnWidth(mSheet, aCol, aWidthInChars);
    mBook.sheet(mSheet).setColumnWidth(aCol, aWidthInChars);
}

QString TFeedbackWorkbook::text(int aRow, int aCol) const
{
    const TCell *cell = mBook.sheet(mSheet).cell(aRow, aCol);
    return cell ? mBook.displayText(*cell) : QString();
}

void TFeedbackWorkbook::save(const QString &aFileName) const
{
    if (mPackage)
        mPackage->save(aFileName);
    else
        TXlsxWriter::Save(mBook, aFileName);
}
