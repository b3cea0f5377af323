// Guards the cableway type editor on both engines: the size and area texts per shape (a shape
// the editor does not know shown as a message, not raised), a changed default factor offered to
// the segments or cableways only beyond 0.0005 and fill before weight, names kept unique on New
// and Copy, factors outside 0..1 and other text refused with nothing written, types in use kept,
// and the sheet of all types.
#include "CableWayType.h"
#include "CableWayTypeTexts.h"
#include "EditorsFixture.h"
#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "StringUtils.h"
#include "TestClassRegistry.h"
#include "TextInputDialog.h"
#include "XlsxPackage.h"
#include "uFrmCableWayType.h"
#include "ufrmReport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

// Qt Test keeps data-driven values in a QVariant, so the "type" column of sizeTexts needs
// TCableWayType as a metatype. The macro has to stand outside the anonymous namespace, at global
// scope.
Q_DECLARE_METATYPE(TCableWayType)

namespace {
// One recorded call of OfferDefaultChange. It is filled by position, and NewFactor and OldFactor
// are both floats, so swapping them would still compile and turn every expected "mode:new:old"
// text round.
struct TOffer
{
    int Type;
    TShowMode Mode;
    float NewFactor, OldFactor;
};

// The editor as its menu entry opens it, with every offer of a changed factor recorded.
struct TOpenTypeEditor
{
    // The callback is in place before the list is filled and only records, so no factor is passed
    // on to segments or cableways. It holds this, so the object must stay where it was built, as
    // it does as a local in the tests.
    TOpenTypeEditor()
    {
        editor.OfferDefaultChange = [this](int aType, TShowMode aMode, float aNew, float aOld) {
            offers << TOffer{aType, aMode, aNew, aOld};
        };
        editor.ShowList();
    }
    // Replaces the whole selection. The name is compared exactly, letter case included, and an
    // unknown name leaves nothing selected. A test that needs several types selected calls
    // setSelected on the rows itself.
    void select(const QString &aName)
    {
        editor.List->clearSelection();
        for (int row = 0; row < editor.List->topLevelItemCount(); ++row)
            if (editor.List->topLevelItem(row)->text(0) == aName)
                editor.List->topLevelItem(row)->setSelected(true);
    }
    // Returns nullptr when no row has the name, which the delete test uses to show that a type is
    // gone. The item belongs to the tree, so the tests look it up anew after a save or delete
    // instead of keeping it.
    QTreeWidgetItem *row(const QString &aName) const
    {
        for (int row = 0; row < editor.List->topLevelItemCount(); ++row)
            if (editor.List->topLevelItem(row)->text(0) == aName)
                return editor.List->topLevelItem(row);
        return nullptr;
    }
    TfrmCablewayType editor;
    QList<TOffer> offers;
};

// Prepares the answer to the name dialog and must be called before the click or key that opens it,
// because that call does not return until the modal dialog is closed. The name is captured by
// value since the lambda runs after this function has returned.
void TypeName(const QString &aName)
{
    WhenModal<TTextInputDialog>([aName](TTextInputDialog *aInput) {
        aInput->Edit1->setText(aName);
        aInput->OKBtn->click();
    });
}

// Builds a type from the measures the texts depend on; its other fields keep their defaults. The
// shape codes are those of the rows below: 0 diameter, 1 width and height, 2 frame, 3 width, 4
// unlimited, -1 undefined.
TCableWayType Type(int aShape, float aWidth, float aDepth, float aDiameter, float aFrameWidth, float aFrameDepth, int aCount)
{
    TCableWayType type;
    type.CWT_SHAPE_SEQ_NO = aShape;
    type.CWT_WIDTH = aWidth;
    type.CWT_DEPTH = aDepth;
    type.CWT_DIAMETER = aDiameter;
    type.CWT_FRAME_WIDTH = aFrameWidth;
    type.CWT_FRAME_DEPTH = aFrameDepth;
    type.CWT_FRAME_COUNT = aCount;
    return type;
}

const QString kTray = QStringLiteral("Tray 300x60"); // type 1, used by cableways
} // namespace

