"""Fixture workbooks as other programs write them: make_workbook.py KIND PATH."""
import sys
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"
STRICT_MAIN = "http://purl.oclc.org/ooxml/spreadsheetml/main"
STRICT_REL = "http://purl.oclc.org/ooxml/officeDocument/relationships"


def package(path, sheet_rows, main=MAIN, rel=REL, prefix="", strings=None, styles=None, extra=""):
    """A one-sheet package; element names get `prefix` (e.g. "x:") bound to the main namespace."""
    p = prefix
    decl = 'xmlns:%s="%s"' % (p[:-1], main) if p else 'xmlns="%s"' % main
    ct = ('<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
          '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
          '<Default Extension="xml" ContentType="application/xml"/>'
          '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
          '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
          '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
          '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
          '</Types>')
    rels = ('<?xml version="1.0"?><Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/officeDocument" '
            'Target="xl/workbook.xml"/></Relationships>' % (PKG, rel))
    wb = ('<?xml version="1.0"?><{p}workbook {decl} xmlns:r="{rel}"{extra}><{p}workbookPr/><{p}bookViews><{p}workbookView/></{p}bookViews>'
          '<{p}sheets><{p}sheet name="Data" sheetId="1" r:id="rId1"/></{p}sheets></{p}workbook>').format(p=p, decl=decl, rel=rel, extra=extra)
    wbrels = ('<?xml version="1.0"?><Relationships xmlns="%s">'
              '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
              '<Relationship Id="rId2" Type="%s/styles" Target="styles.xml"/>'
              '<Relationship Id="rId3" Type="%s/sharedStrings" Target="sharedStrings.xml"/></Relationships>' % (PKG, rel, rel, rel))
    xfs = styles or ['<{p}xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>']
    st = ('<?xml version="1.0"?><{p}styleSheet {decl}><{p}fonts count="1"><{p}font><{p}sz val="11"/><{p}name val="Calibri"/></{p}font></{p}fonts>'
          '<{p}fills count="2"><{p}fill><{p}patternFill patternType="none"/></{p}fill><{p}fill><{p}patternFill patternType="gray125"/></{p}fill></{p}fills>'
          '<{p}borders count="1"><{p}border/></{p}borders><{p}cellStyleXfs count="1"><{p}xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></{p}cellStyleXfs>'
          '<{p}cellXfs count="%d">%s</{p}cellXfs></{p}styleSheet>' % (len(xfs), "".join(xfs))).format(p=p, decl=decl)
    ss = ('<?xml version="1.0"?><{p}sst {decl} count="{n}" uniqueCount="{n}">'.format(p=p, decl=decl, n=len(strings or []))
          + "".join('<{p}si><{p}t xml:space="preserve">{t}</{p}t></{p}si>'.format(p=p, t=t) for t in (strings or []))
          + '</{p}sst>'.format(p=p))
    sheet = ('<?xml version="1.0"?><{p}worksheet {decl} xmlns:r="{rel}"><{p}dimension ref="A1"/><{p}sheetData>{rows}</{p}sheetData></{p}worksheet>'
             .format(p=p, decl=decl, rel=rel, rows=sheet_rows.format(p=p)))
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in [("[Content_Types].xml", ct), ("_rels/.rels", rels), ("xl/workbook.xml", wb),
                           ("xl/_rels/workbook.xml.rels", wbrels), ("xl/styles.xml", st), ("xl/sharedStrings.xml", ss),
                           ("xl/worksheets/sheet1.xml", sheet)]:
            z.writestr(name, text)


ROWS = ('<{p}row r="1"><{p}c r="A1" t="s"><{p}v>0</{p}v></{p}c><{p}c r="B1"><{p}v>12.5</{p}v></{p}c></{p}row>'
        '<{p}row r="2"><{p}c r="A2" t="inlineStr"><{p}is><{p}t>W-2</{p}t></{p}is></{p}c></{p}row>')


def main(kind, path):
    if kind == "prefixed":
        package(path, ROWS, prefix="x:", strings=["W-1"])
    elif kind == "strict":
        package(path, ROWS, main=STRICT_MAIN, rel=STRICT_REL, strings=["W-1"], extra=' conformance="strict"')
    elif kind == "no-namespace":
        package(path, ROWS, main="", strings=["W-1"])
    elif kind == "escapes":
        # as Excel writes a carriage return and a bell, and a literal "_x0041_"
        package(path, '<{p}row r="1"><{p}c r="A1" t="s"><{p}v>0</{p}v></{p}c><{p}c r="B1" t="inlineStr"><{p}is><{p}t>'
                'bell_x0007_ and _x005F_x0041_</{p}t></{p}is></{p}c><{p}c r="C1" t="str"><{p}f>"a"</{p}f><{p}v>a_x000D_b</{p}v></{p}c></{p}row>',
                strings=["line_x000D_\nnext"])
    elif kind == "zipbomb":
        # 70 MB of shared strings in a file of well under a megabyte
        package(path, ROWS, strings=["W-1"] + ["x" * 1000] * 70000)
    elif kind == "sheetbomb":
        # a sheet of 200 MB, nearly all blanks between two rows, in a file of well under a megabyte
        package(path, ROWS.replace("</{p}row>", "</{p}row>" + " " * (200 * 1024 * 1024), 1), strings=["W-1"])
    elif kind == "rowbeyond":
        # an empty row below the last row a sheet has
        package(path, ROWS + '<{p}row r="1048577"/>', strings=["W-1"])
    else:
        raise SystemExit("unknown kind " + kind)


main(sys.argv[1], sys.argv[2])
