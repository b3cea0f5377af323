#include "SqlScript.h"

#include "DbError.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

TScriptResourceError::TScriptResourceError(const QString &aName)
    : std::runtime_error(QStringLiteral("The program does not carry the database script \"%1\"")
                             .arg(aName)
                             .toStdString())
{
}

QString TSqlScript::resourcePath(std::optional<TDbEngine> aEngine, const QString &aFile)
{
    if (!aEngine)
        return QStringLiteral(":/quillon/db/") + aFile;
    const QString folder = *aEngine == TDbEngine::PostgreSQL ? QStringLiteral("postgresql")
                                                             : QStringLiteral("sqlite");
    return QStringLiteral(":/quillon/db/%1/%2").arg(folder, aFile);
}

QString TSqlScript::readResource(const QString &aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        throw TScriptResourceError(aPath);
    return QString::fromUtf8(file.readAll());
}

QStringList TSqlScript::splitBatches(const QString &aText)
{
    QStringList statements;
    QStringList batch;
    const auto flush = [&] {
        const QString statement = batch.join(QLatin1Char('\n')).trimmed();
        if (!statement.isEmpty())
            statements << statement;
        batch.clear();
    };
    for (const QString &line : aText.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const QString trimmed = line.trimmed();
        if (trimmed.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0)
            flush();
        else if (!trimmed.startsWith(QLatin1String("--")))
            batch << line;
    }
    flush();
    return statements;
}

QStringList TSqlScript::upgradeLines(const QString &aText)
{
    QStringList lines = aText.split(QRegularExpression(QStringLiteral("\r?\n")));
    for (QString &line : lines)
        line = line.trimmed();
    return lines;
}

std::optional<QStringList> TSqlScript::blockStatements(const QStringList &aLines, int aBlock)
{
    const QString mark = QStringLiteral("##%1").arg(aBlock);
    const qsizetype first = aLines.indexOf(mark);
    if (first < 0)
        return std::nullopt;
    QStringList statements;
    QStringList current;
    const auto flush = [&] {
        if (!current.isEmpty())
            statements << current.join(QLatin1Char('\n'));
        current.clear();
    };
    for (qsizetype i = first + 1; i < aLines.size() && aLines.at(i) != mark; ++i) {
        if (aLines.at(i).isEmpty())
            flush();
        else
            current << aLines.at(i);
    }
    flush();
    return statements;
}

void TSqlScript::exec(const QSqlDatabase &aCon, const QString &aStatement)
{
    QSqlQuery query(aCon);
    if (!query.exec(aStatement))
        throw DbErrorFromSql(QStringLiteral("A statement of a database script was refused."), query.lastError(),
                             aStatement);
}