// Each test that touches the database builds its own fixture, so the tests do not depend on each
// other's changes. Those whose _data calls AddEngineRows run once per engine and read the "engine"
// column; the others that need a fixture use SQLite. The class sits in a .cpp file, so its
// Q_OBJECT needs the .moc include at the end.
class TestCablewayTypeEditor : public QObject
{
    Q_OBJECT
private slots:
    void sizeTexts_data();
    void sizeTexts();
    void changedFactorsOffered_data();
    void changedFactorsOffered();
    void namesStayUnique_data() { AddEngineRows(); }
    void namesStayUnique();
    void badInputWritesNothing_data() { AddEngineRows(); }
    void badInputWritesNothing();
    void typesInUseAreKept_data() { AddEngineRows(); }
    void typesInUseAreKept();
    void unknownShapeIsShown();
    void sheetOfAllTypes();
    void closingWhileEditingAsks_data();
    void closingWhileEditingAsks();
    void keysActLikeTheirEntries();
    void usageReport_data() { AddEngineRows(); }
    void usageReport();
    void screenshot();
};

void TestCablewayTypeEditor::sizeTexts_data()
{
    QTest::addColumn<TCableWayType>("type");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("calculated");
    // The area is worked out from the diameter: 50 / 2 = 25, and Pi * 25² = 1963.495 with three
    // decimals.
    QTest::newRow("diameter") << Type(0, 0, 0, 50, 0, 0, 0) << "50" << "Diameter" << "Pi * (diameter / 2)² = 1963.495 mm²";
    // The size text rounds to one decimal, 60.25 to 60.3, but the area uses the unrounded value:
    // 300 * 60.25 = 18075, where 60.3 would give 18090.
    QTest::newRow("width/height") << Type(1, 300, 60.25f, 0, 0, 0, 0) << "300 x 60.3" << "Width/Height"
                                  << "Height * Width = 18075 mm²";
    // The frame count multiplies the area: 100 * 50 * 3 = 15000.
    QTest::newRow("frame") << Type(2, 0, 0, 0, 100, 50, 3) << "100 x 50 x 3" << "Frame"
                           << "Frame Height * Frame Width * Frame count = 15000 mm²";
    // A depth of 60 is given on purpose here and must not show up in the size. The blank at the
    // end of the expected text is part of the comparison.
    QTest::newRow("width") << Type(3, 400, 60, 0, 0, 0, 0) << "400" << "Width" << "N/A  - Cableway shape is defined as width ";
    QTest::newRow("unlimited") << Type(4, 400, 60, 0, 0, 0, 0) << "" << "Unlimited" << "N/A  - Defined as unlimited";
    // Code -1 means no shape and has an empty size, while the unknown code 7 in the next row has a
    // message as its size. Shape and area texts are the same for both.
    QTest::newRow("undefined") << Type(-1, 400, 60, 0, 0, 0, 0) << "" << "Undefined" << "";
    QTest::newRow("unknown code") << Type(7, 400, 60, 0, 0, 0, 0) << "Undefined Area Measurement Type!" << "Undefined" << "";
}

void TestCablewayTypeEditor::sizeTexts()
{
    QFETCH(TCableWayType, type);
    QFETCH(QString, size);
    QFETCH(QString, shape);
    QFETCH(QString, calculated);
    QCOMPARE(TCableWayTypeTexts::SizeText(type), size);
    QCOMPARE(TCableWayTypeTexts::ShapeText(type.CWT_SHAPE_SEQ_NO), shape);
    // Filled by position, so the order must follow the members of TCablewaySizes: width, depth,
    // diameter, frame width, frame depth, count.
    const TCablewaySizes sizes{type.CWT_WIDTH, type.CWT_DEPTH, type.CWT_DIAMETER, type.CWT_FRAME_WIDTH, type.CWT_FRAME_DEPTH,
                               type.CWT_FRAME_COUNT};
    QCOMPARE(TCableWayTypeTexts::CalculatedSizeText(type.CWT_SHAPE_SEQ_NO, sizes), calculated);
}

