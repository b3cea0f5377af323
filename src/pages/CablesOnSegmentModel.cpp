/*
 * Presents nested lists of cableways, segments and cables to a Qt tree view without a node object
 * per row. Each index carries a number that encodes its ancestors; index and parent write that
 * number and Place turns it back into positions in FRows. The text, colour and lookup methods go
 * through Place, so the encoding is known to just these three methods and must be changed in them
 * together. SetRows replaces the whole content and makes earlier indexes and cable pointers
 * invalid.
 */
#include "CablesOnSegmentModel.h"

#include "StringUtils.h"

#include <QColor>
#include <QFont>

namespace {
// Internal ids: 0 a cableway row; 1 + cableway a segment row; a cable row packs both.
constexpr quintptr kSegmentBase = 1;
// Lies far above the segment ids, so a plain comparison tells the two kinds apart. The shift by 40
// requires a 64-bit quintptr.
constexpr quintptr kCableBase = quintptr(1) << 40;

const char *const kHeaders[] = {"Cable name", "Type", "Segregation", "Status", "Dia [mm]", "Wire Cross Section [mm2]",
                                "Correction Factor", "Current Rating [A]", "Curr [A]", "Max Curr [A]"};

// A missing value gives an empty cell, which keeps it distinct from a real zero.
QString Two(const std::optional<double> &aValue)
{
    return aValue ? FormatFloatPattern(*aValue, QStringLiteral("0.00")) : QString();
}
} // namespace

TCablesOnSegmentModel::TCablesOnSegmentModel(QObject *aParent)
    : QAbstractItemModel(aParent)
{
}

void TCablesOnSegmentModel::SetRows(QList<TCablewayOfCables> aRows)
{
    // The swap has to stay between the two reset calls, so that views drop their indexes before
    // they ask for the new rows.
    beginResetModel();
    FRows = std::move(aRows);
    endResetModel();
}

int TCablesOnSegmentModel::CableCount() const
{
    // Counts entries per segment: a cable listed in three segments adds three.
    int count = 0;
    for (const auto &cableway : FRows)
        for (const auto &segment : cableway.segments)
            count += int(segment.cables.size());
    return count;
}

TCablesOnSegmentModel::TPlace TCablesOnSegmentModel::Place(const QModelIndex &aIndex) const
{
    const quintptr id = aIndex.internalId();
    if (id == 0)
        return {aIndex.row(), -1, -1};
    if (id < kCableBase)
        return {int(id - kSegmentBase), aIndex.row(), -1};
    // Undoes the packing done in index. For cableway 2 and segment 3 the packed part is 2 *
    // 1048576 + 3 = 2097155; the shift by 20 gives 2 and the mask gives 3. The segment has 20
    // bits, so its position must stay below 1048576.
    const quintptr packed = id - kCableBase;
    return {int(packed >> 20), int(packed & 0xFFFFF), aIndex.row()};
}

const TCableOnSegment *TCablesOnSegmentModel::Cable(const QModelIndex &aIndex) const
{
    if (!aIndex.isValid())
        return nullptr;
    const TPlace place = Place(aIndex);
    if (place.cable < 0)
        return nullptr;
    // Points into FRows, so the result must not be kept beyond the next SetRows.
    return &FRows.at(place.cableway).segments.at(place.segment).cables.at(place.cable);
}

QString TCablesOnSegmentModel::CablewayCaption(const QModelIndex &aIndex) const
{
    return aIndex.isValid() ? QStringLiteral("Cableway %1").arg(FRows.at(Place(aIndex).cableway).number) : QString();
}

QString TCablesOnSegmentModel::SegmentName(const QModelIndex &aIndex) const
{
    // An invalid index needs no test of its own: its internal id is 0, so Place returns segment -1
    // and the name is empty.
    const TPlace place = Place(aIndex);
    return place.segment >= 0 ? FRows.at(place.cableway).segments.at(place.segment).name : QString();
}

