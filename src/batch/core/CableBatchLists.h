#pragma once
// The choices of the cable batch filter: the codes that cables use, with the descriptions of
// their code tables, each list in the order the filter shows it.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct TBatchChoice
{
    QString Code;
    QString Description;
};
using TBatchChoices = QList<TBatchChoice>;

enum class TCableCodeKind { Project, Contractor, Discipline, System };

class TCableBatchLists
{
public:
    explicit TCableBatchLists(const QSqlDatabase &aCon) : FCon(aCon) {}

    // The segregations cables use, by the segregation's sort order, then code. Raises TDbError.
    TBatchChoices UsedSegregations() const;
    // The main statuses cables have, in status order, with the status texts. Raises TDbError.
    TBatchChoices UsedStatuses() const;
    // The codes of one kind that cables use, by code, with the code table's description.
    TBatchChoices UsedCodes(TCableCodeKind aKind) const;
    // The statuses a cable can be asked to have reached: every status but TFT, INST-F, INST-T,
    // INST-FT, DEL and CR, in status order.
    static TBatchChoices AtLeastStatuses();
    // Every cable type with its description, by type. Raises TDbError.
    TBatchChoices AllCableTypes() const;
    // Every system number with its description, in natural order. Raises TDbError.
    TBatchChoices AllSystems() const;
    // The statuses a batch may sign or remove: REL to PW without TFT, INST-F, INST-T, INST-FT, DEL.
    static TBatchChoices ChangeableStatuses();

private:
    // The statuses from index aFirst on, without the codes in aLeftOut, with their texts.
    static TBatchChoices StatusesFrom(int aFirst, const QStringList &aLeftOut);

    TBatchChoices Read(const QString &aSql) const;

    QSqlDatabase FCon;
};
