/*
 * Turns the result of a drum search into list rows and gives the list its cell texts and sort
 * order. Fill reads an open query into a TDrum per record, RowFor reduces that to a display row,
 * and SetRows takes the finished vector. Text and Compare then work on those rows alone, without
 * going back to the database.
 */
#include "DrumSearchListModel.h"

#include "QvxSQLQuery.h"
#include "StringUtils.h"

TDrumSearchListModel::TDrumSearchListModel(QObject *aParent)
    : TObjectRowsModel({QStringLiteral("Name"), QStringLiteral("Status"), QStringLiteral("Description"),
                        QStringLiteral("Cable type"), QStringLiteral("Length")},
                       aParent)
{
}

TDrumSearchRow TDrumSearchListModel::RowFor(const TDrum &aDrum)
{
    return {aDrum.DRUM_SEQ_NO, aDrum.DRUM_NAME, aDrum.StatusText(), aDrum.DESCRIPTION, aDrum.CABLE_TYPE,
            float(aDrum.LENGTH)};
}

void TDrumSearchListModel::Fill(TQvxSQLQuery &aQuery)
{
    std::vector<TDrumSearchRow> rows;
    for (; !aQuery.eof(); aQuery.next()) {
        TDrum drum;
        // Values are read by position, in the order of kColumns in DrumWriter.cpp; a column
        // inserted there shifts every index here.
        drum.DRUM_SEQ_NO = aQuery.asInteger(0);
        drum.DRUM_NAME = aQuery.asString(1);
        drum.DESCRIPTION = aQuery.asString(2);
        drum.CABLE_TYPE = aQuery.asString(3);
        drum.LENGTH = aQuery.value(4).toDouble();
        drum.ST_CLOSED = aQuery.asString(5);
        drum.ST_RELEASED = aQuery.asString(6);
        drum.ST_FINISHED = aQuery.asString(7);
        rows.push_back(RowFor(drum));
    }
    SetRows(std::move(rows));
}

QString TDrumSearchListModel::Text(const TDrumSearchRow &aRow, int aColumn) const
{
    switch (aColumn) {
    case colName: return aRow.DrumName;
    case colStatus: return aRow.Status;
    case colDescription: return aRow.Description;
    case colCableType: return aRow.CableType;
    default: return FormatFloatPattern(aRow.Length, QStringLiteral("0.00"));
    }
}

int TDrumSearchListModel::Compare(const TDrumSearchRow &aA, const TDrumSearchRow &aB, int aColumn) const
{
    switch (aColumn) {
    case colName: return CompareNatural(aA.DrumName.toUpper(), aB.DrumName.toUpper());
    // Compares the numbers, not their "0.00" texts, so lengths that look equal in the list can
    // still sort apart.
    case colLength: return aA.Length < aB.Length ? -1 : (aB.Length < aA.Length ? 1 : 0);
    default: return CompareNatural(Text(aA, aColumn), Text(aB, aColumn));
    }
}