// Crosses both engines with three cases, which gives six rows. The stored factors they are
// measured against, fill 0.5 and weight 1, are set in the test itself.
void TestCablewayTypeEditor::changedFactorsOffered_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QStringList>("offers"); // mode:new:old
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // 0.5004 is 0.0004 away from the stored 0.5, which is within the limit, so no offer is
        // expected although the value is still written.
        EngineRow(engine, "within 0.0005") << "0.5004" << "1" << QStringList();
        // 0,501 is 0.001 away and so is offered. The decimal comma also checks that the input is
        // read tolerantly.
        EngineRow(engine, "fill beyond") << "0,501" << "1" << QStringList{"fill:0.501:0.5"};
        // The two lists are compared in order, so this row fails if the weight is offered before
        // the fill.
        EngineRow(engine, "both, fill first") << "0.7" << "0.9" << QStringList{"fill:0.7:0.5", "weight:0.9:1"};
    }
}

void TestCablewayTypeEditor::changedFactorsOffered()
{
    QFETCH(QString, engine);
    QFETCH(QString, fill);
    QFETCH(QString, weight);
    QFETCH(QStringList, offers);
    TEditorsFixture f(engine);
    // Gives both factors a known start, since the expected offers name the old values 0.5 and 1.
    // The caches are reset afterwards so that the editor does not show factors read before this
    // update.
    f.exec(QStringLiteral("UPDATE CABLEWAY_TYPE SET CWT_DEF_FILL_FACTOR = 0.5, CWT_DEF_WEIGHT_FACTOR = 1 WHERE CWT_SEQ_NO = 1"));
    GlobalData->ResetCaches();
    TOpenTypeEditor open;
    open.select(kTray);
    QCOMPARE(open.editor.ShownSeqNo(), 1);
    QCOMPARE(open.editor.FillEdit->text(), QStringLiteral("0.5"));
    open.editor.EditClick();
    open.editor.FillEdit->setText(fill);
    open.editor.WeightEdit->setText(weight);
    QVERIFY(open.editor.SaveClick());
    QVERIFY(!open.editor.EditMode());
    QStringList seen;
    for (const TOffer &offer : open.offers) {
        QCOMPARE(offer.Type, 1);
        // arg() writes a float with up to six significant digits, so 0.501f becomes "0.501" and
        // matches the expected text despite its binary rounding.
        seen << QStringLiteral("%1:%2:%3").arg(offer.Mode == smFillFactor ? "fill" : "weight").arg(offer.NewFactor).arg(offer.OldFactor);
    }
    QCOMPARE(seen, offers);
    // The type is written and the cache read again.
    QCOMPARE(GlobalData->DicCableWayTypeCache().at(1)->CWT_DEF_WEIGHT_FACTOR, float(ParseNumberTolerant(weight).value()));
    // Compared in ten-thousandths to avoid float noise. 0.5004 must come back as 5004, which
    // proves that a change too small to be offered is still saved.
    QCOMPARE(f.count("SELECT CAST(ROUND(CWT_DEF_FILL_FACTOR * 10000) AS INTEGER) FROM CABLEWAY_TYPE WHERE CWT_SEQ_NO = 1"),
             qRound(ParseNumberTolerant(fill).value() * 10000));
    QCOMPARE(open.editor.List->selectedItems().size(), 1);
    QCOMPARE(open.editor.List->selectedItems().constFirst()->text(0), kTray);
}

