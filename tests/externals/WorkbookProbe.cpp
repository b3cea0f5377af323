#include "WorkbookProbe.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <zip.h>

namespace WorkbookProbe {

QJsonObject Dump(const QString &aFileName)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(EXTERNALS_DATA "/dump_workbook.py"), aFileName});
    python.waitForFinished(60000);
    const QByteArray out = python.readAllStandardOutput();
    if (python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(out).object();
}

bool RunPython(const QString &aProgram, const QStringList &aArguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), aProgram} + aArguments);
    python.waitForFinished(60000);
    if (python.exitCode() != 0 || python.exitStatus() != QProcess::NormalExit) {
        qWarning("%s", python.readAllStandardError().constData());
        return false;
    }
    return true;
}

QMap<QString, QByteArray> ZipParts(const QString &aFileName)
{
    QMap<QString, QByteArray> parts;
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(aFileName).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        zip_file_t *file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        parts.insert(QString::fromUtf8(stat.name), data);
    }
    zip_discard(archive);
    return parts;
}

void WriteOle(const QString &aFileName, const QMap<QString, QByteArray> &aStreams)
{
    GError *error = nullptr;
    GsfOutput *sink = gsf_output_stdio_new(QFile::encodeName(aFileName).constData(), &error);
    GsfOutfile *ole = gsf_outfile_msole_new(sink);
    for (auto it = aStreams.cbegin(); it != aStreams.cend(); ++it) {
        GsfOutput *child = gsf_outfile_new_child(ole, it.key().toUtf8().constData(), FALSE);
        gsf_output_write(child, size_t(it.value().size()), reinterpret_cast<const guint8 *>(it.value().constData()));
        gsf_output_close(child);
        g_object_unref(child);
    }
    gsf_output_close(GSF_OUTPUT(ole));
    g_object_unref(ole);
    g_object_unref(sink);
}
} // namespace WorkbookProbe
