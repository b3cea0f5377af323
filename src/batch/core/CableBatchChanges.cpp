/*
 * Each change is put together from callbacks in a TKeyedGroupWork and run by RunPerGroup: one
 * decides for a cable whether it takes the change, one writes the keys it is handed, and an
 * optional one reads what the decision needs for the group. Deciding and preparing share local
 * variables captured by reference, so the preparation has to come before the first decision of its
 * group. Numeric changes go through a table of member function pointers, picked by the same index
 * as the parameter list. StatusRefusals stands apart, as it applies the status rules without
 * writing.
 */
#include "CableBatchChanges.h"

#include "Cable.h"
#include "CableStatus.h"
#include "CableStatusRules.h"
#include "DbCable.h"
#include "DbCableTable.h"
#include "DbCableTagTable.h"
#include "DbCableTypeTable.h"
#include "DbObj.h"
#include "StringUtils.h"
#include "uBatchCableUtils.h"

#include <QSet>

#include <limits>
#include <optional>
#include <stdexcept>

namespace {
const QString kNotChanged = QStringLiteral("Not changed. ");

// Turns a non-zero answer of a table writer into an exception, so that a failed write leaves the
// write callback by throwing and cannot pass unnoticed as an ignored return value.
void Require(int aAnswer, const char *aWhat)
{
    if (aAnswer != 0)
        throw std::runtime_error(aWhat);
}

using TNumericWriter = int (TDbCableTable::*)(const QList<int> &, double) const;

// The decision of a change that every cable takes.
QString Changed(const TDbCableTag &, TBatchCableResult &aResult)
{
    // Done and Failed are set only by the deciding callbacks in this file; the returned text is
    // the message for the same cable.
    aResult.Done = true;
    return QStringLiteral("Changed.");
}
} // namespace

// The position in this list is the parameter's identity: ChangeNumeric uses the same index to
// choose the column writer. Inserting or moving an entry here needs the same move in its writers
// array, or a value is checked against one parameter and stored in another.
const std::vector<TNumericParameter> &TCableBatchChanges::NumericParameters()
{
    // The largest finite double, so an upper limit of this size lets every finite number through.
    // The lower end is written as -any because min() of a floating type is the smallest positive
    // normal number, not the most negative one.
    constexpr double any = std::numeric_limits<double>::max();
    // Voltage drops are per cent of the voltage, as the cable page shows them.
    static const std::vector<TNumericParameter> parameters = {
        {"Voltage", "V", 0, any},           {"Current", "A", 0, any},
        {"Max length", "m", 0, any},        {"Estimated length", "m", 0, any},
        {"Pulled length", "m", 0, any},     {"Installed length", "m", 0, any},
        {"Routed length", "m", 0, any},     {"Tara from", "m", 0, any},
        {"Tara to", "m", 0, any},           {"Current correction factor", "", 0, 1},
        {"Start current correction factor", "", 0, 1}, {"Cos(phi)", "", 0, 1},
        {"Start Cos(phi)", "", 0, 1},       {"Max voltage drop", "%", 0, 100},
        {"Max start voltage drop", "%", -any, any}};
    return parameters;
}

QString TCableBatchChanges::ReadNumericValue(int aIndex, const QString &aText, double &aValue)
{
    // The text is judged before the index, so a bad number with no parameter chosen gives the
    // message about the number.
    const std::optional<double> value = ParseNumberTolerant(aText.trimmed());
    // Blank text is refused here in its own right, whatever the parser makes of it.
    if (!value || aText.trimmed().isEmpty())
        return QStringLiteral("Enter valid number");
    if (aIndex < 0 || aIndex >= int(NumericParameters().size()))
        return QStringLiteral("Choose a parameter");
    const TNumericParameter &parameter = NumericParameters().at(size_t(aIndex));
    // Both limits are allowed values. For index 11, Cos(phi), 0 and 1 pass, while 1.2 gives "Error
    // in value:  Cos(phi)".
    if (*value < parameter.Min || *value > parameter.Max)
        return QStringLiteral("Error in value:  ") + QString::fromLatin1(parameter.Item);
    // Written only on success; after a refusal the caller's variable still holds its earlier
    // value.
    aValue = *value;
    return {};
}

std::vector<TBatchCableResult> TCableBatchChanges::ChangeNumeric(TDbObj &aDb, const std::vector<TBatchCable> &aCables, int aIndex,
                                                                 double aValue, const TBatchContinue &aContinue)
{
    // Same order as NumericParameters(): index 13 is "Max voltage drop" there and UpdateMaxVD
    // here.
    static const TNumericWriter writers[] = {
        &TDbCableTable::UpdateVoltage,        &TDbCableTable::UpdateCurrent,      &TDbCableTable::UpdateMaxLen,
        &TDbCableTable::UpdateEstLen,         &TDbCableTable::UpdatePulLen,       &TDbCableTable::UpdateInstLen,
        &TDbCableTable::UpdateRoutedLen,      &TDbCableTable::UpdateTaraFrom,     &TDbCableTable::UpdateTaraTo,
        &TDbCableTable::UpdateCurrCorrFactor, &TDbCableTable::UpdateStartCurrentFactor, &TDbCableTable::UpdateCosPhi,
        &TDbCableTable::UpdateStartCosPhi,    &TDbCableTable::UpdateMaxVD,        &TDbCableTable::UpdateMaxStartVD};
    // Catches an added or dropped writer, but not two that have changed places.
    static_assert(std::size(writers) == 15);
    double checked = 0;
    // Puts the number through the same check as typed text, which also proves aIndex in range
    // before it is used on the array below. Seventeen significant digits are enough to tell any
    // two doubles apart, so the text stands for the same value. The parsed copy is dropped, and
    // aValue itself is stored.
    if (!ReadNumericValue(aIndex, QString::number(aValue, 'g', 17), checked).isEmpty())
        throw std::invalid_argument("the value does not fit the parameter");
    const TNumericWriter writer = writers[aIndex];
    TKeyedGroupWork work(
        Changed,
        [&](const QList<int> &aKeys) { Require((aDb.Table<TDbCableTable>().*writer)(aKeys, aValue), "The value could not be stored."); },
        {}, TGroupRows::KeysOnly);
    return RunPerGroup(aDb, aCables, kNotChanged, aContinue, work);
}