void TestCablewayTypeEditor::namesStayUnique()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    TOpenTypeEditor open;
    const QString countSql = QStringLiteral("SELECT COUNT(*) FROM CABLEWAY_TYPE");
    const int before = f.count(countSql);
    // New and Copy with a name that exists, in another letter case: a message, nothing made.
    TypeName(QStringLiteral("conduit 50"));
    // The existing name is "Conduit 50". The message shows it in upper case, so the typed name is
    // converted before the message is made, and the comparison ignores letter case.
    open.editor.NewClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("A cableway with the name: CONDUIT 50 already exists in the database"));
    QVERIFY(!open.editor.EditMode());
    // Copy works on the chosen type, so one has to be selected before the name is asked for.
    open.select(kTray);
    TypeName(QStringLiteral("ladder 600x100"));
    open.editor.CopyClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("Cannot create a copy\nCableway type name already exists in database"));
    QCOMPARE(f.count(countSql), before);

    // A copy takes every value of the type it was made of and is saved at once.
    TypeName(QStringLiteral("tray 300x60 b"));
    open.editor.CopyClick();
    QCOMPARE(f.count(countSql), before + 1);
    QCOMPARE(f.text("SELECT CWT_DESCRIPTION FROM CABLEWAY_TYPE WHERE CWT_NAME = :N", QStringLiteral("TRAY 300X60 B")),
             QStringLiteral("Perforated cable tray"));
    // The name is matched literally in upper case, so this also checks how the copy's name is
    // stored.
    QCOMPARE(f.count("SELECT CAST(CWT_WIDTH AS INTEGER) FROM CABLEWAY_TYPE WHERE CWT_NAME = 'TRAY 300X60 B'"), 300);
    QCOMPARE(open.editor.List->selectedItems().constFirst()->text(0), QStringLiteral("TRAY 300X60 B"));
    // A copy takes over factors without changing a default that cableways already use, so it must
    // not raise an offer.
    QVERIFY(open.offers.isEmpty());

    // New: the name upper case, a shape to be chosen; the new type is listed and chosen.
    TypeName(QStringLiteral("wire basket"));
    open.editor.NewClick();
    QVERIFY(open.editor.EditMode());
    QCOMPARE(open.editor.NameEdit->text(), QStringLiteral("WIRE BASKET"));
    // The shape is found by its code and not by its position in the box, so the order of the
    // entries may change.
    open.editor.ShapeCombo->setCurrentIndex(open.editor.ShapeCombo->findData(3));
    open.editor.OnlyWidthEdit->setText(QStringLiteral("200"));
    QVERIFY(open.editor.SaveClick());
    QCOMPARE(f.count("SELECT CWT_SHAPE_SEQ_NO FROM CABLEWAY_TYPE WHERE CWT_NAME = 'WIRE BASKET'"), 3);
    QCOMPARE(f.count("SELECT CAST(CWT_WIDTH AS INTEGER) FROM CABLEWAY_TYPE WHERE CWT_NAME = 'WIRE BASKET'"), 200);
    // Column 3 of the list holds the size text; for shape 3 that is the width alone.
    QCOMPARE(open.row(QStringLiteral("WIRE BASKET"))->text(3), QStringLiteral("200"));
    QVERIFY(open.row(QStringLiteral("WIRE BASKET"))->isSelected());
    // Renaming a type to another one's name is refused before anything is written.
    open.editor.EditClick();
    open.editor.NameEdit->setText(QStringLiteral("Conduit 50"));
    QVERIFY(!open.editor.SaveClick());
    QCOMPARE(f.lastMessage(), QStringLiteral("Name already in use"));
    QVERIFY(open.editor.EditMode());
}

