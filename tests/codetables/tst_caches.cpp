// Guards the four lookup caches and their objects on both engines: what a cache holds after it
// is built, when it sees a row changed behind it (its own refresh, a reset of all four) and when
// it does not, names found without regard to blanks and letter case, the audit stamps of rows
// without one, and the single-row class operations of specifications, types, cableway types and
// segregations.
#include "CodeTableCaches.h"
#include "DbSegregationTable.h"
#include "NotImplemented.h"
#include "ObjectError.h"
#include "ProjectFixture.h"
#include "TestRegistry.h"

#include <QLocale>

namespace {
// Writes a specification and returns the key that SaveNewToDatabase puts into the object. The
// diameter 14.5 and the weight 0.32 are compared again in the tests, so change them together.
int saveSpec(TDbObj &aDb, const QString &aCode, float aCrossSection = 2.5f)
{
    TCable_Spec spec;
    spec.Cable_Spec_Code = aCode;
    spec.Description = QStringLiteral("PVC insulated");
    spec.Nbr_Groups = 3;
    spec.Nbr_Wires = 1;
    spec.Cross_Sec_Size = aCrossSection;
    spec.O_diam = 14.5;
    spec.Weight = 0.32;
    spec.SaveNewToDatabase(aDb.SDACCon());
    return spec.Cable_Spec_Seq_No;
}

// aSpec must be the key of a saved specification, as the type refers to it. The new key comes back
// in the record passed in, and the drum length 1000 is checked later.
int saveType(TDbObj &aDb, const QString &aName, int aSpec)
{
    TCable_Type type;
    type.Cable_Type = aName;
    type.Cable_Spec_Seq_No = aSpec;
    type.Max_drum_length = 1000;
    TCable_Type_Utils::SaveNewCableType(aDb.SDACCon(), type);
    return type.Cable_Type_Seq_No;
}

// Leaves the record's own CWT_INSERTED_BY unset; cablewayTypes relies on that when it looks for
// the user's stamp.
int saveCablewayType(TDbObj &aDb, const QString &aName)
{
    TCableWayType cwt;
    cwt.CWT_NAME = aName;
    cwt.CWT_SHAPE_SEQ_NO = 1;
    cwt.CWT_WIDTH = 300;
    cwt.CWT_DEPTH = 60;
    TCableWayTypeUtils::SaveNewCablewayType(aDb.SDACCon(), cwt);
    return cwt.CWT_SEQ_NO;
}

// The caches get a function that fetches the connection, not the connection itself. It captures
// aDb by reference, so the database object must outlive the caches; declaring db first in a test
// ensures that.
TCodeTableCaches cachesOn(TDbObj &aDb)
{
    return TCodeTableCaches([&aDb] { return aDb.SDACCon(); });
}
} // namespace

class TestCaches : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cachesSeeChangesOnRefreshOrReset_data() { AddEngineRows(); }
    void cachesSeeChangesOnRefreshOrReset();
    void cableTypeNames_data() { AddEngineRows(); }
    void cableTypeNames();
    void missingAuditStamps_data() { AddEngineRows(); }
    void missingAuditStamps();
    void specificationCodes_data() { AddEngineRows(); }
    void specificationCodes();
    // Compares objects in memory only, so its data rows are values and not engines.
    void specificationComparison_data();
    void specificationComparison();
    void specificationRemoval_data() { AddEngineRows(); }
    void specificationRemoval();
    void cablewayTypeFilters_data();
    void cablewayTypeFilters();
    void cablewayTypes_data() { AddEngineRows(); }
    void cablewayTypes();
    void segregations_data() { AddEngineRows(); }
    void segregations();

private:
    // Shared by the test methods, but each connect call creates a project of its own, so rows
    // written by one test do not reach the next.
    TProjectFixture m_fixture;
};

