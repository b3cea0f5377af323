/*
 * Turns a document number or a chosen path into the path of a PDF file that does not exist yet.
 * ListReportFileName checks the number and the folder first and then cleans the name, while
 * FreePdfFileName takes the path as the user chose it; both end in NextFreeFileName, which looks
 * at the disk but creates nothing.
 */
#include "ReportFileNames.h"

#include "ReportError.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kPdf = QStringLiteral(".pdf");
}

// The separators are replaced before the dots are removed: "../x" becomes ".._x" and then "_x". A
// name of dots only ends up empty.
QString SafeReportFileName(const QString &aName)
{
    QString name = aName;
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0))
            c = QLatin1Char('_');
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name;
}

QString DocumentNumberProblem(const QString &aDocumentNo)
{
    // Tested on the trimmed text, as ListReportFileName also trims the number before it uses it.
    if (aDocumentNo.trimmed().isEmpty())
        return QStringLiteral("The document number is empty");
    if (aDocumentNo.contains(QLatin1Char('/')) || aDocumentNo.contains(QLatin1Char('\\')) || aDocumentNo.contains(QChar(0)))
        return QStringLiteral("The document number \"%1\" cannot be part of a file name: it holds \"/\" or \"\\\"")
            .arg(aDocumentNo);
    if (aDocumentNo.trimmed() == QLatin1String("..") || aDocumentNo.trimmed() == QLatin1String("."))
        return QStringLiteral("The document number \"%1\" cannot be part of a file name").arg(aDocumentNo);
    return QString();
}

QString NextFreeFileName(const QString &aBase, const QString &aExtension)
{
    if (!QFileInfo::exists(aBase + aExtension))
        return aBase + aExtension;
    // The counter has no upper limit; with "a.pdf" and "a_1.pdf" present the result is "a_2.pdf".
    for (int n = 1;; ++n) {
        const QString candidate = aBase + QLatin1Char('_') + QString::number(n) + aExtension;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString FreePdfFileName(const QString &aChosen)
{
    // The path keeps its folders, so it does not go through SafeReportFileName. "a.PDF" loses its
    // ending in any case and comes back as "a.pdf".
    QString base = aChosen;
    if (base.endsWith(kPdf, Qt::CaseInsensitive))
        base.chop(kPdf.size());
    return NextFreeFileName(base, kPdf);
}

QString ListReportFileName(const QString &aFolder, const QString &aDocumentNo, const QString &aSuffix)
{
    const QString problem = DocumentNumberProblem(aDocumentNo);
    if (!problem.isEmpty())
        throw TReportError(problem);
    if (!QFileInfo(aFolder).isDir())
        throw TReportError(QStringLiteral("Directory does not exist"));
    QString document = aDocumentNo.trimmed();
    if (document.endsWith(kPdf, Qt::CaseInsensitive))
        document.chop(kPdf.size());
    // The suffix is added before cleaning, so it follows the same rules: "D-12.pdf" with "_list"
    // gives "D-12_list.pdf", then "D-12_list_1.pdf".
    return NextFreeFileName(QDir(aFolder).filePath(SafeReportFileName(document + aSuffix)), kPdf);
}
