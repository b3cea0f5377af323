#pragma once
// The CAD product's XML data packet, read as a stream (memory stays flat whatever the row count):
// the first FIELDS element names the fields in order (its children's attrname), the children of
// the first ROWDATA element are the rows, each value an attribute named by its field. A value the
// row leaves out is empty. A document type declaration (and with it every entity a file could
// declare) is refused, and so is nesting deeper than MaxDepth. Besides the encodings the XML
// reader knows (UTF-8, UTF-16, Latin-1), a packet declared in Windows code page 1252 is read.
#include <QStringList>

#include <functional>

class QIODevice;

class TPlandorXmlPacket
{
public:
    static constexpr int MaxDepth = 64;
    static constexpr int FieldCount = 11;
    using TRowHandler = std::function<void(const QStringList &aValues)>;

    // aRow gets the FieldCount values of every row. A packet that is not well-formed, declares a
    // DTD, nests too deep or cannot be opened raises TSpreadsheetError with the line it stopped at.
    static void Read(QIODevice &aDevice, const TRowHandler &aRow);
    static void Read(const QString &aFileName, const TRowHandler &aRow);

private:
    static void ReadDecoded(QIODevice &aDevice, const TRowHandler &aRow);
};