void TestCaches::cachesSeeChangesOnRefreshOrReset()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    // The specification comes first because the type needs its key.
    const int spec = saveSpec(*db, QStringLiteral("NYY 3x2.5"));
    saveType(*db, QStringLiteral("NYY-J 3x2.5"), spec);
    const int cwt = saveCablewayType(*db, QStringLiteral("CT300"));
    TSegregation segregation;
    segregation.Segregation_Code = QStringLiteral("LV");
    segregation.Description = QStringLiteral("Low voltage");
    segregation.Sort_Order = 2;
    TSegregation_Utils::SaveNewSegregationCode(db->SDACCon(), segregation);

    TCodeTableCaches caches = cachesOn(*db);
    // These first reads are a needed step and not just a check: a cache is filled when it is used,
    // so without them the later reads would load the changed rows and prove nothing.
    QCOMPARE(caches.DicCable_Spec().at(spec)->Cable_Spec_Code, QStringLiteral("NYY 3x2.5"));
    QCOMPARE(caches.DicCableTypeCache().Get(QStringLiteral("nyy-j 3x2.5")).Cable_Spec_Seq_No, spec);
    QCOMPARE(caches.DicCableWayTypeCache().at(cwt)->CWT_WIDTH, 300.0f);
    QCOMPARE(caches.DicSegregationCache().Get(QStringLiteral("LV")).Sort_Order, 2);

    // Changed behind the caches: they keep what they read.
    RunFixture(*db, QStringLiteral("UPDATE CABLE_SPEC SET O_DIAM = 16"));
    RunFixture(*db, QStringLiteral("UPDATE CABLE_TYPE SET DESCRIPTION = 'Halogen free'"));
    RunFixture(*db, QStringLiteral("UPDATE CABLEWAY_TYPE SET CWT_WIDTH = 400"));
    RunFixture(*db, QStringLiteral("UPDATE SEGREGATION SET SORT_ORDER = 9"));
    // Saved after the updates, so its diameter stays 14.5. It is there to show that a cache misses
    // new rows as well as changed ones: the size below is still 1.
    saveSpec(*db, QStringLiteral("NYY 5x10"), 10);
    QCOMPARE(caches.DicCable_Spec().at(spec)->O_diam, 14.5);
    QCOMPARE(caches.DicCable_Spec().size(), size_t(1));
    QCOMPARE(caches.DicCableTypeCache().Get(QStringLiteral("NYY-J 3x2.5")).Description, QString());
    QCOMPARE(caches.DicCableWayTypeCache().at(cwt)->CWT_WIDTH, 300.0f);
    QCOMPARE(caches.DicSegregationCache().Get(QStringLiteral("LV")).Sort_Order, 2);

    // A cache's own refresh sees the change, the others still do not.
    caches.DicCableTypeCache().RefreshCache();
    // The type cache now holds the new description, while the diameter read next is still 14.5 and
    // not the 16 in the table.
    QCOMPARE(caches.DicCableTypeCache().Get(QStringLiteral("NYY-J 3x2.5")).Description, QStringLiteral("Halogen free"));
    QCOMPARE(caches.DicCable_Spec().at(spec)->O_diam, 14.5);

    // A reset drops all four; each is read again at its next use.
    caches.ResetCaches();
    QCOMPARE(caches.DicCable_Spec().at(spec)->O_diam, 16.0);
    // Two now: the specification read at the start and NYY 5x10, which was added behind the cache.
    QCOMPARE(caches.DicCable_Spec().size(), size_t(2));
    QCOMPARE(caches.DicCableWayTypeCache().at(cwt)->CWT_WIDTH, 400.0f);
    QCOMPARE(caches.DicSegregationCache().Get(QStringLiteral("LV")).Sort_Order, 9);
}