void TestCablewayTypeEditor::badInputWritesNothing()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    TOpenTypeEditor open;
    open.select(kTray);
    // Points at the cached type itself, to show later that a refused write left that object
    // untouched. It is not read after the save that succeeds; from there on the type is looked up
    // in the cache again.
    const TCableWayType *cached = GlobalData->DicCableWayTypeCache().at(1).get();
    const QString loadSql = QStringLiteral("SELECT CAST(CWT_NORMAL_LOAD AS INTEGER) FROM CABLEWAY_TYPE WHERE CWT_SEQ_NO = 1");
    // Each entry holds the field title, the bad input and the expected message. The title also
    // decides below which edit box receives the input.
    const QStringList refused[] = {{"Def. fill factor", "1.5", "'1.5' is not a factor between 0 and 1 (Def. fill factor)"},
                                   {"Def. weight factor", "-0.1", "'-0.1' is not a factor between 0 and 1 (Def. weight factor)"},
                                   {"Normal load [kg/m]", "40 kg", "'40 kg' is not a valid number (Normal load [kg/m])"},
                                   {"Frame count", "2.5", "'2.5' is not a valid whole number (Frame count)"}};
    for (const QStringList &input : refused) {
        open.editor.EditClick();
        // A valid change is made next to the bad one. If the editor wrote fields before checking
        // them all, the load would read 55 instead of 40. In the load's own round this text is
        // replaced by the bad input.
        open.editor.LoadEdit->setText(QStringLiteral("55"));
        QLineEdit *edit = input.at(0) == QLatin1String("Def. fill factor") ? open.editor.FillEdit
                        : input.at(0) == QLatin1String("Def. weight factor") ? open.editor.WeightEdit
                        : input.at(0) == QLatin1String("Frame count") ? open.editor.FrameCountEdit
                                                                       : open.editor.LoadEdit;
        edit->setText(input.at(1));
        QVERIFY(!open.editor.SaveClick());
        QCOMPARE(f.lastMessage(), input.at(2));
        QVERIFY(open.editor.EditMode());
        QCOMPARE(f.count(loadSql), 40);
        // Leaves edit mode so that the next round starts from the stored values and not from the
        // refused input.
        open.editor.CancelClick();
    }
    // A write the database refuses leaves the cache as it was and the user editing.
    open.select(kTray);
    open.editor.EditClick();
    open.editor.LoadEdit->setText(QStringLiteral("55,5"));
    // The condition 1 = 1 holds for any row, so the next update of the table fails. The input
    // "55,5" is valid, so the refusal comes from the database and not from the checks before it.
    f.failWhen(QStringLiteral("CABLEWAY_TYPE"), QStringLiteral("UPDATE"), QStringLiteral("1 = 1"));
    QVERIFY(!open.editor.SaveClick());
    QVERIFY(f.lastMessage().contains(QLatin1String("forced failure")));
    QVERIFY(open.editor.EditMode());
    QCOMPARE(cached->CWT_NORMAL_LOAD, 40.0f);
    f.stopFailing(QStringLiteral("CABLEWAY_TYPE"));
    // Nothing is typed again before this save, so its success with 55.5 shows that the user's
    // input outlived the failure.
    QVERIFY(open.editor.SaveClick());
    QCOMPARE(GlobalData->DicCableWayTypeCache().at(1)->CWT_NORMAL_LOAD, 55.5f);
    // Column 5 shows the load with three decimals.
    QCOMPARE(open.row(kTray)->text(5), QStringLiteral("55.500"));
}

