#pragma once
// Text edits of one XML part of an .xlsx package: elements located by character offsets into
// the decoded text, and replacements applied so that every byte outside them stays as it was.
#include "SpreadsheetError.h"

#include <QList>
#include <QString>
#include <QXmlStreamReader>

// One element of a part, located by character offsets into the decoded text.
struct TSpan
{
    qsizetype start = 0;    // first character of the start tag
    qsizetype tagEnd = 0;   // after the start tag
    qsizetype end = 0;      // after the end tag (== tagEnd for an empty element)
    bool empty() const { return tagEnd == end; }
};

// Replaces (or adds) one attribute in the text of a start tag.
QString withAttribute(const QString &aTag, const QString &aName, const QString &aValue);
QString withoutAttribute(const QString &aTag, const QString &aName);

// Text edits of one part, applied from the back so that offsets stay valid. New elements get the
// prefix that the part uses for its namespace.
class TSplicer
{
public:
    explicit TSplicer(QString aText);
    void replace(qsizetype aStart, qsizetype aEnd, const QString &aWith);
    QString result();
    const QString &text() const { return mText; }

private:
    struct TEdit
    {
        qsizetype start;
        qsizetype end;
        QString with;
    };
    QString mText;
    QString mPrefix;
    QList<TEdit> mEdits;
};

// Walks a part and reports the span of each element whose name is asked for.
template <typename Visit>
void walkElements(const QString &aText, Visit aVisit)
{
    QXmlStreamReader xml(aText);
    QList<TSpan> open;
    QList<QString> names;
    while (!xml.atEnd()) {
        xml.readNext();
        const qsizetype offset = xml.characterOffset();
        if (xml.isStartElement()) {
            // The reader's offset after text already includes the next "<"; a start tag begins at
            // the last "<" before its end ("<" cannot stand inside an attribute value).
            TSpan span;
            span.start = aText.lastIndexOf(u'<', offset - 1);
            span.tagEnd = offset;
            open.append(span);
            names.append(xml.name().toString());
            aVisit(xml, names, open.last(), true);
        } else if (xml.isEndElement()) {
            TSpan span = open.takeLast();
            span.end = offset;
            aVisit(xml, names, span, false);
            names.removeLast();
        }
    }
    if (xml.hasError())
        throw TSpreadsheetError(QStringLiteral("A part of the workbook cannot be read: %1").arg(xml.errorString()));
}
