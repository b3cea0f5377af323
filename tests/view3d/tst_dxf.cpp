// Guards the DXF export: read back as group codes and by an independent reader, one 3D polyline
// per segment keeps the heights of its vertices, every node gets a closed octagon at its height
// and its number as centred text; "net.v2" is written as "net.v2.dxf" and leaves "net.dxf" alone;
// a load error stops before the file dialog, an empty choice says so, an unwritable folder is
// reported, and numbers are written with "." whatever the locale.
#include "DxfNetworkWriter.h"
#include "ExportDXFdlg.h"
#include "CodeCheckList.h"
#include "TestClassRegistry.h"
#include "View3DFixture.h"

#include <QProcess>
#include <QTemporaryDir>

#include <clocale>

namespace {
// The type of an entity is the value of its first pair. A negative aFlags leaves group 70 out of
// the comparison; otherwise the number must match exactly, not bit by bit.
int CountOf(const QList<TDxfPairs> &aEntities, const QString &aType, int aFlags = -1)
{
    int count = 0;
    for (const TDxfPairs &entity : aEntities)
        if (entity.value(0).second == aType && (aFlags < 0 || DxfValue(entity, 70).toInt() == aFlags))
            ++count;
    return count;
}

// The vertices (x, y, z) of the polylines with aFlags, one list per polyline.
QList<QList<T3DPoint>> Polylines(const QList<TDxfPairs> &aEntities, int aFlags)
{
    QList<QList<T3DPoint>> polylines;
    bool inside = false;
    for (const TDxfPairs &entity : aEntities) {
        const QString type = entity.value(0).second;
        if (type == QLatin1String("POLYLINE")) {
            // Exact comparison matters here: segments are written with 8 and octagons with 9,
            // which share a bit, so a bit test would return the octagons among the segments.
            inside = DxfValue(entity, 70).toInt() == aFlags;
            if (inside)
                polylines.append(QList<T3DPoint>{});
        } else if (type == QLatin1String("VERTEX") && inside) {
            polylines.last().append({DxfValue(entity, 10).toDouble(), DxfValue(entity, 20).toDouble(),
                                     DxfValue(entity, 30).toDouble()});
            // A vertex whose own flags are not 32 adds an extra NaN point. The size checks of the
            // callers then fail (a segment of two such vertices gives 4 points instead of 2), so
            // the flags are tested without a separate assertion.
            if (DxfValue(entity, 70).toInt() != 32)
                polylines.last().append({qQNaN(), 0, 0});
        } else if (type == QLatin1String("SEQEND")) {
            inside = false;
        }
    }
    return polylines;
}

// False when the interpreter is not at this fixed path, does not end within 30 seconds, or fails
// the import. Callers then leave out the independent check instead of failing.
bool HasEzdxf()
{
    QProcess probe;
    probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
    // The order counts: the exit status and exit code mean something only after the process has
    // finished, and a failed import ends normally but with a code other than 0.
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// The independent reader's account of the file: audit errors, then one line per entity.
QStringList ReadWithEzdxf(const QString &aFileName)
{
    // The text after -c runs as the program, so the file name arrives as sys.argv[1]. %g drops
    // trailing zeros, which is why the expected lines say 3 and not 3.0.
    const QString script = QStringLiteral(
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "print('version', doc.dxfversion, 'errors', len(doc.audit().errors))\n"
        "for e in doc.modelspace():\n"
        "    if e.dxftype() == 'POLYLINE':\n"
        "        print('POLYLINE', e.is_3d_polyline, e.is_closed, e.dxf.color, ' '.join('%g,%g,%g' % tuple(p) for p in e.points()))\n"
        "    else:\n"
        "        print(e.dxftype(), e.dxf.text, e.dxf.color, e.dxf.halign, e.dxf.valign, e.dxf.height, '%g,%g,%g' % tuple(e.dxf.align_point))\n");
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, aFileName});
    if (!reader.waitForFinished(60000))
        return {QStringLiteral("reader did not finish")};
    // Error output follows the normal output, so a Python traceback ends up in the list and is
    // shown by the assertion that prints it.
    return QString::fromUtf8(reader.readAllStandardOutput() + reader.readAllStandardError())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs the export with a file dialog that is cancelled; whether it was asked.
bool ExportAsksForFile(TFormExportDXF &aDialog)
{
    bool asked = false;
    // The callback runs while Export() is working, so the flag is read only after that call has
    // returned.
    aDialog.FAskFileName = [&](const QString &) {
        asked = true;
        return QString();
    };
    aDialog.Export();
    return asked;
}

// Sets every top-level row one way or the other, so ticks from before do not survive and an empty
// aCodes clears the list. The code is compared with column 1, while the check box sits in column
// 0. A code that is not in the list is passed over silently.
void TickOnly(TCodeCheckList *aList, const QStringList &aCodes)
{
    for (int i = 0; i < aList->topLevelItemCount(); ++i)
        aList->topLevelItem(i)->setCheckState(0, aCodes.contains(aList->topLevelItem(i)->text(1)) ? Qt::Checked
                                                                                                 : Qt::Unchecked);
}
} // namespace

