#pragma once
// The family of the simple code tables (one text code with a description, some with a column or
// two more): one row read into its record, looked up, added, changed, tested for use, deleted and
// listed. Each member gateway describes its table in a TCodeTableDef; the statements live here
// once. Codes compare as the database compares them: without regard to letter case.
#include "CodeTableList.h"
#include "DbTable.h"
#include "DbTextParam.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "ObjList.h"
#include "StringUtils.h"

#include <QList>
#include <QPair>
#include <QVariant>

#include <utility>

// A further column of an insert or update: a null QVariant writes NULL, a QString is right-trimmed.
struct TCodeTableColumn
{
    QString Name;
    QVariant Value;
};

// Prefix of the logged failure per operation; a null text lets the failure reach the caller.
struct TCodeTablePrefixes
{
    QString Get;
    QString Add;
    QString Update;
    QString Used;
    QString Delete;
    QString Load;
};

struct TCodeTableDef
{
    QString Table;
    QString CodeColumn;
    int CodeLength = 255;
    // The referring columns ("TABLE", "COLUMN") that make a code used, asked in this order.
    QList<QPair<QString, QString>> UsedIn;
    QString SelectColumns = QStringLiteral("*");
    QString LoadOrder;             // ORDER BY of LoadTable
    bool EmptyDescAsNull = false;  // else an empty description is written as an empty text
    bool NaturalComboOrder = true; // else the items keep the LoadTable order
    TCodeTablePrefixes Prefix;
};

// The checks a new code passes before anything is written; raises TDbError with a plain message.
void CheckNewCode(TDbObj &aDb, const TCodeTableDef &aDef, const QString &aCode);
// Whether a row of a referring table carries the code (raises on failure).
bool CodeIsReferenced(TDbObj &aDb, const TCodeTableDef &aDef, const QString &aCode);
// The referring tables that carry the code, in the order asked; empty when none (raises on failure).
QStringList CodeReferencedIn(TDbObj &aDb, const TCodeTableDef &aDef, const QString &aCode);
// Binds a further column's value to the parameter of the same name.
void BindCodeTableColumn(TQvxSQLQuery &aQuery, const TCodeTableColumn &aColumn);

template <class Rec, QString Rec::*CodeField>
class TDbCodeTable : public TDbTable
{
public:
    TDbCodeTable(TDbObj &aDb, const TCodeTableDef &aDef) : TDbTable(aDb), FDef(aDef) {}

    // A new record of the current row; null at the end of the data. The query is not moved.
    std::unique_ptr<Rec> GetDbData(const TQvxSQLQuery &AQuery) const
    {
        if (AQuery.eof())
            return nullptr;
        auto record = std::make_unique<Rec>();
        (*record).*CodeField = AQuery.asString(FDef.CodeColumn);
        record->DESCRIPTION = AQuery.asString(QStringLiteral("DESCRIPTION"));
        ReadFurtherColumns(AQuery, *record);
        ReadModify(AQuery, record->Modify);
        return record;
    }

    std::unique_ptr<Rec> Get(const QString &ACode) const
    {
        return Attempt(FDef.Prefix.Get, std::unique_ptr<Rec>(), [&] {
            auto query = CreateQuery();
            query->setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :CODE").arg(FDef.Table, FDef.CodeColumn));
            query->setStringParam(QStringLiteral("CODE"), ACode);
            query->open();
            return GetDbData(*query);
        });
    }

    bool Exists(const QString &ACode) const { return Get(ACode) != nullptr; }

    // True also when the test fails, so that a failing test never lets a code be deleted.
    bool Used(const QString &ACode) const
    {
        return Attempt(FDef.Prefix.Used, true, [&] { return CodeIsReferenced(Db, FDef, ACode); });
    }

    // Where the code is used, to tell the user; failures reach the caller.
    QStringList UsedIn(const QString &ACode) const { return CodeReferencedIn(Db, FDef, ACode); }

    // Refuses a code that is in use; a code without a row answers true.
    bool Delete(const QString &ACode) const
    {
        return Attempt(FDef.Prefix.Delete, false, [&] {
            if (CodeIsReferenced(Db, FDef, ACode))
                throw TDbError(TDbErrorKind::Usage,
                               QStringLiteral("The code \"%1\" is in use and cannot be deleted.").arg(TrimText(ACode)));
            auto query = CreateQuery();
            query->setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :CODE").arg(FDef.Table, FDef.CodeColumn));
            query->setStringParam(QStringLiteral("CODE"), ACode);
            query->exec();
            return true;
        });
    }

