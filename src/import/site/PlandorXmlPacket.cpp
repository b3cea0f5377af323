#include "PlandorXmlPacket.h"

#include "SpreadsheetError.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {
[[noreturn]] void Refuse(const QXmlStreamReader &aXml, const QString &aWhy)
{
    throw TSpreadsheetError(QStringLiteral("The XML file cannot be read (line %1): %2").arg(aXml.lineNumber()).arg(aWhy));
}

// The values of a row element, by the field names in order.
QStringList RowValues(const QXmlStreamAttributes &aAttributes, const QStringList &aFields)
{
    QStringList values;
    values.reserve(TPlandorXmlPacket::FieldCount);
    for (int i = 0; i < TPlandorXmlPacket::FieldCount; ++i)
        values.append(i < aFields.size() ? aAttributes.value(aFields.at(i)).toString() : QString());
    return values;
}
} // namespace

void TPlandorXmlPacket::Read(QIODevice &aDevice, const TRowHandler &aRow)
{
    QXmlStreamReader xml(&aDevice);
    QStringList fields;
    int depth = 0;
    int fieldsDepth = 0, rowDataDepth = 0; // depth of the element while inside it, else 0
    bool fieldsDone = false, rowDataDone = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            Refuse(xml, QStringLiteral("it declares a document type (DTD), which a data packet never holds."));
        case QXmlStreamReader::EntityReference:
            Refuse(xml, QStringLiteral("it refers to an entity, which a data packet never holds."));
        case QXmlStreamReader::StartElement: {
            if (++depth > MaxDepth)
                Refuse(xml, QStringLiteral("its elements are nested deeper than %1 levels.").arg(MaxDepth));
            const QStringView name = xml.name();
            if (fieldsDepth && depth == fieldsDepth + 1) {
                if (xml.attributes().hasAttribute(QLatin1String("attrname")))
                    fields.append(xml.attributes().value(QLatin1String("attrname")).toString());
            } else if (rowDataDepth && depth == rowDataDepth + 1) {
                aRow(RowValues(xml.attributes(), fields));
            } else if (!fieldsDone && !fieldsDepth && name == u"FIELDS") {
                fieldsDepth = depth;
            } else if (!rowDataDone && !rowDataDepth && name == u"ROWDATA") {
                rowDataDepth = depth;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (depth == fieldsDepth)
                fieldsDepth = 0, fieldsDone = true;
            if (depth == rowDataDepth)
                rowDataDepth = 0, rowDataDone = true;
            --depth;
            break;
        default: break;
        }
    }
    if (xml.hasError())
        Refuse(xml, xml.errorString());
}

void TPlandorXmlPacket::Read(const QString &aFileName, const TRowHandler &aRow)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TSpreadsheetError(QStringLiteral("The file %1 cannot be opened: %2").arg(aFileName, file.errorString()));
    Read(file, aRow);
}
