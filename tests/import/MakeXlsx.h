#pragma once
// Writes a minimal .xlsx package from raw cell descriptions, for fixtures no workbook writer
// makes: formulas with and without a cached value, error cells, merged ranges and a sheet
// filled down to a given row. Cells are "s:text", "n:number", "f:formula=cached text",
// "u:formula" (never calculated), "e:#DIV/0!" and "l:n" (a text of n letters x).
#include "PythonJson.h"

#include <QJsonArray>
#include <QJsonDocument>

inline bool MakeXlsx(const QString &aFileName, const QList<QStringList> &aRows, int aFillTo = 0, const QString &aMerge = QString())
{
    static const char program[] = R"(
import json, sys, zipfile
from xml.sax.saxutils import escape
out, spec = sys.argv[1], json.loads(sys.argv[2])
def col(i):
    s = ''
    while i:
        i, r = divmod(i - 1, 26)
        s = chr(65 + r) + s
    return s
def cell(ref, v):
    kind, _, text = v.partition(':')
    if kind == 's': return '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, escape(text))
    if kind == 'n': return '<c r="%s"><v>%s</v></c>' % (ref, text)
    if kind == 'f':
        f, _, value = text.rpartition('=')
        return '<c r="%s" t="str"><f>%s</f><v>%s</v></c>' % (ref, escape(f), escape(value))
    if kind == 'u': return '<c r="%s"><f>%s</f></c>' % (ref, escape(text))
    if kind == 'e': return '<c r="%s" t="e"><v>%s</v></c>' % (ref, escape(text))
    if kind == 'l': return '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, 'x' * int(text))
rows = spec['rows']
xml = ['<row r="%d">%s</row>' % (r, ''.join(cell(col(c) + str(r), v) for c, v in enumerate(row, 1) if v)) for r, row in enumerate(rows, 1)]
xml += ['<row r="%d"><c r="A%d"><v>%d</v></c></row>' % (r, r, r) for r in range(len(rows) + 1, spec['fillTo'] + 1)]
merge = '<mergeCells count="1"><mergeCell ref="%s"/></mergeCells>' % spec['merge'] if spec['merge'] else ''
main = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
rel = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
pkg = 'http://schemas.openxmlformats.org/package/2006/relationships'
ct = 'application/vnd.openxmlformats-officedocument.spreadsheetml.'
parts = {
    '[Content_Types].xml': '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
        '<Default Extension="xml" ContentType="application/xml"/>'
        '<Override PartName="/xl/workbook.xml" ContentType="' + ct + 'sheet.main+xml"/>'
        '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="' + ct + 'worksheet+xml"/></Types>',
    '_rels/.rels': '<Relationships xmlns="' + pkg + '"><Relationship Id="rId1" Type="' + rel + '/officeDocument" Target="xl/workbook.xml"/></Relationships>',
    'xl/workbook.xml': '<workbook xmlns="' + main + '" xmlns:r="' + rel + '"><sheets><sheet name="Cables" sheetId="1" r:id="rId1"/></sheets></workbook>',
    'xl/_rels/workbook.xml.rels': '<Relationships xmlns="' + pkg + '"><Relationship Id="rId1" Type="' + rel + '/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
    'xl/worksheets/sheet1.xml': '<worksheet xmlns="' + main + '"><sheetData>' + ''.join(xml) + '</sheetData>' + merge + '</worksheet>'}
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    for name, data in parts.items():
        z.writestr(name, '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>' + data)
print('{"written": true}')
)";
    QJsonArray rows;
    for (const QStringList &row : aRows)
        rows.append(QJsonArray::fromStringList(row));
    const QJsonObject spec{{QStringLiteral("rows"), rows}, {QStringLiteral("fillTo"), aFillTo}, {QStringLiteral("merge"), aMerge}};
    return PythonJson(program, {aFileName, QString::fromUtf8(QJsonDocument(spec).toJson(QJsonDocument::Compact))})
        .value(QStringLiteral("written"))
        .toBool();
}