std::vector<TBatchCableResult> TCableBatchChanges::ChangeType(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aType,
                                                              const TBatchContinue &aContinue)
{
    // The type is asked for once, inside the first group's transaction.
    std::optional<bool> typeExists;
    // The callbacks hold references to the locals and arguments of this method, which is sound
    // because RunPerGroup is called before they go out of scope.
    TKeyedGroupWork work(
        [&](const TDbCableTag &aCable, TBatchCableResult &aResult) {
            // Dereferenced without a test, so it relies on the third callback having filled it.
            // The answer is the same for the whole run: with an unknown type each cable is refused
            // with the same message.
            if (!*typeExists) {
                aResult.Failed = true;
                return kNotChanged + QStringLiteral("Type \"%1\" does not exists").arg(aType);
            }
            return Changed(aCable, aResult);
        },
        [&](const QList<int> &aKeys) {
            Require(aDb.Table<TDbCableTable>().UpdateType(aKeys, aType), "The cable type could not be stored.");
        },
        [&](const std::vector<const TDbCableTag *> &) {
            // The optional tells "not asked yet" from "asked, and missing". A false answer is kept
            // as well, so later groups do not repeat the query.
            if (!typeExists)
                typeExists = aDb.Table<TDbCableTypeTable>().Exists(aType);
        },
        TGroupRows::KeysOnly);
    return RunPerGroup(aDb, aCables, kNotChanged, aContinue, work);
}

std::vector<TBatchCableResult> TCableBatchChanges::ChangeSystem(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                                const QString &aSystemNo, const TBatchContinue &aContinue)
{
    TKeyedGroupWork work(
        Changed,
        [&](const QList<int> &aKeys) {
            Require(aDb.Table<TDbCableTable>().UpdateSystemNo(aKeys, aSystemNo), "The system number could not be stored.");
        },
        {}, TGroupRows::KeysOnly);
    return RunPerGroup(aDb, aCables, kNotChanged, aContinue, work);
}

std::vector<TBatchCableResult> TCableBatchChanges::StatusRefusals(TDbObj &aDb, const std::vector<TBatchCable> &aCables, int aStatusIndex,
                                                                  bool aRemove)
{
    // The callback answers with an empty text for a cable that may change and with the reason for
    // one that may not.
    return TCableBathUtils::RefusalsOfRows(aDb, aCables, [&](const TDbCableTag &aCable) {
        // Preset reason, which stands unless CanChangeStatus puts its own text in its place.
        QString message = QStringLiteral("The cable no longer exists.");
        return TCableStatusRules::CanChangeStatus(aCable, aStatusIndex, aRemove, message) ? QString() : message;
    });
}

std::vector<TBatchCableResult> TCableBatchChanges::ChangeStatus(TDbObj &aDb, const std::vector<TBatchCable> &aCables, int aStatusIndex,
                                                                bool aRemove, const TBatchContinue &aContinue)
{
    // No KeysOnly here, unlike the other changes: the rules judge the cable's own row, so the
    // group has to be read with more than its keys.
    TKeyedGroupWork work(
        [&](const TDbCableTag &aCable, TBatchCableResult &aResult) {
            // Asked again at the write: another session may have signed or removed a status since.
            QString message;
            if (!TCableStatusRules::CanChangeStatus(aCable, aStatusIndex, aRemove, message)) {
                aResult.Failed = true;
                return message;
            }
            return Changed(aCable, aResult);
        },
        [&](const QList<int> &aKeys) {
            Require(aDb.Table<TDbCableTable>().UpdateStatus(aKeys, aStatusIndex, aRemove), "The status could not be stored.");
        });
    return RunPerGroup(aDb, aCables, kNotChanged, aContinue, work);
}

std::vector<TBatchCableResult> TCableBatchChanges::ChangeNodes(TDbObj &aDb, const std::vector<TBatchCable> &aCables, int aFromNode,
                                                               int aToNode, const TBatchContinue &aContinue)
{
    // Keys of the routed cables in the group at hand, filled by the preparing callback and looked
    // up by the deciding one.
    QSet<int> routed;
    TKeyedGroupWork work(
        [&](const TDbCableTag &aCable, TBatchCableResult &aResult) {
            if (routed.contains(aCable.CABLE_SEQ_NO)) {
                aResult.Failed = true;
                return QStringLiteral("Cannot change nodes on routed cables");
            }
            return Changed(aCable, aResult);
        },
        [&](const QList<int> &aKeys) { TCable_Utils::UpdateCableNodes(aDb.SDACCon(), aKeys, aFromNode, aToNode); },
        [&](const std::vector<const TDbCableTag *> &aRows) {
            std::vector<TBatchCable> group;
            for (const TDbCableTag *row : aRows)
                group.push_back({row->CABLE_SEQ_NO, row->CABLE_NAME});
            // Emptied for each group, so the set never holds more than the current group's
            // refusals.
            routed.clear();
            for (const TBatchCableResult &refusal : TCableBathUtils::RoutedAmong(aDb, group, {}))
                routed.insert(refusal.SeqNo);
        },
        TGroupRows::KeysOnly);
    return RunPerGroup(aDb, aCables, kNotChanged, aContinue, work);
}
