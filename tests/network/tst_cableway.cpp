// Guards the cableway and segment editor and the offset dialog on both engines: a new cableway
// moves the following ones and recomputes the routed length of every cable through them in the
// same transaction (a proposed 0.125 m stays 0.125), equal offsets and any failing statement
// leave every row as it was, a delete closes the gap the same way, and number fields that hold
// no number, a weight factor outside 0..1 or a shape change under routed cables are refused.
#include "CablewayEdit.h"
#include "NetworkFixture.h"
#include "TestClassRegistry.h"
#include "uFrmCablewayOffset.h"
#include "uFrmCablewaySegment.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {
// Tests adding, shifting and deleting cableways and lanes, partly by calling TCablewayEdit
// directly and partly through the segment editor and the offset dialog. The helpers build unsaved
// cableway and lane records, which SaveNewCableway stores and completes with their keys. Most
// checks rest on the second tray at Z 0.3 and on the routed length of W-AC, 15.3 m, which grows
// and shrinks with that tray. Refused or failed actions are judged by comparing a NetworkDump from
// before with one from after, and a forced failure is lifted with StopFailing before the next
// step.
double Column(const QSqlDatabase &aCon, const QString &aColumn, int aCableway)
{
    QSqlQuery query(aCon);
    query.exec(QStringLiteral("SELECT %1 FROM CABLEWAY WHERE CWY_SEQ_NO = %2").arg(aColumn).arg(aCableway));
    // The -1 stands for a missing row; keys are positive, so a test can ask for CWY_SEQ_NO to
    // learn whether a cableway still exists.
    return query.next() ? query.value(0).toDouble() : -1;
}

// A lane that takes the full width of its cableway. Its own key and that of the cableway are left
// for the save to fill in.
TSegment Lane(const QString &aName)
{
    TSegment lane;
    lane.SEGMENT_NAME = aName;
    lane.SEGREGATION_CODE = QStringLiteral("LV");
    lane.INSTALLATION_REFERENCE_METHOD = 1;
    lane.CABLEWAY_FILL_PCT = 100;
    lane.MAX_FILL_FACTOR = 1;
    return lane;
}

// Both ends get the same Z, so the tray is level and lies parallel to the others; aZ alone decides
// whether it coincides with an existing one.
TCableWay Tray(const QSqlDatabase &aCon, int aConnection, float aZ)
{
    TCableWay cableway;
    cableway.CWY_NCO_SEQ_NO = aConnection;
    cableway.CWY_CWT_SEQ_NO = TypeKey(aCon, QStringLiteral("Tray300"));
    cableway.CWY_LENGTH = 10;
    cableway.CWY_FROM_DZ = aZ;
    cableway.CWY_TO_DZ = aZ;
    return cableway;
}

// The editor on a new cableway of A-B below the first tray, the second to be moved by aAddZ.
void OpenNewCableway(TfrmCablewaySegment &aEditor, const TSplitNetwork &aNetwork, float aAddZ)
{
    // The editor is told what to do through these public members, so they are filled before
    // show().
    aEditor.openMode = TOpenMode::omNew;
    aEditor.EditType = TEditType::sgCableway;
    aEditor.NCO_Seq_No = aNetwork.AB;
    // Arguments three and six are the Z shifts at the two ends. Equal values move the following
    // tray without tilting it.
    aEditor.AddToOffset = MakeCablewayOffset(0, 0, aAddZ, 0, 0, aAddZ);
    aEditor.SubsequentCableways = {aNetwork.trays.at(1)};
    aEditor.show();
}
} // namespace

// The offset dialog needs no database and so has no engine column; the other tests run on both
// engines.
class TestCableway : public QObject
{
    Q_OBJECT
private slots:
    void offsetDialog_data();
    void offsetDialog();
    void newCablewayShifts_data() { AddEngineRows(); }
    void newCablewayShifts();
    void failuresChangeNothing_data() { AddEngineRows(); }
    void failuresChangeNothing();
    void editorRefusals_data();
    void editorRefusals();
    void editorSegments_data() { AddEngineRows(); }
    void editorSegments();
};

