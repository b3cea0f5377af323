/*
 * Presents cableways and their segments to Qt views as a two-level tree. SetRows replaces the
 * data, and an index finds its way back to its record through the internal id: index() writes it,
 * Data() and parent() read it. Texts, colours, fonts and check boxes are worked out on request
 * from that record, so no cell text is stored. FRows and FChecked run in parallel, one tick per
 * cableway at the same position.
 */
#include "CablewayLoadModel.h"

#include "StringUtils.h"

#include <QColor>
#include <QFont>

#include <cmath>

namespace {
// The + 1 keeps the segments of the first cableway (id 1) apart from the top rows (id 0).
constexpr quintptr kTop = 0; // internal id of cableway rows; segment rows carry their cableway + 1

QString Pattern(double aValue, const char *aPattern)
{
    return FormatFloatPattern(aValue, QString::fromLatin1(aPattern));
}
} // namespace

TCablewayLoadModel::TCablewayLoadModel(QObject *aParent)
    : QAbstractItemModel(aParent)
{
}

// Runs as a model reset, so indexes and Data() pointers obtained earlier must not be used
// afterwards. Every cableway starts ticked, whatever was ticked before.
void TCablewayLoadModel::SetRows(QList<TCablewayLoadRow> aRows, QHash<int, TCableWayType> aTypes)
{
    beginResetModel();
    FRows = std::move(aRows);
    FTypes = std::move(aTypes);
    FChecked = QList<bool>(FRows.size(), true);
    endResetModel();
}

