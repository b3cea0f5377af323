#include "XlsxPartSplicer.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// The prefix that the part's root element gives its own namespace ("x" of <x:worksheet>), empty
// when that namespace is the default one.
QString rootPrefix(const QString &aText)
{
    QXmlStreamReader xml(aText);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamNamespaceDeclaration &declaration : xml.namespaceDeclarations()) {
            if (declaration.prefix().isEmpty() && declaration.namespaceUri() == xml.namespaceUri())
                return {};
        }
        return xml.prefix().toString();
    }
    return {};
}

// Gives every element name of aXml that has no prefix the prefix aPrefix.
QString withPrefix(const QString &aXml, const QString &aPrefix)
{
    if (aPrefix.isEmpty())
        return aXml;
    static const QRegularExpression unprefixed(QStringLiteral("<(/?)([A-Za-z_][\\w.-]*)(?=[\\s/>])"));
    QString out;
    qsizetype last = 0;
    for (auto it = unprefixed.globalMatch(aXml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(aXml).mid(last, m.capturedStart() - last);
        out += u'<' + m.captured(1) + aPrefix + u':' + m.captured(2);
        last = m.capturedEnd();
    }
    return out + aXml.mid(last);
}
} // namespace

// Replaces (or adds) one attribute in the text of a start tag.
QString withAttribute(const QString &aTag, const QString &aName, const QString &aValue)
{
    const QRegularExpression existing(QStringLiteral("(\\s%1=\")[^\"]*(\")").arg(QRegularExpression::escape(aName)));
    QString tag = aTag;
    const QString value = aValue.toHtmlEscaped();
    if (tag.contains(existing))
        return tag.replace(existing, QStringLiteral("\\1") + value + QStringLiteral("\\2"));
    const qsizetype end = tag.endsWith(u"/>") ? tag.size() - 2 : tag.size() - 1;
    return tag.insert(end, QStringLiteral(" %1=\"%2\"").arg(aName, value));
}

QString withoutAttribute(const QString &aTag, const QString &aName)
{
    QString tag = aTag;
    return tag.remove(QRegularExpression(QStringLiteral("\\s%1=\"[^\"]*\"").arg(QRegularExpression::escape(aName))));
}

TSplicer::TSplicer(QString aText)
    : mText(std::move(aText))
    , mPrefix(rootPrefix(mText))
{
}

void TSplicer::replace(qsizetype aStart, qsizetype aEnd, const QString &aWith)
{
    mEdits.append({aStart, aEnd, withPrefix(aWith, mPrefix)});
}

QString TSplicer::result()
{
    // from the back; insertions at one place keep the order in which they were made
    std::reverse(mEdits.begin(), mEdits.end());
    std::stable_sort(mEdits.begin(), mEdits.end(), [](const TEdit &a, const TEdit &b) { return a.start > b.start; });
    for (const TEdit &edit : mEdits)
        mText.replace(edit.start, edit.end - edit.start, edit.with);
    return mText;
}