void TestCaches::cableTypeNames()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const int spec = saveSpec(*db, QStringLiteral("S1"));
    // The blanks on both sides are deliberate: the cache and the direct database reads treat them
    // differently below.
    const int key = saveType(*db, QStringLiteral(" abc "), spec);
    saveType(*db, QStringLiteral("T10"), spec);
    saveType(*db, QStringLiteral("T2"), spec);
    TCable_TypeCache cache(db->SDACCon());
    for (const QString &name : {QStringLiteral("abc"), QStringLiteral(" Abc"), QStringLiteral("ABC")}) {
        QCOMPARE(cache.Get(name).Cable_Type_Seq_No, key);
        // Whatever spelling was asked for, the record carries the table's letter case with the
        // blanks removed.
        QCOMPARE(cache.Get(name).Cable_Type, QStringLiteral("abc"));
    }
    // contains works on prepared keys, so a name has to go through KeyOf first; Get does that step
    // itself.
    QVERIFY(cache.contains(TCable_TypeCache::KeyOf(QStringLiteral("abc "))));
    // An unknown name raises instead of returning an empty record. The flag is needed because a
    // call that did not throw would otherwise pass unnoticed.
    bool missingRaised = false;
    try {
        cache.Get(QStringLiteral("abd"));
    } catch (const TObjectError &) {
        missingRaised = true;
    }
    QVERIFY(missingRaised);
    const TKeyedItems items = cache.AddToCombo();
    QCOMPARE(items.size(), 3);
    // Listed as the code table spells them; the natural order puts capitals first.
    QCOMPARE(items.at(0).Text, QStringLiteral("T2"));
    QCOMPARE(items.at(1).Text, QStringLiteral("T10"));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(items.at(2), (TKeyedItem{QStringLiteral("abc"), key}));

    QCOMPARE(TCable_Type_Utils::GetCableTypeSeqNo(db->SDACCon(), QStringLiteral("t10")),
             cache.Get(QStringLiteral("T10")).Cable_Type_Seq_No);
    // The direct lookup ignores letter case too, but answers an unknown name with -1 where the
    // cache throws.
    QCOMPARE(TCable_Type_Utils::GetCableTypeSeqNo(db->SDACCon(), QStringLiteral("T11")), -1);
    QVERIFY(TCable_Type_Utils::CableTypeExistsInDb(db->SDACCon(), QStringLiteral("T2")));
    const auto stored = TCable_Type_Utils::GetCableTypeFromDb(db->SDACCon(), key);
    QCOMPARE(stored->Cable_Type, QStringLiteral(" abc")); // as stored, untrimmed at its start
    QCOMPARE(stored->Max_drum_length, 1000.0f);
    // EqualTo leaves the two drum fields out: 500 against 1000 still counts as equal, while a
    // different supplier does not.
    TCable_Type other = *stored;
    other.Max_drum_length = 500;
    other.Drum_length_margin_pct = 3;
    QVERIFY(stored->EqualTo(other));
    other.Supplier = QStringLiteral("X");
    QVERIFY(!stored->EqualTo(other));
    // Only three types exist, so key + 100 has no row, and the answer is a null pointer that
    // callers must test for.
    QVERIFY(!TCable_Type_Utils::GetCableTypeFromDb(db->SDACCon(), key + 100));
}

void TestCaches::missingAuditStamps()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const int spec = saveSpec(*db, QStringLiteral("S1"));
    // Done by a separate update because saving sets the stamps itself.
    RunFixture(*db, QStringLiteral("UPDATE CABLE_SPEC SET INSERTED_DATE = NULL, INSERTED_BY = 'OLD', UPDATED_DATE = NULL, "
                                   "UPDATED_BY = 'LOST'"));
    // A missing insertion date is replaced by the time of loading less 100 days. The moment is
    // taken just before the cache is built, and the window from -1 to +60 seconds leaves room for
    // a slow read.
    const QDateTime before = QDateTime::currentDateTime().addDays(-100);
    TCable_SpecCache cache(db->SDACCon());
    const TCable_Spec &cached = *cache.at(spec);
    QVERIFY(cached.Inserted_Date >= before.addSecs(-1) && cached.Inserted_Date <= before.addSecs(60));
    QCOMPARE(cached.Inserted_By, QStringLiteral("OLD"));
    // Without an update date both update fields are taken from the insertion, so the name LOST is
    // dropped although the row has it.
    QCOMPARE(cached.Updated_Date, cached.Inserted_Date);
    QCOMPARE(cached.Updated_By, QStringLiteral("OLD"));
}