// Empty typed text leaves the proposed value in the field. The z column is what the caller's
// variable must hold afterwards, also when the dialog was cancelled.
void TestCableway::offsetDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("result");
    QTest::addColumn<float>("z");
    QTest::addColumn<QString>("message");
    QTest::newRow("proposed 0.125 kept") << QString() << false << true << 0.125f << QString();
    QTest::newRow("comma decimal") << QStringLiteral("0,3") << false << true << 0.3f << QString();
    // The 0.3 expected here is not the typed text but the correction entered after the refusal.
    QTest::newRow("letters refused on Ok") << QStringLiteral("abc") << false << true << 0.3f
                                           << QStringLiteral("The offset Z is not a number: abc");
    // The result is false and yet z changes from 0.125 to -0.3, so callers must look at the result
    // before they use the offsets.
    QTest::newRow("cancel hands back typed") << QStringLiteral("-0.3") << true << false << -0.3f << QString();
    QTest::newRow("cancel with letters gives 0") << QStringLiteral("x") << true << false << 0.0f << QString();
}

void TestCableway::offsetDialog()
{
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(bool, result);
    QFETCH(float, z);
    QFETCH(QString, message);
    // The raw pointer is kept to read the messages, while ownership passes to SetUserInterface. It
    // must not be used after the interface is replaced at the end.
    auto *ui = new TRecordingUserInterface;
    SetUserInterface(std::unique_ptr<TUserInterface>(ui));
    float x = 0, y = 0, zz = 0.125f;
    // Has to be set up before ShowCwyOffsetDialog, which blocks until the dialog closes; the
    // checks run while it is open.
    WhenModal<TFrmCwyOffset>([&](TFrmCwyOffset *aDialog) {
        QCOMPARE(aDialog->windowTitle(), QStringLiteral("Confirm"));
        QCOMPARE(aDialog->edZ->text(), QStringLiteral("0.125"));
        if (!typed.isEmpty())
            aDialog->edZ->setText(typed);
        if (QTest::currentDataTag() == QByteArray("proposed 0.125 kept"))
            SaveScreenshot(aDialog, QStringLiteral("network-offset-dialog.png"));
        if (cancel) {
            aDialog->btnCancel->click();
            return;
        }
        // A refused Ok leaves the dialog open. The second Ok with a valid number is needed to
        // close it, otherwise the blocking call below would not return.
        aDialog->btnOk->click();
        if (!message.isEmpty()) {
            QVERIFY(aDialog->isVisible());
            aDialog->edZ->setText(QStringLiteral("0.3"));
            aDialog->btnOk->click();
        }
    });
    QCOMPARE(ShowCwyOffsetDialog(QStringLiteral("Add new cableway below Cableway1?"),
                                 QStringLiteral("New and subsequent cableways will be offset by:"), x, y, zz, true),
             result);
    QCOMPARE(zz, z);
    // Rows without a message compare two empty strings; first() on an empty list is not allowed.
    QCOMPARE(ui->messages.isEmpty() ? QString() : ui->messages.first(), message);

    // Without Cancel, closing by the title bar is no Ok.
    WhenModal<TFrmCwyOffset>([](TFrmCwyOffset *aDialog) {
        QVERIFY(!aDialog->btnCancel->isVisible());
        QCOMPARE(aDialog->windowTitle(), QStringLiteral("Cableway"));
        aDialog->close();
    });
    QVERIFY(!ShowCwyOffsetDialog(QString(), QStringLiteral("Subsequent cableways will be offset by:"), x, y, zz, false));
    // Takes the recording interface out again, so that later tests do not write to it.
    SetUserInterface(nullptr);
}

