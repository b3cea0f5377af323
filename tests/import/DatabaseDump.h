#pragma once
// Every row of every table of a project as text lines, each value with its kind and in full
// precision ("R:0.80000000000000004", "T:4x2.5", "NULL"), sorted: two dumps are equal only when
// no stored value changed, down to a NULL that became 0 or a double read as single precision.
#include "DbObj.h"
#include "SqlDialect.h"

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

inline QString DumpValue(const QVariant &aValue)
{
    if (aValue.isNull())
        return QStringLiteral("NULL");
    switch (aValue.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return QStringLiteral("R:") + QString::number(aValue.toDouble(), 'g', 17);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QStringLiteral("I:") + QString::number(aValue.toLongLong());
    case QMetaType::QDateTime: return QStringLiteral("D:") + aValue.toDateTime().toString(Qt::ISODateWithMs);
    case QMetaType::QByteArray: return QStringLiteral("B:") + QString::fromLatin1(aValue.toByteArray().toHex());
    default: return QStringLiteral("T:") + aValue.toString();
    }
}

inline QStringList DumpTableNames(TDbObj &aDb)
{
    QSqlQuery query(aDb.SDACCon());
    query.exec(aDb.dialect().isPostgres() ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                                           "'public' AND table_type = 'BASE TABLE'")
                                          : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString().toUpper();
    names.sort();
    return names;
}

inline QStringList DumpDatabase(TDbObj &aDb)
{
    QStringList lines;
    for (const QString &table : DumpTableNames(aDb)) {
        QSqlQuery query(aDb.SDACCon());
        query.exec(QStringLiteral("SELECT * FROM %1").arg(table));
        while (query.next()) {
            const QSqlRecord record = query.record();
            QStringList fields;
            for (int i = 0; i < record.count(); ++i)
                fields << record.fieldName(i).toUpper() + QLatin1Char('=') + DumpValue(record.value(i));
            lines << table + QLatin1Char(' ') + fields.join(QLatin1Char(' '));
        }
    }
    lines.sort();
    return lines;
}

// The values that differ, row by row ("TABLE key: COLUMN before -> after"), rows found in one
// dump only as a whole; rows are paired by their table and first key column ("..._SEQ_NO", "ID").
inline QStringList DumpDifference(const QStringList &aBefore, const QStringList &aAfter)
{
    const auto keyOf = [](const QString &aLine) {
        const QStringList fields = aLine.split(QLatin1Char(' '));
        for (const QString &field : fields)
            if (field.section(QLatin1Char('='), 0, 0).endsWith(QLatin1String("SEQ_NO")) || field.startsWith(QLatin1String("ID=")))
                return fields.first() + QLatin1Char(' ') + field;
        return aLine;
    };
    // " NAME=" starts each field; its value runs to the start of the next one.
    const auto fieldsOf = [](const QString &aLine) {
        static const QRegularExpression name(QStringLiteral(" ([A-Z0-9_]+)="));
        QList<QRegularExpressionMatch> starts;
        for (auto match = name.globalMatch(aLine); match.hasNext();)
            starts << match.next();
        QMap<QString, QString> fields;
        for (int i = 0; i < starts.size(); ++i) {
            const qsizetype end = i + 1 < starts.size() ? starts.at(i + 1).capturedStart() : aLine.size();
            fields.insert(starts.at(i).captured(1), aLine.mid(starts.at(i).capturedEnd(), end - starts.at(i).capturedEnd()));
        }
        return fields;
    };
    QMap<QString, QString> before, after;
    for (const QString &line : aBefore)
        if (!aAfter.contains(line))
            before.insert(keyOf(line), line);
    for (const QString &line : aAfter)
        if (!aBefore.contains(line))
            after.insert(keyOf(line), line);
    QStringList shown;
    for (auto row = before.cbegin(); row != before.cend(); ++row) {
        if (!after.contains(row.key())) {
            shown << QStringLiteral("- ") + row.value();
            continue;
        }
        const auto old = fieldsOf(row.value()), now = fieldsOf(after.value(row.key()));
        for (auto field = old.cbegin(); field != old.cend(); ++field)
            if (now.value(field.key()) != field.value())
                shown << QStringLiteral("%1: %2 %3 -> %4").arg(row.key(), field.key(), field.value(), now.value(field.key()));
    }
    for (auto row = after.cbegin(); row != after.cend(); ++row)
        if (!before.contains(row.key()))
            shown << QStringLiteral("+ ") + row.value();
    return shown;
}