void TestCaches::specificationCodes()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const int spec = saveSpec(*db, QStringLiteral("  NYY  "));
    TCable_SpecCache cache(db->SDACCon());
    // The two lookups differ: CableSpecCodeExists ignores letter case, GetFromCableSpecCode does
    // not. A positive answer for "nyy" therefore does not mean that fetching "nyy" will work.
    QVERIFY(cache.CableSpecCodeExists(QStringLiteral("nyy")));
    QCOMPARE(cache.GetFromCableSpecCode(QStringLiteral("NYY")).Cable_Spec_Seq_No, spec);
    // Stays empty if nothing is thrown, so the comparison with the message also proves that the
    // exception came.
    QString error;
    try {
        cache.GetFromCableSpecCode(QStringLiteral("nyy"));
    } catch (const TObjectError &e) {
        error = e.message();
    }
    QCOMPARE(error, QStringLiteral("Cable Spec Code: nyy not found?"));
    QCOMPARE(cache.AddToCombo(), TKeyedItems({{QStringLiteral("NYY"), spec}}));

    QVERIFY(TCable_Spec_Utils::CableSpecExistsInDb(db->SDACCon(), QStringLiteral("nyy")));
    // Found by code, the record repeats the spelling asked for and has no insertion date. Load by
    // key, as below, when the stored values matter.
    const auto byCode = TCable_Spec_Utils::GetCableSpecFromDb(db->SDACCon(), QStringLiteral("nyy"));
    QVERIFY(byCode);
    QCOMPARE(byCode->Cable_Spec_Code, QStringLiteral("nyy")); // as asked for
    QCOMPARE(byCode->Cable_Spec_Seq_No, spec);
    QVERIFY(!byCode->Inserted_Date.isValid());
    const auto byKey = TCable_Spec_Utils::GetCableSpecFromDb(db->SDACCon(), spec);
    QCOMPARE(byKey->Cable_Spec_Code, QStringLiteral("NYY")); // stored trimmed
    QCOMPARE(byKey->Weight, 0.32);
    // The project has one specification, so the next key has no row and yields a null pointer.
    QVERIFY(!TCable_Spec_Utils::GetCableSpecFromDb(db->SDACCon(), spec + 1));

    // Starts from the record loaded by key, which carries the stored values, and changes one field
    // before writing it back.
    byKey->Description = QStringLiteral("Changed");
    byKey->UpdateDatabase(db->SDACCon());
    QCOMPARE(TCable_Spec_Utils::GetCableSpecFromDb(db->SDACCon(), spec)->Description, QStringLiteral("Changed"));
    // TESTER is the user set by the fixture's constructor.
    QCOMPARE(TQvxSQLQuery::GetString(db->SDACCon(), QStringLiteral("SELECT UPDATED_BY FROM CABLE_SPEC WHERE CABLE_SPEC_SEQ_NO = :K"), spec),
             QStringLiteral("TESTER"));
}

void TestCaches::specificationComparison_data()
{
    QTest::addColumn<float>("crossSection");
    QTest::addColumn<bool>("equal");
    // A difference of 0.00009 still counts as equal and one of 0.0002 does not, so the tolerance
    // lies between the two. Exact equality would fail the first row.
    QTest::newRow("2.50009") << 2.50009f << true;
    QTest::newRow("2.5002") << 2.5002f << false;
    QTest::newRow("2.5") << 2.5f << true;
}

void TestCaches::specificationComparison()
{
    QFETCH(float, crossSection);
    QFETCH(bool, equal);
    TCable_Spec a;
    a.Cable_Spec_Code = QStringLiteral("NYY");
    a.Cross_Sec_Size = 2.5f;
    a.Cable_Spec_Seq_No = 1;
    // Key and inserting user are made different on purpose: they must not influence EqualTo, so
    // the result depends on the cross section alone.
    auto b = a.Copy();
    b->Cross_Sec_Size = crossSection;
    b->Cable_Spec_Seq_No = 2;
    b->Inserted_By = QStringLiteral("OTHER");
    QCOMPARE(a.EqualTo(*b), equal);
    // The size is set back first, so the letter case of the code is the one compared difference
    // left. It counts here, although CableSpecCodeExists ignores it.
    b->Cross_Sec_Size = 2.5f;
    b->Cable_Spec_Code = QStringLiteral("nyy");
    QVERIFY(!a.EqualTo(*b));

    // GetDimensionAsStr formats with the default locale, so it is fixed here: 3 groups, 2 wires
    // and 1234.5 give "3x2x1,234.50", with a thousands separator and two decimals.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TCable_Spec big;
    big.Nbr_Groups = 3;
    big.Nbr_Wires = 2;
    big.Cross_Sec_Size = 1234.5f;
    QCOMPARE(big.GetDimensionAsStr(), QStringLiteral("3x2x1,234.50"));
    big.Nbr_Groups = 4;
    big.Nbr_Wires = 1;
    big.Cross_Sec_Size = 2.5f;
    QCOMPARE(big.GetDimensionAsStr(), QStringLiteral("4x1x2.50"));
    // The default locale belongs to the whole process and would otherwise carry over into the
    // tests that follow.
    QLocale::setDefault(QLocale::c());
}