void TestCablewayTypeEditor::typesInUseAreKept()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    f.exec(QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_INSERTED_DATE, CWT_INSERTED_BY, "
                          "CWT_UPDATED_DATE, CWT_UPDATED_BY) VALUES ('SPARE', 4, %now, 'T', %now, 'T')"));
    // The type was inserted by SQL, past the cache, so the caches have to be reset before the
    // editor opens and lists it.
    GlobalData->ResetCaches();
    const QString countSql = QStringLiteral("SELECT COUNT(*) FROM CABLEWAY_TYPE");
    const int before = f.count(countSql);
    TOpenTypeEditor open;
    open.select(kTray);
    open.editor.DeleteClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("Cannot delete. Cableway type is being used."));
    QCOMPARE(f.count(countSql), before);
    // Several: the unused one goes, the used one is counted.
    for (const QString &name : {kTray, QStringLiteral("SPARE")})
        open.row(name)->setSelected(true);
    // With two types selected, deleting is possible but editing is not, as it needs a single type.
    QVERIFY(open.editor.acDelete->isEnabled());
    QVERIFY(!open.editor.acEdit->isEnabled());
    open.editor.DeleteClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("1 cableway types could not be deleted, because they are in use."));
    QCOMPARE(f.count(countSql), before - 1);
    QVERIFY(open.row(QStringLiteral("SPARE")) == nullptr);
    QVERIFY(open.row(kTray) != nullptr);
    // The flag is set even though one of the two types was kept, because the other was deleted.
    QVERIFY(open.editor.Changed);
    // Without tag access nothing is offered and nothing is deleted.
    f.setRights(QStringLiteral("NA"));
    // A type is chosen after the rights change, so Edit, Copy and Delete are off for want of
    // rights and not for want of a selection.
    open.select(kTray);
    for (QAction *action : {open.editor.acNew, open.editor.acEdit, open.editor.acCopy, open.editor.acDelete})
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    // The sheet and the usage report only read, so they stay available without tag access.
    QVERIFY(open.editor.acExcel->isEnabled());
    QVERIFY(open.editor.acUsageSelected->isEnabled());
}

void TestCablewayTypeEditor::unknownShapeIsShown()
{
    TEditorsFixture f(kSQLiteEngine);
    // The schema refuses such a code; the list must still cope with one in the cache.
    TCableWayType &conduit = *GlobalData->DicCableWayTypeCache().at(3);
    conduit.CWT_NAME = QStringLiteral("ODD");
    conduit.CWT_SHAPE_SEQ_NO = 7;
    TOpenTypeEditor open;
    QTreeWidgetItem *odd = open.row(QStringLiteral("ODD"));
    QVERIFY(odd);
    QCOMPARE(odd->text(2), QStringLiteral("Undefined"));
    QCOMPARE(odd->text(3), QStringLiteral("Undefined Area Measurement Type!"));
    open.select(QStringLiteral("ODD"));
    QCOMPARE(open.editor.NameEdit->text(), QStringLiteral("ODD"));
    // The box has no entry for code 7, so nothing is chosen in it; the save below therefore finds
    // no shape and asks for one.
    QCOMPARE(open.editor.ShapeCombo->currentIndex(), -1);
    // Saving it asks for a shape first.
    open.editor.EditClick();
    QVERIFY(!open.editor.SaveClick());
    QCOMPARE(f.lastMessage(), QStringLiteral("Please select shape"));
    // Sorting by the shape column orders by the codes.
    open.editor.List->sortByColumn(2, Qt::DescendingOrder);
    open.editor.CancelClick();
    QCOMPARE(open.editor.List->topLevelItem(0)->text(0), QStringLiteral("ODD"));
}

