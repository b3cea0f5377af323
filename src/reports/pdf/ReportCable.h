#pragma once
// One PDF about one cable on A4 portrait: the pull report (data and route), the status report
// (date and initials of every status) and the termination report (wires and their terminals).
// The three share the first part of the page; the title and the body are their own.
#include "CableReportReader.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <utility>

class TPdfCanvas;

class TCableReport
{
public:
    TCableReport() = default;
    virtual ~TCableReport();
    TCableReport(const TCableReport &) = delete;
    TCableReport &operator=(const TCableReport &) = delete;

    QString CableName;
    int CableSeqNo = 0;
    QString FileName;
    // The caller opens the file in its viewer when this is set and Generate succeeded.
    bool OpenAfterCreate = false;
    QString Logo;
    // The logged-on user's id and the moment printed in the sign-off block.
    QString Initials;
    QDateTime Printed = QDateTime::currentDateTime();

    // Reads the cable CableSeqNo and writes FileName; raises TReportError or TDbError, and then
    // no file is left behind.
    void Generate(const QSqlDatabase &aConn);
    void Write(const TCableReportData &aData);
    int PageCount() const { return fPageCount; }

    // A tag description on at most two lines: cut at the last blank among characters 38 to 3.
    static std::pair<QString, QString> SplitDescription(const QString &aText);

protected:
    virtual QString GetReportTitle() const = 0;
    virtual void WriteReportBody() = 0;

    void PageHead();
    void SectionBar(const QString &aTitle, double aLeft, double aRight);
    void Label(double aX, const QString &aText, double aSize = 9);
    // A value from aX, cut with "…" before it passes aRight.
    void Value(double aX, double aRight, const QString &aText, double aSize = 9);
    const TCableReportData &Data() const { return *fData; }
    static QString Meters(const QVariant &aValue);
    static QString DisplayText(const QVariant &aValue);

    double fYPos = 0;
    QString fHeader;
    TPdfCanvas *fPdf = nullptr;

private:
    void SignOffBlock();
    void CableBlock();
    void LengthsBlock();
    void EndBlock(bool aFrom, double aX, double aY);

    const TCableReportData *fData = nullptr;
    int fPageCount = 0;
};

class TCablePullReport : public TCableReport
{
protected:
    QString GetReportTitle() const override { return QStringLiteral("Tarvelin Quillon - Pull Report"); }
    void WriteReportBody() override;
};

class TCableStatusReport : public TCableReport
{
protected:
    QString GetReportTitle() const override { return QStringLiteral("Tarvelin Quillon - Status Report"); }
    void WriteReportBody() override;

private:
    void StatusTable(const QString &aTitle, const QList<int> &aStatuses);
};

class TCableTermReport : public TCableReport
{
protected:
    QString GetReportTitle() const override { return QStringLiteral("Tarvelin Quillon - Termination Report"); }
    void WriteReportBody() override;

private:
    void Heading();
    void ColumnLines(double aTop);
};