void TestCaches::specificationRemoval()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const int used = saveSpec(*db, QStringLiteral("USED"));
    const int unused = saveSpec(*db, QStringLiteral("FREE"));
    saveType(*db, QStringLiteral("T1"), used);
    const auto usedSpec = TCable_Spec_Utils::GetCableSpecFromDb(db->SDACCon(), used);
    // RemoveFromDatabase answers false while a cable type still uses the specification, and the
    // row stays.
    QVERIFY(!usedSpec->RemoveFromDatabase(db->SDACCon()));
    QVERIFY(TCable_Spec_Utils::CableSpecExistsInDb(db->SDACCon(), QStringLiteral("USED")));
    // Without the test the key is refused by the type's reference.
    QVERIFY(!TCable_Spec_Utils::DeleteCableSpec(db->SDACCon(), used));
    QVERIFY(TCable_Spec_Utils::CableSpecExistsInDb(db->SDACCon(), QStringLiteral("USED")));
    // The same call on the specification without a type removes the row.
    QVERIFY(TCable_Spec_Utils::GetCableSpecFromDb(db->SDACCon(), unused)->RemoveFromDatabase(db->SDACCon()));
    QVERIFY(!TCable_Spec_Utils::CableSpecExistsInDb(db->SDACCon(), QStringLiteral("FREE")));
    // The type has to go first; after that the DeleteCableSpec call that answered false above
    // succeeds with the same key.
    QVERIFY(TCable_Type_Utils::DeleteCableType(db->SDACCon(), TCable_Type_Utils::GetCableTypeSeqNo(db->SDACCon(), QStringLiteral("T1"))));
    QVERIFY(TCable_Spec_Utils::DeleteCableSpec(db->SDACCon(), used));
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE_SPEC")), 0);
}

void TestCaches::cablewayTypeFilters_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("names");
    // Each engine is crossed with the six filters, giving 12 rows, so the engine column is filled
    // here and not by AddEngineRows.
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // Returns the new row by reference, so the values can be streamed into it; its name joins
        // engine and case to keep the rows apart.
        const auto row = [&](const char *aName) -> QTestData & {
            return QTest::newRow(qPrintable(engine + QLatin1Char('/') + aName));
        };
        // An empty filter selects everything.
        row("all") << engine << QString() << QStringList({"CT100", "CT300", "LADDER", "O'Brien rack"});
        row("prefix") << engine << QStringLiteral("CT%") << QStringList({"CT100", "CT300"});
        // Without a wildcard the whole name must match, in whatever letter case. This is why "CT"
        // in the next row finds nothing while "CT%" finds two.
        row("exact") << engine << QStringLiteral("ct300") << QStringList({"CT300"});
        row("none") << engine << QStringLiteral("CT") << QStringList();
        row("quote") << engine << QStringLiteral("O'Brien rack") << QStringList({"O'Brien rack"});
        // The filter must be treated as a value. Were it pasted into the statement, its OR part
        // would be true for every row and all four names would come back.
        row("statement text") << engine << QStringLiteral("x' OR '1'='1") << QStringList();
    }
}

void TestCaches::cablewayTypeFilters()
{
    QFETCH(QString, engine);
    QFETCH(QString, filter);
    QFETCH(QStringList, names);
    auto db = m_fixture.connect(engine);
    // Saved out of order, so the comparison also proves that the list is returned sorted by name.
    for (const QString &name : {QStringLiteral("LADDER"), QStringLiteral("CT300"), QStringLiteral("O'Brien rack"), QStringLiteral("CT100")})
        saveCablewayType(*db, name);
    QStringList found;
    for (const auto &cwt : TCableWayTypeUtils::LoadAllCableWayTypes(db->SDACCon(), filter))
        found << cwt->CWT_NAME;
    QCOMPARE(found, names);
}