void TestCablewayTypeEditor::sheetOfAllTypes()
{
    TEditorsFixture f(kSQLiteEngine);
    QStringList opened;
    // Catches the path of the finished file instead of having it opened on the desktop.
    TExcelExporter::SetDocumentOpener([&](const QString &aFile) { opened << aFile; });
    TOpenTypeEditor open;
    open.editor.acExcel->trigger();
    // The opener is static and holds a reference to the local list, so it is removed before the
    // first check, which would leave the function early on failure.
    TExcelExporter::SetDocumentOpener({});
    QCOMPARE(opened.size(), 1);
    const TWorkbook book = TXlsxPackage(opened.at(0)).read();
    const TWorksheet &sheet = book.active();
    QCOMPARE(sheet.name(), QStringLiteral("Cableway type"));
    // Row 1 the caption, row 2 the record count, row 3 the titles, then the types by name.
    QCOMPARE(sheet.cell(1, 1)->text, QStringLiteral("Cableway type"));
    QStringList titles;
    for (int col = 1; col <= 13; ++col)
        titles << (sheet.cell(3, col) ? sheet.cell(3, col)->text : QString());
    // The writer shows a field name's "_" as a blank.
    QCOMPARE(titles, (QStringList{"Name", "Description", "Shape", "Width", "Depth", "Diameter", "Frame Width", "Frame Depth",
                                  "Frame Count", "Normal Span", "Normal Load", "Default Fill Factor", "Default Weight Factor"}));
    // The types start in row 4 and are sorted by name: Conduit 50 in row 4, Ladder 600x100 in row
    // 5, the tray in row 6. Columns 6 and 11 are the diameter and the normal load, stored as
    // numbers and not as text.
    QCOMPARE(sheet.cell(4, 1)->text, QStringLiteral("Conduit 50"));
    QCOMPARE(sheet.cell(4, 6)->number, 50.0);
    QCOMPARE(sheet.cell(6, 1)->text, kTray);
    QCOMPARE(sheet.cell(6, 11)->number, 40.0);
}

void TestCablewayTypeEditor::closingWhileEditingAsks_data()
{
    // The answer travels as an int and is cast back in the test, so the enum needs no metatype of
    // its own.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("load");
    // The load is what the database must hold afterwards: 40 is the stored value, 77 the one typed
    // before closing.
    QTest::newRow("cancel keeps editing") << int(TMsgAnswer::Cancel) << false << 40;
    QTest::newRow("no closes unsaved") << int(TMsgAnswer::No) << true << 40;
    QTest::newRow("yes saves and closes") << int(TMsgAnswer::Yes) << true << 77;
}

void TestCablewayTypeEditor::closingWhileEditingAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, load);
    TEditorsFixture f(kSQLiteEngine);
    // Set before close(), because the question is asked and answered inside that call.
    f.ui().yesNoCancelAnswer = TMsgAnswer(answer);
    TOpenTypeEditor open;
    open.editor.show();
    open.select(kTray);
    open.editor.EditClick();
    open.editor.LoadEdit->setText(QStringLiteral("77"));
    open.editor.close();
    QCOMPARE(f.ui().messages, QStringList{"Save changes?"});
    QCOMPARE(!open.editor.isVisible(), closed);
    QCOMPARE(open.editor.EditMode(), !closed);
    QCOMPARE(f.count("SELECT CAST(CWT_NORMAL_LOAD AS INTEGER) FROM CABLEWAY_TYPE WHERE CWT_SEQ_NO = 1"), load);
    // Out of edit mode it closes without asking.
    open.editor.show();
    // After the answer Cancel the editor is still in edit mode, so the edit is ended here to bring
    // all three rows to the same state. The messages are then cleared so that the earlier question
    // is not counted.
    open.editor.CancelClick();
    f.ui().messages.clear();
    open.editor.close();
    QVERIFY(f.ui().messages.isEmpty());
    QVERIFY(!open.editor.isVisible());
}