void TCablewayLoadModel::SetCaptions(const QStringList &aCaptions)
{
    FCaptions = aCaptions;
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

const TLoadData *TCablewayLoadModel::Data(const QModelIndex &aIndex) const
{
    if (!aIndex.isValid())
        return nullptr;
    if (aIndex.internalId() == kTop)
        return &FRows.at(aIndex.row()).cableway;
    // Internal id 3 with row 1 is the second segment of FRows.at(2).
    return &FRows.at(int(aIndex.internalId() - 1)).segments.at(aIndex.row());
}

// Keys come in row order. The ticks count even when no check boxes are shown, so an untouched list
// returns all its cableways.
QList<int> TCablewayLoadModel::CheckedCableways() const
{
    QList<int> keys;
    for (int i = 0; i < FRows.size(); ++i)
        if (FChecked.at(i))
            keys << FRows.at(i).cableway.CWY_Seq_NO;
    return keys;
}

QModelIndex TCablewayLoadModel::index(int aRow, int aColumn, const QModelIndex &aParent) const
{
    if (aColumn < 0 || aColumn >= ColumnCount || aRow < 0)
        return {};
    if (!aParent.isValid())
        return aRow < FRows.size() ? createIndex(aRow, aColumn, kTop) : QModelIndex();
    // A segment as parent has no children, which ends the tree at two levels.
    if (aParent.internalId() != kTop || aRow >= FRows.at(aParent.row()).segments.size())
        return {};
    return createIndex(aRow, aColumn, quintptr(aParent.row()) + 1);
}

QModelIndex TCablewayLoadModel::parent(const QModelIndex &aIndex) const
{
    if (!aIndex.isValid() || aIndex.internalId() == kTop)
        return {};
    // The row of the parent is the internal id minus 1. Its column is 0 because rowCount() gives
    // children to column 0 only.
    return createIndex(int(aIndex.internalId() - 1), 0, kTop);
}

int TCablewayLoadModel::rowCount(const QModelIndex &aParent) const
{
    if (!aParent.isValid())
        return int(FRows.size());
    if (aParent.internalId() == kTop && aParent.column() == 0)
        return int(FRows.at(aParent.row()).segments.size());
    return 0;
}

int TCablewayLoadModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QString TCablewayLoadModel::CablewayText(const TLoadData &aRow, int aColumn) const
{
    // A type key absent from FTypes yields a default TCableWayType instead of an error.
    const TCableWayType type = FTypes.value(aRow.CWT_SEQ_NO);
    switch (aColumn) {
    case 0: return QStringLiteral("Cableway") + QString::number(aRow.CablewayCount);
    case 1: return type.CWT_NAME;
    case 7:
        switch (aRow.Shape) {
        case 1: return Pattern(type.CWT_WIDTH, ",0") + QStringLiteral(" x ") + Pattern(type.CWT_DEPTH, ",0") + QStringLiteral(" mm²");
        case 3: return Pattern(type.CWT_WIDTH, ",0") + QStringLiteral(" mm ");
        case 0: return QStringLiteral("ø ") + Pattern(type.CWT_DIAMETER, ",0") + QStringLiteral(" mm ");
        default: return QString();
        }
    case 9: return Pattern(aRow.Length, ",0.00");
    case 10: return CablewayOffsetToStr(aRow.Offset, 1);
    case 11: return CablewayOffsetToStr(aRow.Offset, 2);
    default: return QString();
    }
}

QString TCablewayLoadModel::SegmentText(const TLoadData &aRow, int aColumn) const
{
    // A cableway without segments still carries one segment row. With no positive segment number,
    // all its cells stay blank.
    if (aRow.Segment_Seq_No <= 0)
        return QString();
    const TCableWayType type = FTypes.value(aRow.CWT_SEQ_NO);
    const float available = aRow.Segment_available_area_width;
    switch (aColumn) {
    case 0: return aRow.Segment_Name;
    case 2: return aRow.Segregation_code;
    case 3: return QString::number(aRow.Cable_Count);
    case 4:
        // Used 30 of available 120 gives 25 %. The lower limit on available keeps the division
        // away from zero.
        if (aRow.Used_Area_Width > -0.01f && available > 0.01f)
            return Pattern(aRow.Used_Area_Width / available * 100, ",0.#") + QStringLiteral(" %");
        return QString();
    case 5: return aRow.IRM_NAME;
    case 6: return Pattern(aRow.Max_Fill_Factor, "0.00");
    case 7:
        // The fill percentage is turned into a width: 40 % of a 300 mm wide type gives 120 mm,
        // followed by the percentage itself.
        if (aRow.Shape == 1 || aRow.Shape == 3)
            return Pattern(aRow.Cableway_Fill_Pct * type.CWT_WIDTH / 100, ",0") + QStringLiteral(" mm (")
                   + Pattern(aRow.Cableway_Fill_Pct, "0.#") + QStringLiteral("%)");
        if (aRow.Shape == 0) {
            const double d = type.CWT_DIAMETER;
            // The percentage of the circle area π·d²/4: d = 100 with 50 % gives about 3927 mm².
            return Pattern(M_PI * d * (aRow.Cableway_Fill_Pct / 100 * d) / 4, ",0") + QStringLiteral(" mm²");
        }
        return QString();
    case 8:
        if (available <= 0.01f || aRow.Shape == 2)
            return QString();
        // The installation method decides the unit: 1 to 4 measure the available space as a width
        // in mm, 0 as an area in mm². The -1 stored for a missing method leaves the cell blank.
        if (aRow.IRM >= 1 && aRow.IRM <= 4)
            return Pattern(available, ",0") + QStringLiteral(" mm ");
        if (aRow.IRM == 0)
            return Pattern(available, ",0") + QStringLiteral(" mm²");
        return QString();
    default: return QString();
    }
}

QString TCablewayLoadModel::Text(const QModelIndex &aIndex) const
{
    const TLoadData *row = Data(aIndex);
    if (!row)
        return QString();
    return row->RowType == TLoadRowType::enumCableway ? CablewayText(*row, aIndex.column())
                                                       : SegmentText(*row, aIndex.column());
}

// Needs a valid index, which data() makes sure of before it asks.
bool TCablewayLoadModel::IsRed(const QModelIndex &aIndex) const
{
    const TLoadData *row = Data(aIndex);
    if (aIndex.column() == 7) {
        // Segments look up their cableway here, so column 7 turns red for the cableway and all its
        // segments together.
        const int top = aIndex.internalId() == kTop ? aIndex.row() : int(aIndex.internalId() - 1);
        return FRows.at(top).cableway.Cableway_Fill_Warning;
    }
    if (aIndex.column() == 4 && row->RowType == TLoadRowType::enumSegment && row->Segment_Seq_No > 0)
        return row->Segment_available_area_width < 0.1f || row->Used_Area_Width > row->Segment_available_area_width;
    return false;
}

QVariant TCablewayLoadModel::data(const QModelIndex &aIndex, int aRole) const
{
    const TLoadData *row = Data(aIndex);
    if (!row)
        return {};
    const bool top = row->RowType == TLoadRowType::enumCableway;
    switch (aRole) {
    case Qt::DisplayRole: return Text(aIndex);
    case Qt::BackgroundRole:
        if (top)
            return QColor(0xD1, 0xDE, 0x78);
        // The row counts within its cableway, so the striping starts again with white below each
        // cableway.
        return aIndex.row() % 2 ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
    case Qt::ForegroundRole:
        return IsRed(aIndex) ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::FontRole:
        if (IsRed(aIndex)) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::CheckStateRole:
        if (FCheckable && top && aIndex.column() == 0)
            return FChecked.at(aIndex.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    default: return {};
    }
}

bool TCablewayLoadModel::setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole)
{
    // An invalid index also has internal id 0, the value of kTop; its column of -1 is what turns
    // it away here.
    if (aRole != Qt::CheckStateRole || !FCheckable || aIndex.internalId() != kTop || aIndex.column() != 0)
        return false;
    // Only a full tick counts as true; a partial state is stored as unticked.
    FChecked[aIndex.row()] = aValue.toInt() == Qt::Checked;
    emit dataChanged(aIndex, aIndex, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TCablewayLoadModel::flags(const QModelIndex &aIndex) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(aIndex);
    // The same condition as in setData() and for the check state in data(); the three have to
    // agree, or a box would show that cannot be ticked.
    if (FCheckable && aIndex.isValid() && aIndex.internalId() == kTop && aIndex.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TCablewayLoadModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    // Column 0 has no caption, so the first caption heads column 1. Columns beyond the list stay
    // without one.
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection <= 0 || aSection > FCaptions.size())
        return {};
    return FCaptions.at(aSection - 1);
}