// Qt Test runs the private slots on one object and calls a slot named with _data first to get the
// rows of its test. The projects in m_projects are therefore shared between tests, which must
// leave their data as they found it; the test that drops a view makes a project of its own.
class TestDxfExport : public QObject
{
    Q_OBJECT
private slots:
    void writerKeepsHeightsAndDots()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("two.dxf"));
        // Three cases in one call: ends at different heights with very large coordinates, two
        // equal node numbers, and an empty from number. The first and second must give a polyline,
        // the third none.
        const std::vector<TDrawingSegmentRow> segments{
            {1, 1, QStringLiteral("N1-N2"), QStringLiteral("N1"), QStringLiteral("N2"), {1.5, 2, 3.25}, {-1e9, 1e9, -7.5}},
            {2, 2, QStringLiteral("N2-N2"), QStringLiteral("N2"), QStringLiteral("N2"), {4, 4, 4}, {4, 4, 4}},
            {3, 3, QStringLiteral("X"), QString(), QStringLiteral("N2"), {4, 4, 4}, {5, 5, 5}}};
        const std::vector<TDrawingNodeRow> nodes{{QStringLiteral("N1"), {1.5, 2, 3.25}},
                                                 {QString::fromUtf8("Ölpumpe"), {0, 0, 0}},
                                                 {QString::fromUtf8("Ж1"), {1, 1, 1}}};
        // The name is copied into a QByteArray because the next setlocale call may overwrite the
        // string it points to.
        const QByteArray oldLocale = std::setlocale(LC_NUMERIC, nullptr);
        // setlocale returns null and leaves the locale as it was when the German one is not
        // installed, so the write below still runs, just without the comma to provoke.
        const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        QString error;
        const bool written = TDxfNetworkWriter::Write(file, segments, nodes, error);
        // Restored before the first QVERIFY2: a failing check returns from the function at once
        // and would leave the German locale to the tests that follow.
        std::setlocale(LC_NUMERIC, oldLocale.constData());
        QVERIFY2(written, qPrintable(error));
        if (!german)
            qWarning("de_DE.UTF-8 is not installed: the decimal point was written under the C locale only");
        const QList<TDxfPairs> entities = ReadDxfEntities(file);
        const auto lines = Polylines(entities, 8);
        QCOMPARE(lines.size(), 2); // a segment without a node number is left out; equal numbers stay
        QCOMPARE(lines.at(0).size(), 2);
        QCOMPARE(lines.at(0).at(0).z, 3.25);
        QCOMPARE(lines.at(0).at(1).x, -1e9);
        QCOMPARE(lines.at(0).at(1).z, -7.5);
        const auto octagons = Polylines(entities, 9);
        QCOMPARE(octagons.size(), 3);
        // Eight corners plus the first one again, so point 8 repeats point 0.
        QCOMPARE(octagons.at(0).size(), 9);
        // The node N1 lies at (1.5, 2), and the first corner is 0.3 to the right and 0.15 below:
        // 1.5 + 0.3 = 1.8 and 2 - 0.15 = 1.85.
        QCOMPARE(octagons.at(0).at(0).x, 1.8);
        QCOMPARE(octagons.at(0).at(0).y, 1.85);
        QCOMPARE(octagons.at(0).at(8).x, 1.8);
        for (const T3DPoint &p : octagons.at(0))
            QCOMPARE(p.z, 3.25);
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // 3.25 is one of the written heights; with the decimal comma of the German locale it would
        // appear as 3,25.
        QVERIFY(!bytes.contains("3,25"));
        // Texts in the drawing's code page: its own letters as bytes, others escaped.
        QVERIFY(bytes.contains("\n\xD6lpumpe\n"));
        // The letter is U+0416, so the escape is \U+0416 and the last 1 is the ordinary second
        // character of the node number.
        QVERIFY(bytes.contains("\n\\U+04161\n"));
        QVERIFY(bytes.contains("$DWGCODEPAGE"));
        // The numbers follow the print order of the script: colour 3, horizontal alignment 4,
        // vertical alignment 0, height 0.1, then the alignment point. The umlaut must come back as
        // a letter, which needs the code page in the header to agree with the bytes.
        if (HasEzdxf())
            QVERIFY(ReadWithEzdxf(file).contains(QString::fromUtf8("TEXT Ölpumpe 3 4 0 0.1 0,0,0")));
        // Nothing but the target may remain in the folder, so a writer that goes through a helper
        // file has to rename or remove it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("two.dxf")});
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "/d/net" << "/d/net.dxf";
        // Only a dxf suffix counts as the extension. Any other ending belongs to the name and is
        // kept, with .dxf added after it.
        QTest::newRow("a dot inside") << "/d/net.v2" << "/d/net.v2.dxf";
        QTest::newRow("already dxf") << "/d/net.dxf" << "/d/net.dxf";
        // The suffix is recognised in upper case too, and is written in lower case.
        QTest::newRow("upper case") << "/d/a.b.DXF" << "/d/a.b.dxf";
        QTest::newRow("dotted folder") << "/d.x/net" << "/d.x/net.dxf";
    }
    void fileNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(TDxfNetworkWriter::DxfFileName(chosen), written);
    }

    void exportReadsBack_data() { AddEngineRows(); }
    void exportReadsBack()
    {
        QFETCH(QString, engine);
        TDbObj &db = m_projects.project(engine);
        network(engine);
        TRecordedUser user;
        QTemporaryDir dir;
        // This file stands where the export would land if ".v2" were cut off as an extension. Its
        // content is compared after the export to show that it was not overwritten.
        QFile untouched(dir.filePath(QStringLiteral("net.dxf")));
        QVERIFY(untouched.open(QIODevice::WriteOnly) && untouched.write("keep") == 4);
        untouched.close();
        TFormExportDXF dialog(db, nullptr);
        QCOMPARE(dialog.LocationList()->topLevelItemCount(), 3);
        QStringList asked;
        dialog.FAskFileName = [&](const QString &aFolder) {
            asked << aFolder;
            return dir.filePath(QStringLiteral("net.v2"));
        };
        // No tick is changed before this call, so the counts below depend on the ticks the dialog
        // starts with.
        dialog.Export();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(user.ui->messages.isEmpty(), qPrintable(user.ui->messages.join(QLatin1Char('\n'))));
        // The location code is O'HARA. In the list made for the SQL text its quote is doubled,
        // otherwise the literal would end after the O.
        QVERIFY(dialog.Locations.contains(QStringLiteral("'O''HARA'")));
        QVERIFY(untouched.open(QIODevice::ReadOnly));
        QCOMPARE(untouched.readAll(), QByteArray("keep"));
        const QString file = dir.filePath(QStringLiteral("net.v2.dxf"));
        const QList<TDxfPairs> entities = ReadDxfEntities(file);
        // S1-S6: the D-D segment too, as a polyline of length 0.
        const auto segments = Polylines(entities, 8);
        QCOMPARE(segments.size(), 6);
        for (const auto &segment : segments)
            QCOMPARE(segment.size(), 2);
        QCOMPARE(segments.last().at(0).z, 3.0);
        QCOMPARE(segments.last().at(1).z, 3.0);
        QCOMPARE(Polylines(entities, 9).size(), 4);
        // One text for each of the four octagons, as both belong to a node.
        QCOMPARE(CountOf(entities, QStringLiteral("TEXT")), 4);
        for (const TDxfPairs &entity : entities) {
            if (entity.value(0).second != QLatin1String("TEXT"))
                continue;
            // The same values the independent reader reports further down: group 72 is the
            // horizontal alignment, 40 the height and 62 the colour.
            QCOMPARE(DxfValue(entity, 72), QStringLiteral("4"));
            QCOMPARE(DxfValue(entity, 40).toDouble(), 0.1);
            QCOMPARE(DxfValue(entity, 62), QStringLiteral("3"));
            // Compared as text and not as numbers, so the written form is checked as well: a whole
            // number keeps its point and one decimal, 10.0 and not 10.
            if (DxfValue(entity, 1) == QLatin1String("D"))
                QCOMPARE((QStringList{DxfValue(entity, 11), DxfValue(entity, 21), DxfValue(entity, 31)}),
                         (QStringList{QStringLiteral("10.0"), QStringLiteral("5.0"), QStringLiteral("3.0")}));
        }
        // Placed after the group code checks, so a machine without the reader still runs those and
        // skips only the rest.
        if (!HasEzdxf())
            QSKIP("python3-ezdxf is not installed: the independent reader was not run");
        const QStringList read = ReadWithEzdxf(file);
        // value(0) gives an empty string when there was no output, so the comparison fails in the
        // normal way and the message shows whatever the reader said.
        QVERIFY2(read.value(0) == QLatin1String("version AC1009 errors 0"), qPrintable(read.join(QLatin1Char('\n'))));
        // filter() looks for a part of the line. The blank after the 7 keeps a colour such as 70
        // from matching.
        QCOMPARE(read.filter(QStringLiteral("POLYLINE True False 7 ")).size(), 6);
        QCOMPARE(read.filter(QStringLiteral("POLYLINE True True 2 ")).size(), 4);
        // The octagon of D around (10, 5) at height 3. Each corner is 0.3 away along one axis and
        // 0.15 along the other; the walk starts at the right, below the middle, runs
        // counter-clockwise and ends on its first point.
        QVERIFY(read.contains(QStringLiteral("POLYLINE True True 2 10.3,4.85,3 10.3,5.15,3 10.15,5.3,3 9.85,5.3,3 "
                                             "9.7,5.15,3 9.7,4.85,3 9.85,4.7,3 10.15,4.7,3 10.3,4.85,3")));
        QVERIFY(read.contains(QStringLiteral("TEXT D 3 4 0 0.1 10,5,3")));
        // The segment from D to D survives as two equal points, exactly once.
        QCOMPARE(read.filter(QStringLiteral("POLYLINE True False 7 10,5,3 10,5,3")).size(), 1);
    }

    void choicesThatExportNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("locations");
        QTest::addColumn<QStringList>("segregations");
        QTest::addColumn<QString>("message");
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            // Each engine gets the same three choices. The message column holds only the beginning
            // of the expected text, since the test compares with startsWith.
            QTest::newRow(qPrintable(engine + QStringLiteral(" no location"))) << engine << QStringList{} << QStringList{QStringLiteral("LV")}
                                                                   << "Select Location and Segregation";
            QTest::newRow(qPrintable(engine + QStringLiteral(" no segregation"))) << engine << QStringList{QStringLiteral("PLANT")} << QStringList{}
                                                                      << "Select Location and Segregation";
            QTest::newRow(qPrintable(engine + QStringLiteral(" empty location"))) << engine << QStringList{QStringLiteral("EMPTY")}
                                                                      << QStringList{QStringLiteral("LV")} << "Nothing to export";
        }
    }
    void choicesThatExportNothing()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, locations);
        QFETCH(QStringList, segregations);
        QFETCH(QString, message);
        TDbObj &db = m_projects.project(engine);
        network(engine);
        TRecordedUser user;
        TFormExportDXF dialog(db, nullptr);
        TickOnly(dialog.LocationList(), locations);
        TickOnly(dialog.SegregationList(), segregations);
        // The choice has to be found empty before the user is asked for a file name.
        QVERIFY(!ExportAsksForFile(dialog));
        QCOMPARE(user.ui->messages.size(), 1);
        QVERIFY2(user.ui->messages.first().startsWith(message), qPrintable(user.ui->messages.first()));
    }

    void nodesOnlyAreExported()
    {
        TDbObj &db = m_projects.project(kSQLiteEngine);
        network(kSQLiteEngine);
        TRecordedUser user;
        QTemporaryDir dir;
        TFormExportDXF dialog(db, nullptr);
        // This choice holds one node and no segment. It must still be exported, unlike the empty
        // location above, and the quote in the code has to get through the query.
        TickOnly(dialog.LocationList(), {QStringLiteral("O'HARA")});
        TickOnly(dialog.SegregationList(), {QStringLiteral("IC")});
        dialog.FAskFileName = [&](const QString &) { return dir.filePath(QStringLiteral("d")); };
        dialog.Export();
        const QList<TDxfPairs> entities = ReadDxfEntities(dir.filePath(QStringLiteral("d.dxf")));
        QCOMPARE(Polylines(entities, 8).size(), 0);
        QCOMPARE(Polylines(entities, 9).size(), 1);
        QCOMPARE(CountOf(entities, QStringLiteral("TEXT")), 1);
    }

    void loadErrorStopsBeforeTheFileDialog_data() { AddEngineRows(); }
    void loadErrorStopsBeforeTheFileDialog()
    {
        QFETCH(QString, engine);
        // A project of its own, because the view dropped below would be gone for every later test
        // on the shared one.
        TEngineFixture fixture;
        auto db = NewProject(fixture, engine);
        BuildDrawingNetwork(db->SDACCon());
        TRecordedUser user;
        TFormExportDXF dialog(*db, nullptr);
        // Dropped only after the dialog has been built, so the failure comes from the reading
        // inside Export() and not from filling the lists.
        RunSql(db->SDACCon(), QStringLiteral("DROP VIEW QVX_SEGMENTS_CAD"));
        QVERIFY(!ExportAsksForFile(dialog));
        // One message: the database layer's text comes once, inside the export's own.
        QCOMPARE(user.ui->messages.size(), 1);
        QVERIFY2(user.ui->messages.last().startsWith(QStringLiteral("The network could not be read")),
                 qPrintable(user.ui->messages.join(QLatin1Char('\n'))));
        // The project lives only as long as this test, so the global settings must not keep
        // pointing at it.
        DomainSettings().Db = nullptr;
    }

    void unwritableFolderIsReported()
    {
        TDbObj &db = m_projects.project(kSQLiteEngine);
        network(kSQLiteEngine);
        TRecordedUser user;
        QTemporaryDir dir;
        TFormExportDXF dialog(db, nullptr);
        // The subfolder "missing" is never created. Opening the file therefore fails for any user,
        // which a test based on file permissions would not ensure for root.
        dialog.FAskFileName = [&](const QString &) { return dir.filePath(QStringLiteral("missing/net")); };
        dialog.Export();
        QCOMPARE(user.ui->messages.size(), 1);
        QVERIFY2(user.ui->messages.first().startsWith(QStringLiteral("Cannot write the file")),
                 qPrintable(user.ui->messages.first()));
        // The failing path has to close the progress display as well.
        QVERIFY(!user.ui->progressOpen);
    }

private:
    // Builds the drawing data at the first use of an engine and notes it in m_built; later tests
    // and data rows with that engine reuse the same data.
    void network(const QString &aEngine)
    {
        if (!m_built.contains(aEngine)) {
            BuildDrawingNetwork(m_projects.project(aEngine).SDACCon());
            m_built << aEngine;
        }
    }
    TProjectPerEngine m_projects;
    QStringList m_built;
};

static TTestRegistration<TestDxfExport> registration;
#include "tst_dxf.moc"
