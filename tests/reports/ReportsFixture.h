#pragma once
// Reading written PDFs back with poppler's tools, and a cable as the per-cable reports see it.
#include "CableReportReader.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// Written reports stay in /tmp/quillon-reports to be looked at.
inline QString ReportOutputFile(const QString &aName)
{
    QDir().mkpath(QStringLiteral("/tmp/quillon-reports"));
    return QStringLiteral("/tmp/quillon-reports/") + aName;
}

// The text of aFile (one page when aPage > 0) in reading order.
inline QString PdfText(const QString &aFile, int aPage = 0)
{
    QStringList args{QStringLiteral("-layout")};
    if (aPage > 0)
        args << QStringLiteral("-f") << QString::number(aPage) << QStringLiteral("-l") << QString::number(aPage);
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), args << aFile << QStringLiteral("-"));
    tool.waitForFinished(60000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// One field of pdfinfo ("Pages", "Page size") or of pdffonts' font names ("fonts").
inline QString PdfInfo(const QString &aFile, const QString &aField)
{
    QProcess tool;
    tool.start(aField == QLatin1String("fonts") ? QStringLiteral("pdffonts") : QStringLiteral("pdfinfo"), {aFile});
    tool.waitForFinished(60000);
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    if (aField == QLatin1String("fonts"))
        return out;
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(aField), QRegularExpression::MultilineOption);
    return line.match(out).captured(1).trimmed();
}

// Whether every item occurs in aText, each after the one before it.
inline bool InOrder(const QString &aText, const QStringList &aItems, QString *aMissing = nullptr)
{
    qsizetype from = 0;
    for (const QString &item : aItems) {
        const qsizetype at = aText.indexOf(item, from);
        if (at < 0) {
            if (aMissing)
                *aMissing = item;
            return false;
        }
        from = at + item.size();
    }
    return true;
}

// Every row of a workbook's active sheet as "a|b|c", read by openpyxl, then "C=format" for the
// number format of each cell named in aFormatCells. Head lines lose the empty cells after them.
inline QStringList WorkbookRows(const QString &aFile, const QStringList &aFormatCells = {})
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral("-c"),
                             QStringLiteral("import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                            "for r in ws.iter_rows(values_only=True):\n"
                                            "  print('|'.join('' if v is None else str(v) for v in r))\n"
                                            "for c in sys.argv[2:]:\n  print(c + '=' + ws[c].number_format)"),
                             aFile}
                     + aFormatCells);
    reader.waitForFinished(60000);
    QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        while (line.endsWith(QLatin1Char('|')))
            line.chop(1);
    return lines;
}

// A cable with both ends, a drum, two status signatures and three wires.
inline TCableReportData FixtureCable()
{
    TCableReportData d;
    auto set = [&d](const char *aColumn, const QVariant &aValue) { d.Values.insert(QString::fromLatin1(aColumn), aValue); };
    set("CABLE_NAME", QStringLiteral("K-1001"));
    set("CABLE_DESCRIPTION", QStringLiteral("Feeder pump P1"));
    set("CABLE_STATUS", QStringLiteral("PULL"));
    set("SEGREGATION_CODE", QStringLiteral("HV"));
    set("CABLE_TYPE", QStringLiteral("NYY-J"));
    set("CABLE_TYPE_DESCRIPTION", QStringLiteral("Power cable"));
    set("NBR_GROUPS", 1);
    set("NBR_WIRES", 4);
    set("CROSS_SEC_SIZE", 2.5);
    set("DRUM_NAME", QStringLiteral("DR-7"));
    set("REMARK", QStringLiteral("Check gland"));
    set("ESTIMATED_LENGTH", 0.0);
    set("ROUTED_LEN", 1234.5);
    set("ROUTED_LENGTH", 1240.75);
    set("PULLED_LENGTH", 1241.0);
    set("INSTALLED_LENGTH", 0.0);
    set("FROM_NODE_NO", QStringLiteral("N-10"));
    set("FROM_TARA_LEN", 2.5);
    set("FROM_TAG_NO", QStringLiteral("P1"));
    set("FROM_LOCATION_CODE", QStringLiteral("L1"));
    set("FROM_TAG_DESCRIPTION", QStringLiteral("Main cooling water pump for the north turbine hall"));
    set("FROM_GLAND_TYPE", QStringLiteral("M20"));
    set("FROM_GLAND_SIZE", QStringLiteral("20"));
    set("FROM_GLAND_DESCRIPTION", QStringLiteral("Brass gland"));
    set("TO_NODE_NO", QStringLiteral("N-20"));
    set("TO_TARA_LEN", 3.75);
    set("TO_TAG_NO", QStringLiteral("MCC1"));
    set("TO_LOCATION_CODE", QStringLiteral("L2"));
    set("TO_TAG_DESCRIPTION", QStringLiteral("Motor control centre"));
    set("INSERTED_BY", QStringLiteral("ENG"));
    set("INSERTED_DATE", QStringLiteral("2026-03-01T08:00:00"));
    set("ST_ROU", QStringLiteral("RT"));
    set("ST_ROU_DATE", QStringLiteral("2026-03-02T09:30:00"));
    set("ST_PULL", QStringLiteral("PL"));
    set("ST_PULL_DATE", QStringLiteral("2026-04-05T14:00:00"));
    d.RouteEntries = QStringList{QStringLiteral("NC-A (S1)"), QStringLiteral("NC-B (S2)"), QStringLiteral("NC-C (S3)")};
    d.RouteLength = 1234.5;
    d.Wires = {{QStringLiteral("X1"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("Brown"),
                QStringLiteral("11"), QStringLiteral("X9"), QStringLiteral("B")},
               {QStringLiteral("X1"), QStringLiteral("2"), QString(), QStringLiteral("1"), QStringLiteral("Blue"), QString(),
                QString(), QString()},
               {QString(), QString(), QString(), QStringLiteral("1"), QStringLiteral("Green/yellow"), QString(), QString(),
                QString()}};
    return d;
}