void TestCableway::newCablewayShifts()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    const QSqlDatabase con = project.con();
    QVERIFY(qAbs(project.routedLen(n.WAC) - 15.3) < 1e-4);

    // The new cableway at 0.125 m; the second tray moves from 0.3 to 0.425 and W-AC follows it.
    TCableWay cableway = Tray(con, n.AB, 0.125f);
    TSegment lane = Lane(QStringLiteral("NEW"));
    // The shift and the new offset are both 0.125, so the gap between the new tray and the second
    // one stays 0.3, as it was between the first and the second.
    QVERIFY(TCablewayEdit::SaveNewCableway(con, cableway, lane, {n.trays.at(1)}, MakeCablewayOffset(0, 0, 0.125f, 0, 0, 0.125f)));
    // The key is written back into the caller's record, and the lane receives the same one as its
    // link to the cableway.
    QVERIFY(cableway.CWY_SEQ_NO > 0);
    QCOMPARE(lane.CWY_SEQ_NO, cableway.CWY_SEQ_NO);
    // 0.3 + 0.125 = 0.425. The tolerance absorbs the rounding of float offsets.
    QVERIFY(qAbs(Column(con, QStringLiteral("CWY_FROM_DZ"), n.trays.at(1)) - 0.425) < 1e-6);
    QVERIFY(qAbs(Column(con, QStringLiteral("CWY_TO_DZ"), n.trays.at(1)) - 0.425) < 1e-6);
    // The rise to the conduit grows by the same 0.125 m: 15.3 + 0.125 = 15.425, in either
    // direction of travel.
    QVERIFY(qAbs(project.routedLen(n.WAC) - 15.425) < 1e-4);
    QVERIFY(qAbs(project.routedLen(n.WCA) - 15.425) < 1e-4);

    // Offsets equal to the first tray's are refused and the shift is undone.
    const QString before = NetworkDump(con);
    // Z 0 at both ends is exactly where the first tray lies.
    TCableWay twin = Tray(con, n.AB, 0);
    TSegment twinLane = Lane(QStringLiteral("TWIN"));
    // Equal offsets are answered with false, not with an exception as a failing statement is. The
    // requested shift of 0.3 must not remain either.
    QVERIFY(!TCablewayEdit::SaveNewCableway(con, twin, twinLane, {n.trays.at(1)}, MakeCablewayOffset(0, 0, 0.3f, 0, 0, 0.3f)));
    QCOMPARE(NetworkDump(con), before);

    // Deleting the new cableway closes the gap: the tray and the routed lengths are back.
    QCOMPARE(TCablewayEdit::CheckDeleteCableway(con, n.trays.at(0)),
             QStringLiteral("Cannot delete cableway, as it contains routed cables"));
    // Deleting applies the offset it is given and does not work it out, so the caller passes the
    // negated shift: 0.425 - 0.125 = 0.3.
    TCablewayEdit::DeleteCableway(con, cableway.CWY_SEQ_NO, {n.trays.at(1)}, MakeCablewayOffset(0, 0, -0.125f, 0, 0, -0.125f));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM SEGMENT WHERE SEGMENT_NAME = 'NEW'")), 0);
    QVERIFY(qAbs(Column(con, QStringLiteral("CWY_FROM_DZ"), n.trays.at(1)) - 0.3) < 1e-6);
    QVERIFY(qAbs(project.routedLen(n.WAC) - 15.3) < 1e-4);

    // The only lane of a cableway goes with its cableway; a routed lane is refused.
    TCableWay single = Tray(con, n.AB, -0.3f);
    TSegment singleLane = Lane(QStringLiteral("ONLY"));
    QVERIFY(TCablewayEdit::SaveNewCableway(con, single, singleLane, {}, {}));
    // With true the cableway is removed together with the lane, which the -1 for the missing row
    // confirms.
    TCablewayEdit::DeleteSegment(con, singleLane.SEGMENT_SEQ_NO, true, {}, {});
    QCOMPARE(Column(con, QStringLiteral("CWY_SEQ_NO"), single.CWY_SEQ_NO), -1.0);
    QCOMPARE(TCablewayEdit::CheckDeleteSegment(con, n.lanes.at(0)),
             QStringLiteral("Cannot delete segment, as it contains routed cables"));
    const QString routed = NetworkDump(con);
    // CheckDeleteSegment is left out on purpose here: the delete itself must also fail on a routed
    // lane and leave its rows alone.
    QVERIFY(!errorOf([&] { TCablewayEdit::DeleteSegment(con, n.lanes.at(0), false, {}, {}); }).isEmpty());
    QCOMPARE(NetworkDump(con), routed);
}

void TestCableway::failuresChangeNothing()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    const QSqlDatabase con = project.con();
    const QString before = NetworkDump(con);
    // The four pairs hit the separate writes of one save: shifting the tray, storing the new
    // routed lengths, adding the cableway and adding its lane. Wherever it breaks, the writes
    // already done must be undone.
    for (const auto &[table, event] : {std::pair{QStringLiteral("CABLEWAY"), QStringLiteral("UPDATE")},
                                       std::pair{QStringLiteral("CABLE"), QStringLiteral("UPDATE")},
                                       std::pair{QStringLiteral("CABLEWAY"), QStringLiteral("INSERT")},
                                       std::pair{QStringLiteral("SEGMENT"), QStringLiteral("INSERT")}}) {
        FailOn(con, table, event);
        // Built anew in each pass, because a save writes keys into the records it is given.
        TCableWay cableway = Tray(con, n.AB, 0.125f);
        TSegment lane = Lane(QStringLiteral("NEW"));
        QVERIFY_THROWS_EXCEPTION(std::exception, TCablewayEdit::SaveNewCableway(con, cableway, lane, {n.trays.at(1)},
                                                                                MakeCablewayOffset(0, 0, 0.125f, 0, 0, 0.125f)));
        StopFailing(con, table);
        QCOMPARE(NetworkDump(con), before);
    }
    // A delete whose shift fails keeps the cableway and its lanes.
    TCableWay spare = Tray(con, n.AB, -0.3f);
    TSegment spareLane = Lane(QStringLiteral("SPARE"));
    QVERIFY(TCablewayEdit::SaveNewCableway(con, spare, spareLane, {}, {}));
    const QString withSpare = NetworkDump(con);
    // Shifting the second tray changes the length of the cables routed through it, so the CABLE
    // update is reached and fails within the delete.
    FailOn(con, QStringLiteral("CABLE"), QStringLiteral("UPDATE"));
    QVERIFY_THROWS_EXCEPTION(std::exception, TCablewayEdit::DeleteCableway(con, spare.CWY_SEQ_NO, {n.trays.at(1)},
                                                                           MakeCablewayOffset(0, 0, 0.3f, 0, 0, 0.3f)));
    StopFailing(con, QStringLiteral("CABLE"));
    QCOMPARE(NetworkDump(con), withSpare);
}

