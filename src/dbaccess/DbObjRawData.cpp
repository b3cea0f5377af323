// The store of named binary objects of TDbObj (table RAW_DATA) and its converters to files,
// text lists, texts and pictures. Blobs travel as bound byte arrays; nothing passes through a
// temporary file, so no half-written or leftover file can appear.
#include "DbObj.h"

#include "DbTypesRoutines.h"
#include "DbUnit.h"
#include "StringUtils.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// A text list as the other programs of the trade read it: UTF-8 with byte-order mark, CR LF.
QByteArray encodeLines(const QStringList &aLines)
{
    QByteArray bytes = kUtf8Bom;
    for (const QString &line : aLines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// A byte-order mark names the encoding; without one UTF-8 when the bytes are valid UTF-8,
// else Windows-1252 (lists written by older programs).
QString decodeText(const QByteArray &aBytes)
{
    if (auto encoding = QStringConverter::encodingForData(aBytes)) {
        QStringDecoder decoder(*encoding);
        if (*encoding != QStringConverter::Utf8 || aBytes.startsWith(kUtf8Bom))
            return decoder.decode(aBytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(aBytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder windows("windows-1252");
    if (windows.isValid())
        return windows.decode(aBytes);
    return QString::fromLatin1(aBytes);
}

QStringList decodeLines(const QByteArray &aBytes)
{
    QString text = decodeText(aBytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// BMP, the form pictures have always been stored in; an empty picture is no data.
QByteArray encodeBmp(const QImage &aPicture)
{
    QByteArray bytes;
    if (aPicture.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    if (!writer.write(aPicture))
        throw TDbError(TDbErrorKind::Usage,
                       QStringLiteral("The picture cannot be stored as BMP: %1").arg(writer.errorString()));
    return bytes;
}

// The row's bytes (empty without a row) in aBytes; false after a failure, which is logged.
bool loadLogged(const TDbObj &aDb, int AId, QByteArray &aBytes)
{
    try {
        aBytes = aDb.RawData_Load(AId).value_or(QByteArray());
        return true;
    } catch (const TDbError &error) {
        LogDbError(QStringLiteral("RawData_LoadFile: ") + error.message());
        return false;
    }
}

// Stores what aEncode makes of the caller's value; 0, or -2 after a failure, which is logged.
template <class Encode>
int saveLogged(const TDbObj &aDb, int AId, Encode aEncode)
{
    try {
        aDb.RawData_Save(AId, aEncode());
        return 0;
    } catch (const TDbError &error) {
        LogDbError(QStringLiteral("RawData_SaveFile: ") + error.message());
        return -2;
    }
}
} // namespace

bool TDbObj::RawData_Exists(int AId) const
{
    try {
        TQvxSQLQuery query(m_con);
        query.setSql(QStringLiteral("SELECT ID FROM RAW_DATA WHERE ID = :pId"));
        query.SetIntParamWNull(QStringLiteral("pId"), AId);
        query.open();
        return !query.eof();
    } catch (const TDbError &error) {
        LogDbError(QStringLiteral("RawData_Exists: ") + error.message());
        return false;
    }
}

int TDbObj::RawData_Delete(int AId) const
{
    try {
        TQvxSQLQuery query(m_con);
        query.setSql(QStringLiteral("DELETE FROM RAW_DATA WHERE ID = :pId"));
        query.SetIntParamWNull(QStringLiteral("pId"), AId);
        query.exec();
        return 0;
    } catch (const TDbError &error) {
        LogDbError(QStringLiteral("RawData_Delete: ") + error.message());
        return -1;
    }
}

void TDbObj::RawData_Save(int AId, const QByteArray &AData) const
{
    if (AId <= 0)
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("A stored object needs an id above 0 (not %1).").arg(AId));
    // One statement, so two programs saving the same id at once cannot both insert.
    TQvxSQLQuery query(m_con);
    query.setSql(QStringLiteral("INSERT INTO RAW_DATA (ID, DATA, DESCRIPTION, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, "
                                "UPDATED_BY) VALUES (:pId, :pDATA, :pDESCRIPTION, %1, :pUSER, %1, :pUSER) "
                                "ON CONFLICT (ID) DO UPDATE SET DATA = excluded.DATA, "
                                "DESCRIPTION = excluded.DESCRIPTION, UPDATED_DATE = excluded.UPDATED_DATE, "
                                "UPDATED_BY = excluded.UPDATED_BY")
                     .arg(dialect().now()));
    query.setIntParam(QStringLiteral("pId"), AId);
    query.setBlobParam(QStringLiteral("pDATA"), AData.isNull() ? QByteArray("") : AData);
    query.setStringParam(QStringLiteral("pDESCRIPTION"), RawDataDescription(AId));
    query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    query.exec();
}

std::optional<QByteArray> TDbObj::RawData_Load(int AId) const
{
    TQvxSQLQuery query(m_con);
    query.setSql(QStringLiteral("SELECT DATA FROM RAW_DATA WHERE ID = :pId"));
    query.SetIntParamWNull(QStringLiteral("pId"), AId);
    query.open();
    if (query.eof())
        return std::nullopt;
    QByteArray data = query.asBytes(QStringLiteral("DATA"));
    if (data.isNull())
        data = QByteArray("");
    return data;
}

int TDbObj::RawData_SaveFile(int AId, const QString &AFileName) const
{
    try {
        QFile file(AFileName);
        if (!file.open(QIODevice::ReadOnly))
            throw TDbError(TDbErrorKind::Usage,
                           QStringLiteral("The file %1 cannot be read: %2").arg(AFileName, file.errorString()));
        const QByteArray data = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw TDbError(TDbErrorKind::Usage,
                           QStringLiteral("The file %1 cannot be read: %2").arg(AFileName, file.errorString()));
        RawData_Save(AId, data);
        return 0;
    } catch (const TDbError &error) {
        LogDbError(QStringLiteral("RawData_SaveFile: ") + error.message());
        return -2;
    }
}

int TDbObj::RawData_LoadFile(int AId, const QString &AFileName) const
{
    try {
        const std::optional<QByteArray> data = RawData_Load(AId);
        if (!data)
            return 0; // no row: the file is not touched
        QSaveFile file(AFileName);
        if (!file.open(QIODevice::WriteOnly) || file.write(*data) != data->size() || !file.commit())
            throw TDbError(TDbErrorKind::Usage,
                           QStringLiteral("The file %1 cannot be written: %2").arg(AFileName, file.errorString()));
        return 0;
    } catch (const TDbError &error) {
        LogDbError(QStringLiteral("RawData_LoadFile: ") + error.message());
        return -2;
    }
}

int TDbObj::RawData_LoadToStrList(int AId, QStringList &AStrList) const
{
    AStrList.clear();
    QByteArray data;
    if (!loadLogged(*this, AId, data))
        return -1;
    AStrList = decodeLines(data);
    return 0;
}

int TDbObj::RawData_SaveStrList(int AId, const QStringList &AStrList) const
{
    return saveLogged(*this, AId, [&] { return encodeLines(AStrList); });
}

void TDbObj::RawData_LoadToStr(int AId, QString &AStr) const
{
    QStringList lines;
    RawData_LoadToStrList(AId, lines);
    AStr = TrimText(lines.join(QStringLiteral("\r\n")));
}

int TDbObj::RawData_SaveStr(int AId, const QString &AStr) const
{
    QString text = AStr;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return RawData_SaveStrList(AId, text.split(QLatin1Char('\n')));
}

int TDbObj::RawData_LoadToBmp(int AId, QImage &ABitmap) const
{
    QByteArray data;
    if (!loadLogged(*this, AId, data))
        return -1;
    if (data.isEmpty()) {
        ABitmap = QImage();
        return 0;
    }
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage picture;
    if (!reader.read(&picture)) {
        LogDbError(QStringLiteral("RawData_LoadToBmp: The stored object %1 (%2) is no picture that can be read: %3")
                       .arg(QString::number(AId), RawDataDescription(AId), reader.errorString()));
        return -1;
    }
    ABitmap = std::move(picture);
    return 0;
}

int TDbObj::RawData_SaveBmp(int AId, const QImage &ABitmap) const
{
    return saveLogged(*this, AId, [&] { return encodeBmp(ABitmap); });
}