// Keypad + starts a new type, Escape cancels the edit without closing, Delete asks about the
// chosen type; Delete and + do nothing while their entries are off.
void TestCablewayTypeEditor::keysActLikeTheirEntries()
{
    TEditorsFixture f(kSQLiteEngine);
    TOpenTypeEditor open;
    open.editor.show();
    TypeName(QStringLiteral("keyed type"));
    QTest::keyClick(&open.editor, Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(open.editor.EditMode());
    QCOMPARE(open.editor.NameEdit->text(), QStringLiteral("KEYED TYPE"));
    f.ui().messages.clear();
    // A new type is being entered at this point, so the Delete entry is off and the key must not
    // bring up a question.
    QTest::keyClick(&open.editor, Qt::Key_Delete);
    QVERIFY(f.ui().messages.isEmpty());
    QTest::keyClick(&open.editor, Qt::Key_Escape);
    QVERIFY(!open.editor.EditMode());
    QVERIFY(open.editor.isVisible());

    open.select(kTray);
    // The answer No lets the test see the question and still find the type in the list afterwards.
    f.ui().confirmAnswer = TMsgAnswer::No;
    QTest::keyClick(&open.editor, Qt::Key_Delete);
    QCOMPARE(f.ui().messages, QStringList{QStringLiteral("Delete this item : %1 ?").arg(kTray)});
    QVERIFY(open.row(kTray));
    open.editor.EditClick();
    f.ui().messages.clear();
    // No name is prepared for a dialog here, because plus must not open one during an edit; the
    // name box has to keep the tray's name.
    QTest::keyClick(&open.editor, Qt::Key_Plus, Qt::KeypadModifier);
    QVERIFY(f.ui().messages.isEmpty());
    QCOMPARE(open.editor.NameEdit->text(), kTray);
}

void TestCablewayTypeEditor::usageReport()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    f.exec(QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_INSERTED_DATE, CWT_INSERTED_BY, "
                          "CWT_UPDATED_DATE, CWT_UPDATED_BY) VALUES ('SPARE', 4, %now, 'T', %now, 'T')"));
    TOpenTypeEditor open;
    QStringList rows;
    // The lambda runs while trigger() below is still waiting for the modal report, so it can fill
    // the local rows by reference. It reads column 0 as the name, 2 as the total length and 3 as
    // the number of cableways.
    WhenModal<TfrmReport>([&](TfrmReport *aReport) {
        QCOMPARE(aReport->windowTitle(), QStringLiteral("Cableway type usage"));
        const QAbstractItemModel *shown = aReport->grid->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            rows << QStringLiteral("%1|%2|%3").arg(shown->index(row, 0).data().toString(),
                                                    FormatFloatPattern(shown->index(row, 2).data().toDouble(), QStringLiteral("0.##")),
                                                    shown->index(row, 3).data().toString());
        // Closes the report; without this trigger() would not return.
        aReport->reject();
    });
    open.editor.acUsageAll->trigger();
    // One row per type that cableways use, as counted type by type; the unused type has none.
    QStringList expected;
    // Listed in name order, as the report must show them, with the key of each type for the
    // counting queries.
    for (const auto &[name, key] : {std::pair{"Conduit 50", 3}, std::pair{"Ladder 600x100", 2}, std::pair{"Tray 300x60", 1}}) {
        const QString where = QStringLiteral(" FROM CABLEWAY WHERE CWY_CWT_SEQ_NO = %1").arg(key);
        expected << QStringLiteral("%1|%2|%3").arg(QLatin1String(name),
                                                   QString::number(f.count(QStringLiteral("SELECT CAST(ROUND(SUM(CWY_LENGTH) * 100) AS INTEGER)") + where) / 100.0),
                                                   QString::number(f.count(QStringLiteral("SELECT COUNT(*)") + where)));
    }
    QCOMPARE(rows, expected);
}

// Takes two pictures, one of a type being edited and one of a type only shown. Conduit 50 is
// chosen again after the cancel, so the second picture does not depend on what cancelling leaves
// selected.
void TestCablewayTypeEditor::screenshot()
{
    TEditorsFixture f(kSQLiteEngine);
    TOpenTypeEditor open;
    open.select(QStringLiteral("Ladder 600x100"));
    open.editor.EditClick();
    SaveWindowShot(&open.editor, QStringLiteral("editors2-cablewaytype.png"));
    open.select(QStringLiteral("Conduit 50"));
    open.editor.CancelClick();
    open.select(QStringLiteral("Conduit 50"));
    SaveWindowShot(&open.editor, QStringLiteral("editors2-cablewaytype-conduit.png"));
}

// A static object, so the test class is registered during static initialisation, before main runs.
static TTestRegistration<TestCablewayTypeEditor> registration;
#include "tst_cablewaytypeeditor.moc"