void TestCaches::cablewayTypes()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    // The second of slack keeps the >= check valid if the stored time loses its fraction.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const int key = saveCablewayType(*db, QStringLiteral("CT300"));
    TCableWayTypeCache cache(db->SDACCon());
    // A reference into the cache, not a copy: the edits below change the cached record itself.
    // RefreshCache reloads the records, so the reference is not used after that call.
    TCableWayType &cached = *cache.at(key);
    QCOMPARE(cached.CWT_INSERTED_BY, QStringLiteral("TESTER")); // stamped although the record had none
    QVERIFY(cached.CWT_INSERTED_DATE >= before);
    QCOMPARE(cache.AddToCombo(), TKeyedItems({{QStringLiteral("CT300"), key}}));

    // The editor's road: change the cached record, write it, and the cache shows it at once.
    cached.CWT_DESCRIPTION = QStringLiteral("  Tray 300  ");
    cached.CWT_UPDATED_BY = QStringLiteral("EDITOR");
    // The description is trimmed on its way into the table, as the fresh read from the database
    // shows: "  Tray 300  " becomes "Tray 300".
    TCableWayTypeUtils::UpdateCableWayType(db->SDACCon(), cached);
    QCOMPARE(TCableWayTypeUtils::LoadAllCableWayTypes(db->SDACCon(), QString()).front()->CWT_DESCRIPTION,
             QStringLiteral("Tray 300"));
    QCOMPARE(TCableWayTypeUtils::GetCablewayTypeSeqNo(db->SDACCon(), QStringLiteral("ct300")), key);
    // An unknown name gives -1, as with the cable types.
    QCOMPARE(TCableWayTypeUtils::GetCablewayTypeSeqNo(db->SDACCon(), QStringLiteral("CT301")), -1);
    QVERIFY(TCableWayTypeUtils::DoesCablewayTypeName_Exists(db->SDACCon(), QStringLiteral("CT300")));
    TCableWayTypeUtils::DeleteCableWayType(db->SDACCon(), cached);
    // The delete goes straight to the database, so the cache is refreshed before it is expected to
    // be empty.
    cache.RefreshCache();
    QVERIFY(cache.empty());
    QVERIFY(TCableWayTypeUtils::DeleteCableWayType(db->SDACCon(), key)); // no row: still runs

    // Filled only when the call throws, so the comparison fails both for a silent return and for
    // another text.
    QString error;
    try {
        TCableWayTypeUtils::UpdateCableways_ForChangeOfCWT_SPEC_For_CableWayType();
    } catch (const TNotImplementedError &e) {
        error = e.message();
    }
    QCOMPARE(error, QStringLiteral("Is not implmented yet. Please contact Tarvelin"));
}

void TestCaches::segregations()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    // Here 0 stands for success. The table's Add trims the description, which the cache shows
    // below; the second code is written through the other road, SaveNewSegregationCode.
    QCOMPARE(db->Table<TDbSegregationTable>().Add(QStringLiteral("LV"), QStringLiteral(" Low voltage "), -1, 2), 0);
    TSegregation hv;
    hv.Segregation_Code = QStringLiteral("HV");
    hv.Description = QStringLiteral("High voltage");
    hv.Sort_Order = 1;
    TSegregation_Utils::SaveNewSegregationCode(db->SDACCon(), hv);
    QVERIFY(hv.Segregation_seq_no > 0);

    TSegregationCache cache(db->SDACCon());
    QCOMPARE(cache.Get(QStringLiteral("LV")).Description, QStringLiteral("Low voltage"));
    // Segregation codes are matched exactly: neither another letter case nor a leading blank is
    // forgiven, unlike the names in the cable type cache.
    for (const QString &missing : {QStringLiteral("lv"), QStringLiteral(" LV")}) {
        bool raised = false;
        try {
            cache.Get(missing);
        } catch (const TObjectError &) {
            raised = true;
        }
        // Names the spelling that failed, since both pass through the same line.
        QVERIFY2(raised, qPrintable(missing));
    }
    QCOMPARE(cache.GetCodeFromSeqNo(hv.Segregation_seq_no), QStringLiteral("HV"));
    // An unknown key gives an empty text, whereas an unknown code raises.
    QCOMPARE(cache.GetCodeFromSeqNo(hv.Segregation_seq_no + 100), QString());

    TKeyedItems items;
    TSegregation_Utils::AddToCombo(db->SDACCon(), items);
    // The second call is deliberate: AddToCombo appends without clearing, so two codes added twice
    // make 4 items. A caller refilling a list has to empty it first.
    TSegregation_Utils::AddToCombo(db->SDACCon(), items);
    QCOMPARE(items.size(), 4);
    // HV leads with sort order 1 although it was saved after LV, which has 2. The text is the
    // code, two blanks and the description.
    QCOMPARE(items.first(), (TKeyedItem{QStringLiteral("HV  High voltage"), hv.Segregation_seq_no}));
    QCOMPARE(items.at(1).Text, QStringLiteral("LV  Low voltage"));
    // Asking the database ignores letter case, so "hv" is found here although the cache refuses
    // "lv".
    QCOMPARE(TSegregation_Utils::GetSegregationSeqNo(db->SDACCon(), QStringLiteral("hv")), hv.Segregation_seq_no);
    QCOMPARE(TSegregation_Utils::GetSegregationSeqNo(db->SDACCon(), QStringLiteral("MV")), -1);
    QVERIFY(TSegregation_Utils::DeleteSegregation(db->SDACCon(), hv.Segregation_seq_no));
    // Checked in the database, because the cache built above still holds what it read.
    QVERIFY(!TSegregation_Utils::SegregationCodeExistsInDb(db->SDACCon(), QStringLiteral("HV")));
}

static TTestRegistration<TestCaches> registration;
#include "tst_caches.moc"