// The field column names an entry of the map in editorRefusals, and an empty expected text means
// that the save goes through.
void TestCableway::editorRefusals_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aCase, const char *aField, const char *aTyped, const char *aExpected) {
            QTest::addRow("%s: %s", qPrintable(engine), aCase)
                << engine << QString::fromUtf8(aField) << QString::fromUtf8(aTyped) << QString::fromUtf8(aExpected);
        };
        row("offset letters", "offset0", "abc", "Offset from X is not a number: abc");
        // The message ends after the blank because it repeats the typed text, which is empty. An
        // empty offset is refused, not read as 0.
        row("to offset empty", "offset5", "", "Offset to Z is not a number: ");
        row("weight factor letters", "weight", "1,x", "Weight Factor is not a number: 1,x");
        row("weight factor above 1", "weight", "1.01", "Weight factor must be between 0 and 1");
        row("weight factor negative", "weight", "-0.1", "Weight factor must be between 0 and 1");
        // Both limits belong to the range: 0 and 1 are saved, while 1.01 and -0.1 above are
        // refused.
        row("weight factor 0", "weight", "0", "");
        row("weight factor 1", "weight", "1", "");
        row("length negative", "length", "-2", "Length [m] must not be negative");
        row("fill factor letters", "fill", "much", "Fill Factor is not a number: much");
        row("width over 100 %", "pct", "120", "Segment Width [%] must lie between 0 and 100");
        row("width letters", "mm", "wide", "Segment Width [mm] is not a number: wide");
        // A name of blanks counts as no name.
        row("no segment name", "name", " ", "Please enter a segment name");
    }
}

void TestCableway::editorRefusals()
{
    QFETCH(QString, engine);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    TfrmCablewaySegment editor;
    OpenNewCableway(editor, n, 0.125f);
    QCOMPARE(editor.windowTitle(), QStringLiteral("New Cableway"));
    QCOMPARE(editor.edLength->text(), QStringLiteral("10"));
    editor.cbCablewayType->setCurrentIndex(editor.cbCablewayType->findText(QStringLiteral("Tray300")));
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices by the user, so the
    // test calls ChangeType itself. On a new cableway the change is accepted.
    QVERIFY(editor.ChangeType(editor.cbCablewayType->currentIndex()));
    editor.cbSegregation->setCurrentIndex(0);
    QMap<QString, QLineEdit *> fields{{QStringLiteral("weight"), editor.edWeightFactor},
                                      {QStringLiteral("length"), editor.edLength},
                                      {QStringLiteral("fill"), editor.edFillFactor},
                                      {QStringLiteral("pct"), editor.edWidthPct},
                                      {QStringLiteral("mm"), editor.edWidthMm},
                                      {QStringLiteral("name"), editor.edName}};
    for (int i = 0; i < 6; ++i)
        fields.insert(QStringLiteral("offset%1").arg(i), editor.edOffset[i]);
    // In the other rows this offset gets a valid number, so that the field under test is the one
    // thing that can be refused.
    if (field != QStringLiteral("offset0"))
        editor.edOffset[0]->setText(QStringLiteral("0"));
    // value() returns a null pointer for an unknown name, so the names in the data rows must match
    // the keys of the map exactly.
    fields.value(field)->setText(typed);
    if (field == QStringLiteral("offset0") && engine == kSQLiteEngine)
        SaveSizedScreenshot(&editor, QStringLiteral("network-cableway-editor.png"), QSize(760, 780));
    // Taken after the editor is open and filled in, so the comparison covers just the click on
    // Save.
    const QString before = NetworkDump(project.con());
    editor.btnSave->click();
    if (expected.isEmpty()) {
        QVERIFY(project.ui().messages.isEmpty());
        QVERIFY(!editor.isVisible());
        // The editor hands the new key back in the same member that names the cableway when an
        // existing one is edited.
        QVERIFY(editor.CWY_Seq_No > 0);
        return;
    }
    QCOMPARE(project.ui().messages.last(), expected);
    // The editor stays open after a refusal, so the typed values are still there to be corrected.
    QVERIFY(editor.isVisible());
    QCOMPARE(NetworkDump(project.con()), before);
}

