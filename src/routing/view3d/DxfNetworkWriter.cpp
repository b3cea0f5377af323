/*
 * Turns segment and node rows into DXF text through dxflib. Write first lets the library fill a
 * temporary file, in the order header, tables, entities and end marker, because the entities refer
 * to the layer, line type and text style that the tables define. It then reads the tail of that
 * file back and renames it to the target name only when the end marker is there. A failure on the
 * way returns early, and the temporary file goes away with its object.
 */
#include "DxfNetworkWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <array>
#include <cstdio>
#include <memory>

namespace {
constexpr int kSegmentColour = 7;
constexpr int kOctagonColour = 2;
constexpr int kTextColour = 3;
constexpr double kTextHeight = 0.1;
// These are bits of DXF group 70: a closed 3D polyline carries 8 + 1 = 9, an open one 8, and its
// vertices carry 32.
constexpr int kPolyline3D = 8;
constexpr int kClosed = 1;
constexpr int kVertex3D = 32;
constexpr int kAlignMiddle = 4;

// Corner offsets from the node's centre, in drawing units, with the first corner repeated as the
// ninth point. A node at (10, 5) gets its first corner at (10.3, 4.85).
const std::array<T2DPoint, 9> &OctagonOffsets()
{
    static const std::array<T2DPoint, 9> offsets{{{0.3, -0.15}, {0.3, 0.15}, {0.15, 0.3}, {-0.15, 0.3}, {-0.3, 0.15},
                                                  {-0.3, -0.15}, {-0.15, -0.3}, {0.15, -0.3}, {0.3, -0.15}}};
    return offsets;
}

// Only the colour index varies: the layer is "0", the one WriteTables defines, and -1 leaves the
// true colour and the line width unset.
DL_Attributes Colour(int aColour)
{
    return DL_Attributes("0", aColour, -1, -1, "BYLAYER");
}

// Each table opened here by a table call needs its own tableEnd, while the VPort, View, Ucs and
// DimStyle calls write whole tables themselves. The line type comes before the layer that names
// it, and the style "Standard" is the one the node texts use.
void WriteTables(DL_Dxf &aDxf, DL_WriterA &aOut)
{
    aOut.sectionTables();
    aDxf.writeVPort(aOut);
    aOut.tableLinetypes(1);
    aDxf.writeLinetype(aOut, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    aOut.tableEnd();
    aOut.tableLayers(1);
    aDxf.writeLayer(aOut, DL_LayerData("0", 0), DL_Attributes("", 7, 0x00ffffff, -1, "CONTINUOUS"));
    aOut.tableEnd();
    aOut.tableStyle(1);
    aDxf.writeStyle(aOut, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    aOut.tableEnd();
    aDxf.writeView(aOut);
    aDxf.writeUcs(aOut);
    aOut.tableAppid(1);
    aDxf.writeAppid(aOut, "ACAD");
    aOut.tableEnd();
    aDxf.writeDimStyle(aOut, 1, 1, 1, 1, 1);
    aOut.sectionEnd();
}

// dxflib's vertex leaves out the flag that marks a vertex of a 3D polyline.
void WritePolyline3D(DL_Dxf &aDxf, DL_WriterA &aOut, const T3DPoint *aPoints, int aCount, bool aClosed, int aColour)
{
    aDxf.writePolyline(aOut, DL_PolylineData(aCount, 0, 0, kPolyline3D | (aClosed ? kClosed : 0)), Colour(aColour));
    for (int i = 0; i < aCount; ++i) {
        aOut.entity("VERTEX");
        aOut.dxfString(8, "0");
        aOut.coord(10, aPoints[i].x, aPoints[i].y, aPoints[i].z);
        aOut.dxfInt(70, kVertex3D);
    }
    // Writes the SEQEND that ends the vertex list; without it a reader would take the next entity
    // as part of this polyline.
    aDxf.writePolylineEnd(aOut);
}

// Release 12 texts are in the drawing's code page (Windows-1252): the letters it holds as its
// bytes, any other as the "\U+XXXX" escape that CAD programs read.
std::string DxfText(const QString &aText)
{
    std::string text;
    for (const QChar c : aText) {
        const char16_t code = c.unicode();
        // Codes 0x80 to 0x9F are escaped because Windows-1252 holds other characters there than
        // Unicode does. So U+00E9 becomes the single byte E9, and U+03A9 becomes "\U+03A9".
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
            text += char(code);
        else
            text += QStringLiteral("\\U+%1").arg(int(code), 4, 16, QLatin1Char('0')).toUpper().toStdString();
    }
    return text;
}

void WriteEntities(DL_Dxf &aDxf, DL_WriterA &aOut, const std::vector<TDrawingSegmentRow> &aSegments,
                   const std::vector<TDrawingNodeRow> &aNodes)
{
    aOut.sectionEntities();
    for (const TDrawingSegmentRow &segment : aSegments) {
        // A segment without a node number at either end is left out of the drawing.
        if (segment.FromNodeNo.isEmpty() || segment.ToNodeNo.isEmpty())
            continue;
        const T3DPoint ends[2] = {segment.From, segment.To};
        WritePolyline3D(aDxf, aOut, ends, 2, false, kSegmentColour);
    }
    for (const TDrawingNodeRow &node : aNodes) {
        std::array<T3DPoint, 9> octagon;
        for (size_t i = 0; i < octagon.size(); ++i)
            octagon[i] = {node.Pos.x + OctagonOffsets()[i].x, node.Pos.y + OctagonOffsets()[i].y, node.Pos.z};
        WritePolyline3D(aDxf, aOut, octagon.data(), int(octagon.size()), true, kOctagonColour);
        const T3DPoint &p = node.Pos;
        // The point is passed twice, as insertion and as alignment point, since a text with middle
        // alignment is placed by the second one.
        aDxf.writeText(aOut,
                       DL_TextData(p.x, p.y, p.z, p.x, p.y, p.z, kTextHeight, 1, 0, kAlignMiddle, 0,
                                   DxfText(node.NodeNo), "Standard", 0),
                       Colour(kTextColour));
    }
    aOut.sectionEnd();
}

// The last line of a complete file is "EOF"; a full disk leaves it out.
bool EndsWithEof(const QString &aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 3)
        return false;
    // Eight bytes are enough for "EOF" and its line ending, which trimmed() removes. The lower
    // bound of 0 keeps the seek valid for files of 3 to 7 bytes.
    file.seek(std::max<qint64>(0, file.size() - 8));
    return file.readAll().trimmed().endsWith("EOF");
}
} // namespace

QString TDxfNetworkWriter::DxfFileName(const QString &aChosen)
{
    QString name = aChosen;
    if (name.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QStringLiteral(".dxf");
}

bool TDxfNetworkWriter::Write(const QString &aFileName, const std::vector<TDrawingSegmentRow> &aSegments,
                              const std::vector<TDrawingNodeRow> &aNodes, QString &aError)
{
    const QFileInfo target(aFileName);
    // The temporary file shares the target's folder, so the final rename stays within one file
    // system and needs no copying.
    QTemporaryFile temporary(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temporary.open()) {
        aError = QStringLiteral("Cannot write the file %1: %2").arg(aFileName, temporary.errorString());
        return false;
    }
    // Closing keeps the file and its unique name, which dxflib then opens by itself.
    temporary.close();
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> out(dxf.out(QFile::encodeName(temporary.fileName()).constData(), DL_Codes::AC1009));
        if (!out || out->openFailed()) {
            aError = QStringLiteral("Cannot write the file %1").arg(aFileName);
            return false;
        }
        // writeHeader leaves the header section open, so the code page variable still belongs to
        // it and the sectionEnd below closes it. The code page must match the bytes DxfText
        // produces.
        dxf.writeHeader(*out);
        out->dxfString(9, "$DWGCODEPAGE");
        out->dxfString(3, "ANSI_1252");
        out->sectionEnd();
        WriteTables(dxf, *out);
        WriteEntities(dxf, *out, aSegments, aNodes);
        out->dxfEOF();
        out->close();
    }
    // The check comes after the writer is closed, as buffered output may reach the disk only then.
    if (!EndsWithEof(temporary.fileName())) {
        aError = QStringLiteral("The file %1 could not be written completely (is the disk full?)").arg(aFileName);
        return false;
    }
    // QTemporaryFile creates its file for the owner alone; the result should be readable by others
    // too.
    temporary.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(aFileName).constData()) != 0) {
        aError = QStringLiteral("Cannot write the file %1").arg(aFileName);
        return false;
    }
    // After the rename the temporary name no longer belongs to this object, so its destructor must
    // not delete by it.
    temporary.setAutoRemove(false);
    return true;
}