    // All rows; after a failure the rows read before it.
    TObjList<Rec> LoadTable() const
    {
        TObjList<Rec> list;
        Attempt(FDef.Prefix.Load, false, [&] {
            auto query = CreateQuery();
            query->setSql(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                              .arg(FDef.SelectColumns, FDef.Table, FDef.LoadOrder.isEmpty() ? FDef.CodeColumn : FDef.LoadOrder));
            query->open();
            for (; !query->eof(); query->next())
                if (auto record = GetDbData(*query))
                    list.push_back(std::move(record));
            return true;
        });
        return list;
    }

    // The items of a selection box (the GUI fills the box): codes, or with ADesc
    // "code \t description", in natural order unless the table keeps its own.
    QStringList LoadTableToCb(bool ADesc) const
    {
        TCodeTableList codes;
        for (const auto &record : LoadTable()) {
            codes.CodeList << (*record).*CodeField;
            codes.DescList << record->DESCRIPTION;
        }
        QStringList items = codes.ComboItems(ADesc);
        if (FDef.NaturalComboOrder)
            SortStringsNatural(items);
        return items;
    }

protected:
    virtual void ReadFurtherColumns(const TQvxSQLQuery & /*AQuery*/, Rec & /*ARecord*/) const {}

    void LoadCodeTable(QStringList &ADataList) const
    {
        ADataList.clear();
        for (const auto &record : LoadTable())
            ADataList << (*record).*CodeField;
    }

    // Inserts one row with the audit stamp; 0, or the failure value −2 once logged.
    int AddRow(const QString &ACode, const QString &ADesc, const QList<TCodeTableColumn> &AFurther = {}) const
    {
        return Attempt(FDef.Prefix.Add, -2, [&] {
            // The check and the insert in one transaction: SQLite's writers take turns.
            TDbTransaction transaction(Db.SDACCon());
            CheckNewCode(Db, FDef, ACode);
            QStringList columns{FDef.CodeColumn, QStringLiteral("DESCRIPTION")};
            QStringList values{QStringLiteral(":CODE"), QStringLiteral(":DESCRIPTION")};
            for (const TCodeTableColumn &column : AFurther) {
                columns << column.Name;
                values << QLatin1Char(':') + column.Name;
            }
            const QString now = Db.dialect().now();
            auto query = CreateQuery();
            query->setSql(QStringLiteral("INSERT INTO %1 (%2, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                         "VALUES (%3, %4, :pUSER, %4, :pUSER)")
                              .arg(FDef.Table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), now));
            BindCommon(*query, ACode, ADesc, AFurther);
            try {
                query->exec();
            } catch (const TDbError &error) {
                // Another user added the code since it was checked: the unique key refused it.
                if (error.kind() == TDbErrorKind::Duplicate)
                    throw TDbError(TDbErrorKind::Duplicate,
                                   QStringLiteral("The code \"%1\" exists already.").arg(TrimText(ACode)));
                throw;
            }
            transaction.commit();
            return 0;
        });
    }

    // Changes description and further columns of the row with this code (none: nothing, still 0).
    int UpdateRow(const QString &ACode, const QString &ADesc, const QList<TCodeTableColumn> &AFurther = {}) const
    {
        return Attempt(FDef.Prefix.Update, -2, [&] {
            QStringList sets{QStringLiteral("DESCRIPTION = :DESCRIPTION")};
            for (const TCodeTableColumn &column : AFurther)
                sets << QStringLiteral("%1 = :%1").arg(column.Name);
            auto query = CreateQuery();
            query->setSql(QStringLiteral("UPDATE %1 SET %2, UPDATED_DATE = %3, UPDATED_BY = :pUSER WHERE %4 = :CODE")
                              .arg(FDef.Table, sets.join(QStringLiteral(", ")), Db.dialect().now(), FDef.CodeColumn));
            BindCommon(*query, ACode, ADesc, AFurther);
            query->exec();
            return 0;
        });
    }

    // aWork under the member's failure rule: logged and answered with aFail, or passed on.
    template <class Result, class Work>
    Result Attempt(const QString &aPrefix, Result aFail, Work &&aWork) const
    {
        if (aPrefix.isNull())
            return aWork();
        return Guarded(aPrefix, std::move(aFail), std::forward<Work>(aWork));
    }

    const TCodeTableDef &FDef;

private:
    void BindCommon(TQvxSQLQuery &aQuery, const QString &ACode, const QString &ADesc,
                    const QList<TCodeTableColumn> &AFurther) const
    {
        aQuery.setStringParam(QStringLiteral("CODE"), ACode);
        if (FDef.EmptyDescAsNull)
            aQuery.SetStringParamWNull(QStringLiteral("DESCRIPTION"), ADesc);
        else
            SetTextParam(aQuery, QStringLiteral("DESCRIPTION"), ADesc);
        aQuery.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        for (const TCodeTableColumn &column : AFurther)
            BindCodeTableColumn(aQuery, column);
    }
};