void TestCableway::editorSegments()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    const QSqlDatabase con = project.con();

    // A routed tray keeps its shape: the conduit is refused, another width type would do.
    TfrmCablewaySegment edit;
    edit.EditType = TEditType::sgCableway;
    // An existing cableway is opened by its key, with openMode left at its default.
    edit.CWY_Seq_No = n.trays.at(0);
    edit.CablewayNo = 1;
    edit.show();
    QCOMPARE(edit.windowTitle(), QStringLiteral("Cableway 1"));
    QVERIFY(!edit.gbSegment->isVisible());
    // The first tray carries W-AB, so a change from tray to conduit has to return false and leave
    // the shown type alone.
    QVERIFY(!edit.ChangeType(edit.cbCablewayType->findText(QStringLiteral("Conduit50"))));
    QCOMPARE(project.ui().messages.last(), QStringLiteral("Cannot change shape of Cableway with cables."));
    QCOMPARE(edit.cbCablewayType->currentText(), QStringLiteral("Tray300"));
    // Without automatic length an offset leaves the length alone.
    edit.edOffset[5]->setText(QStringLiteral("0.5"));
    QCOMPARE(edit.edLength->text(), QStringLiteral("10"));
    QCOMPARE(edit.lblAbsPos[5]->text(), QStringLiteral("0.5"));
    edit.btnSave->click();
    QVERIFY(!edit.isVisible());
    // The saved length is still 10, so the cable through this tray keeps its routed length
    // although the far end was raised.
    QVERIFY(qAbs(project.routedLen(n.WAB) - 10) < 1e-4);

    // A new lane in a tray whose lanes take the whole width: narrowing the widest is part of
    // the save, so Cancel leaves the lanes as they were.
    const QString before = NetworkDump(con);
    {
        TfrmCablewaySegment full;
        full.openMode = TOpenMode::omNew;
        full.EditType = TEditType::sgSegment;
        full.CWY_Seq_No = n.trays.at(1);
        full.show();
        QCOMPARE(full.windowTitle(), QStringLiteral("New Segment for Cableway"));
        // The existing lanes leave no free width, so the proposal for the new lane is 0.
        QCOMPARE(full.edWidthMm->text(), QStringLiteral("0"));
        full.btnCancel->click();
    }
    QCOMPARE(NetworkDump(con), before);

    // An existing lane: its share shown in mm and %, and the methods of a width/height shape.
    TfrmCablewaySegment lane;
    lane.EditType = TEditType::sgSegment;
    lane.CWY_Seq_No = n.trays.at(1);
    // The last of the six lanes lies in the second tray, whose key has to be given along with the
    // lane's own.
    lane.Seg_Seq_No = n.lanes.at(5);
    lane.show();
    QCOMPARE(lane.windowTitle(), QStringLiteral("Segment"));
    // 120 mm of a 300 mm tray is 40 %.
    QCOMPARE(lane.edWidthMm->text(), QStringLiteral("120"));
    QCOMPARE(lane.edWidthPct->text(), QStringLiteral("40"));
    QCOMPARE(lane.cbMethod->count(), 5);
    lane.edWidthMm->setText(QStringLiteral("90"));
    // Typing millimetres updates the percentage at once: 90 / 300 = 30 %.
    QCOMPARE(lane.edWidthPct->text(), QStringLiteral("30"));
    if (engine == kSQLiteEngine)
        SaveSizedScreenshot(&lane, QStringLiteral("network-segment-editor.png"), QSize(520, 560));
    lane.btnSave->click();
    QVERIFY(!lane.isVisible());
    // The share is what the table stores, so the typed 90 mm must arrive as 30. The cast gives
    // both engines a whole number to compare.
    QCOMPARE(IntOf(con, QStringLiteral("SELECT CAST(CABLEWAY_FILL_PCT AS INTEGER) FROM SEGMENT WHERE SEGMENT_SEQ_NO = %1")
                            .arg(n.lanes.at(5))),
             30);
}

static TTestRegistration<TestCableway> registration;
#include "tst_cableway.moc"