QModelIndex TCablesOnSegmentModel::index(int aRow, int aColumn, const QModelIndex &aParent) const
{
    // Because rowCount is 0 below a cable row, this test also refuses children of cables, and the
    // last return is reached just for a segment parent.
    if (aRow < 0 || aColumn < 0 || aColumn >= columnCount() || aRow >= rowCount(aParent))
        return {};
    if (!aParent.isValid())
        return createIndex(aRow, aColumn, quintptr(0));
    const TPlace place = Place(aParent);
    if (place.segment < 0)
        return createIndex(aRow, aColumn, kSegmentBase + quintptr(place.cableway));
    return createIndex(aRow, aColumn, kCableBase + (quintptr(place.cableway) << 20) + quintptr(place.segment));
}

QModelIndex TCablesOnSegmentModel::parent(const QModelIndex &aIndex) const
{
    if (!aIndex.isValid() || aIndex.internalId() == 0)
        return {};
    const TPlace place = Place(aIndex);
    // The parent must get the same row, column 0 and id that index gave it, otherwise the view
    // would take it for a different item.
    if (place.cable < 0)
        return createIndex(place.cableway, 0, quintptr(0));
    return createIndex(place.segment, 0, kSegmentBase + quintptr(place.cableway));
}

int TCablesOnSegmentModel::rowCount(const QModelIndex &aParent) const
{
    if (!aParent.isValid())
        return int(FRows.size());
    // By Qt's convention children hang on column 0 alone, which matches the column that parent
    // returns.
    if (aParent.column() != 0)
        return 0;
    const TPlace place = Place(aParent);
    if (place.segment < 0)
        return int(FRows.at(place.cableway).segments.size());
    if (place.cable < 0)
        return int(FRows.at(place.cableway).segments.at(place.segment).cables.size());
    return 0;
}

int TCablesOnSegmentModel::columnCount(const QModelIndex &) const
{
    return int(std::size(kHeaders));
}

QString TCablesOnSegmentModel::Text(const QModelIndex &aIndex) const
{
    const TPlace place = Place(aIndex);
    const int column = aIndex.column();
    if (place.segment < 0)
        return column == 0 ? CablewayCaption(aIndex) : QString();
    const TSegmentOfCables &segment = FRows.at(place.cableway).segments.at(place.segment);
    if (place.cable < 0)
        return column == 0 ? segment.name : column == 2 ? segment.segregation : QString();
    const TCableOnSegment &c = segment.cables.at(place.cable);
    // The highest allowed current is the rating times the correction factor: 50 A at 0.8 gives
    // 40.00. Without a rating it stays empty.
    const std::optional<double> maximum =
        c.currentRating ? std::optional<double>(c.correctionFactor * *c.currentRating) : std::nullopt;
    switch (column) {
    case 0: return c.name;
    case 1: return c.type;
    case 3: return c.status;
    case 4: return Two(c.diameter);
    case 5: return Two(c.crossSection);
    case 6: return Two(c.correctionFactor);
    case 7: return Two(c.currentRating);
    case 8: return Two(c.current);
    case 9: return Two(maximum);
    // Also reached by column 2 of a cable row, as the segregation is shown on the segment row.
    default: return QString();
    }
}

QVariant TCablesOnSegmentModel::data(const QModelIndex &aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    const TPlace place = Place(aIndex);
    const TCableOnSegment *cable = Cable(aIndex);
    // Marks the current in column 8 when it exceeds the corrected rating. With 50 A at 0.8 the
    // limit is 40, so 41 is marked and 40 is not. A limit of 0.01 or less counts as not given and
    // marks nothing.
    const bool over = cable && aIndex.column() == 8 && cable->currentRating
                      && cable->correctionFactor * *cable->currentRating > 0.01
                      && cable->current > cable->correctionFactor * *cable->currentRating;
    switch (aRole) {
    case Qt::DisplayRole: return Text(aIndex);
    case Qt::BackgroundRole:
        if (place.segment < 0)
            return QColor(0xCE, 0xDE, 0xEC);
        if (place.cable < 0)
            return QColor(Qt::white);
        // The shading follows the position within the segment, so each segment starts again with a
        // white row.
        return place.cable % 2 ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
    case Qt::ForegroundRole: return over ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::FontRole:
        if (over) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    default: return {};
    }
}

QVariant TCablesOnSegmentModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection < 0 || aSection >= columnCount())
        return {};
    return QString::fromLatin1(kHeaders[aSection]);
}
