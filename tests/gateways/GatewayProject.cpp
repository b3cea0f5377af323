#include "GatewayProject.h"

#include "SqlHelpUnit.h"
#include "TestProjectDb.h"

#include <QFile>
#include <QSqlError>
#include <QTemporaryDir>
#include <QSqlQuery>
#include <QUuid>

#include <stdexcept>

namespace GatewayProject {
namespace {

// A failure of the fixture fails the test that asked for it (Qt Test reports the exception).
[[noreturn]] void fail(const QString &aWhy)
{
    throw std::runtime_error(aWhy.toStdString());
}

// The templates live as long as the test program, whichever test made them first.
QString templateFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

const char *const kFixture[] = {
    "INSERT INTO LOCATION (LOCATION_SEQ_NO, LOCATION_CODE, DESCRIPTION, INSERTED_DATE, INSERTED_BY) VALUES (1, 'L1', 'Pump house', %NOW%, 'FIX')",
    "INSERT INTO LOCATION (LOCATION_SEQ_NO, LOCATION_CODE, DESCRIPTION, INSERTED_DATE, INSERTED_BY) VALUES (2, 'L2', 'Substation', %NOW%, 'FIX')",
    "INSERT INTO LOCATION (LOCATION_SEQ_NO, LOCATION_CODE, DESCRIPTION, INSERTED_DATE, INSERTED_BY) VALUES (3, 'L3', 'Control room', %NOW%, 'FIX')",
    "INSERT INTO FUNC_SYSTEM (FUNC_SYSTEM_SEQ_NO, SYSTEM_NO, DESCRIPTION, INSERTED_DATE, INSERTED_BY) VALUES (1, 'SYS1', 'Cooling water', %NOW%, 'FIX')",
    "INSERT INTO FUNC_SYSTEM (FUNC_SYSTEM_SEQ_NO, SYSTEM_NO, DESCRIPTION, INSERTED_DATE, INSERTED_BY) VALUES (2, 'SYS2', 'Ventilation', %NOW%, 'FIX')",
    "INSERT INTO CABLE_SPEC (CABLE_SPEC_SEQ_NO, CABLE_SPEC_CODE, DESCRIPTION, NBR_GROUPS, O_DIAM, WEIGHT) VALUES (1, 'SPEC1', '3x2.5', 1, 12, 0.2)",
    "INSERT INTO CABLE_TYPE (CABLE_TYPE_SEQ_NO, CABLE_TYPE, DESCRIPTION, CABLE_SPEC_SEQ_NO, MAX_DRUM_LENGTH, DRUM_LENGTH_MARGIN_PCT) VALUES (1, 'CT-3X2.5', 'Power 3x2.5', 1, 500, 10)",
    "INSERT INTO CABLE_TYPE (CABLE_TYPE_SEQ_NO, CABLE_TYPE, DESCRIPTION, CABLE_SPEC_SEQ_NO, MAX_DRUM_LENGTH, DRUM_LENGTH_MARGIN_PCT) VALUES (2, 'CT-4X10', 'Power 4x10', 1, 1000, 0)",
    "INSERT INTO TAG (TAG_SEQ_NO, TAG_NO, TAG_CATEGORY, DESCRIPTION, LOCATION_CODE) VALUES (1, 'P-101', 'PL', 'Cooling pump', 'L1')",
    "INSERT INTO TAG (TAG_SEQ_NO, TAG_NO, TAG_CATEGORY, DESCRIPTION, LOCATION_CODE) VALUES (2, 'M-201', 'MOT', 'Fan motor', 'L2')",
    "INSERT INTO TAG (TAG_SEQ_NO, TAG_NO, TAG_CATEGORY, DESCRIPTION, LOCATION_CODE) VALUES (3, 'T%', 'JB', 'Junction, named with a percent', 'L3')",
    "INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, x, y, z) VALUES (1, 'N1', 'Riser bottom', 'L1', 0, 0, 0)",
    "INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, x, y, z) VALUES (2, 'N2', 'Riser top', 'L1', 10, 0, 0)",
    "INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, x, y, z) VALUES (3, 'N3', 'Substation entry', 'L2', 10, 5, 0)",
    "INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, x, y, z) VALUES (4, 'N4', 'Control desk', 'L3', 1.2345, 2, 3)",
    "INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, x, y, z) VALUES (5, 'NX', 'Twin west', 'L2', 7, 7, 7)",
    "INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, x, y, z) VALUES (6, 'NX', 'Twin east', 'L3', 8, 8, 8)",
    "INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, x, y, z) VALUES (7, 'N7', NULL, NULL, 9, 9, 9)",
    "INSERT INTO NODE_CONNECTION (NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, NCO_INSERTED_DATE, NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) VALUES (1, 1, 2, 'NC1', %NOW%, 'FIX', %NOW%, 'FIX')",
    "INSERT INTO NODE_CONNECTION (NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, NCO_INSERTED_DATE, NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) VALUES (2, 2, 3, 'NC2', %NOW%, 'FIX', %NOW%, 'FIX')",
    "INSERT INTO NODE_CONNECTION (NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, NCO_INSERTED_DATE, NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) VALUES (3, 3, 4, 'NC3', %NOW%, 'FIX', %NOW%, 'FIX')",
    "INSERT INTO CABLEWAY_TYPE (CWT_SEQ_NO, CWT_NAME, CWT_WIDTH, CWT_DEPTH, CWT_DIAMETER, CWT_FRAME_WIDTH, CWT_FRAME_DEPTH, CWT_FRAME_COUNT, CWT_NORMAL_LOAD, CWT_SHAPE_SEQ_NO, CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) VALUES (1, 'TRAY300', 300, 60, 0, 0, 0, 1, 0, 1, %NOW%, 'FIX', %NOW%, 'FIX')",
    "INSERT INTO CABLEWAY_TYPE (CWT_SEQ_NO, CWT_NAME, CWT_WIDTH, CWT_DEPTH, CWT_DIAMETER, CWT_FRAME_WIDTH, CWT_FRAME_DEPTH, CWT_FRAME_COUNT, CWT_NORMAL_LOAD, CWT_SHAPE_SEQ_NO, CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) VALUES (2, 'TRAY600', 600, 100, 0, 0, 0, 2, 250, 1, %NOW%, 'FIX', %NOW%, 'FIX')",
    "INSERT INTO CABLEWAY (CWY_SEQ_NO, CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, CWY_INSERTED_DATE, CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) VALUES (1, 1, 1, 10.5, %NOW%, 'FIX', %NOW%, 'FIX')",
    "INSERT INTO CABLEWAY (CWY_SEQ_NO, CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, CWY_INSERTED_DATE, CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) VALUES (2, 2, 1, 20, %NOW%, 'FIX', %NOW%, 'FIX')",
    "INSERT INTO CABLEWAY (CWY_SEQ_NO, CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, CWY_INSERTED_DATE, CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) VALUES (3, 3, 2, 4.25, %NOW%, 'FIX', %NOW%, 'FIX')",
    "INSERT INTO SEGMENT (SEGMENT_SEQ_NO, SEGMENT_NAME, DESCRIPTION, CWY_SEQ_NO, SEGREGATION_CODE, MAX_FILL_FACTOR, CABLEWAY_FILL_PCT, INSTALLATION_REFERENCE_METHOD, INSERTED_DATE, INSERTED_BY) VALUES (1, 'S1', 'Riser north  ', 1, 'LV', 0, 50, 1, %NOW%, 'FIX')",
    "INSERT INTO SEGMENT (SEGMENT_SEQ_NO, SEGMENT_NAME, DESCRIPTION, CWY_SEQ_NO, SEGREGATION_CODE, MAX_FILL_FACTOR, CABLEWAY_FILL_PCT, INSTALLATION_REFERENCE_METHOD, INSERTED_DATE, INSERTED_BY) VALUES (2, 'S2', 'Riser south', 2, 'LV', 0.4, 100, 0, %NOW%, 'FIX')",
    "INSERT INTO SEGMENT (SEGMENT_SEQ_NO, SEGMENT_NAME, DESCRIPTION, CWY_SEQ_NO, SEGREGATION_CODE, MAX_FILL_FACTOR, CABLEWAY_FILL_PCT, INSTALLATION_REFERENCE_METHOD, INSERTED_DATE, INSERTED_BY) VALUES (3, 'S3', 'Tray east', 3, 'HV', 0.5, 80, 1, %NOW%, 'FIX')",
    "INSERT INTO SEGMENT (SEGMENT_SEQ_NO, SEGMENT_NAME, DESCRIPTION, CWY_SEQ_NO, SEGREGATION_CODE, MAX_FILL_FACTOR, CABLEWAY_FILL_PCT, INSTALLATION_REFERENCE_METHOD, INSERTED_DATE, INSERTED_BY) VALUES (4, 'S4', 'Tray east spare', 3, 'LV', 0.5, 20, 1, %NOW%, 'FIX')",
    "INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, DESCRIPTION, CABLE_TYPE, SEGREGATION_CODE, CABLE_STATUS, PROJECT_CODE, CONTRACTOR_CODE, DISCIPLINE_CODE, SYSTEM_NO, FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO, FROM_TARA_LEN, TO_TARA_LEN, MAX_LEN, ESTIMATED_LEN, ROUTED_LEN, ST_ROU, ST_ROU_DATE, OP_STATUS_HIST, INSERTED_DATE, INSERTED_BY) VALUES (1, 'W-101', 'Feeder pump', 'CT-3X2.5', 'LV', 'ROU', 'P1', 'C1', 'EL', 'SYS1', 1, 2, 1, 3, 1, 2, 0, 30, 30.5, 'ENG', %NOW%, '2026-01-05 10:00:00#ENG#Checked', %NOW%, 'FIX')",
    "INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, DESCRIPTION, CABLE_TYPE, SEGREGATION_CODE, CABLE_STATUS, PROJECT_CODE, CONTRACTOR_CODE, DISCIPLINE_CODE, SYSTEM_NO, FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO, MAX_LEN, ESTIMATED_LEN, INSERTED_DATE, INSERTED_BY) VALUES (2, 'W-102', 'Feeder fan', 'CT-3X2.5', 'LV', 'CR', 'P1', 'C2', 'EL', 'SYS2', 1, 3, 1, 2, NULL, 12, %NOW%, 'FIX')",
    "INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, DESCRIPTION, CABLE_TYPE, SEGREGATION_CODE, CABLE_STATUS, PROJECT_CODE, CONTRACTOR_CODE, DISCIPLINE_CODE, SYSTEM_NO, FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO, MAX_LEN, ESTIMATED_LEN, ROUTED_LEN, PULLED_LEN, ST_ROU, ST_ROU_DATE, ST_PULL, ST_PULL_DATE, INSERTED_DATE, INSERTED_BY) VALUES (3, 'W-1010', 'Motor supply', 'CT-4X10', 'HV', 'ROU', 'P2', 'C1', 'IN', 'SYS1', 2, 1, 3, 1, 0, 35, 40, 41, 'ENG', %NOW%, 'ENG', %NOW%, %NOW%, 'FIX')",
    "INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, DESCRIPTION, CABLE_TYPE, SEGREGATION_CODE, CABLE_STATUS, PROJECT_CODE, CONTRACTOR_CODE, DISCIPLINE_CODE, MAX_LEN, ESTIMATED_LEN, ROUTED_LEN, ST_ROU, ST_ROU_DATE, ST_REL, ST_REL_DATE, INSERTED_DATE, INSERTED_BY) VALUES (4, 'X-200', 'Spare feeder', 'CT-4X10', 'LV', 'REL', 'P2', 'C2', 'IN', 100, 5, 4.25, 'ENG', %NOW%, 'ENG', %NOW%, %NOW%, 'FIX')",
    "INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, DESCRIPTION, CABLE_TYPE, SEGREGATION_CODE, CABLE_STATUS, PROJECT_CODE, CONTRACTOR_CODE, DISCIPLINE_CODE, SYSTEM_NO, FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO, MAX_LEN, ESTIMATED_LEN, INSERTED_DATE, INSERTED_BY) VALUES (5, 'w-101a', 'Heater', 'CT-3X2.5', 'HV', 'CR', 'P3', 'C3', 'HV', 'SYS2', 3, 2, 2, 4, 0, 8, %NOW%, 'FIX')",
    "INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) VALUES (1, 1, 1)",
    "INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) VALUES (1, 2, 2)",
    "INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) VALUES (3, 3, 1)",
    "INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) VALUES (3, 2, 2)",
    "INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) VALUES (3, 1, 3)",
    "INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) VALUES (4, 3, 1)",
};

const char *const kKeyedTables[][2] = {
    {"LOCATION", "LOCATION_SEQ_NO"}, {"FUNC_SYSTEM", "FUNC_SYSTEM_SEQ_NO"}, {"CABLE_SPEC", "CABLE_SPEC_SEQ_NO"},
    {"CABLE_TYPE", "CABLE_TYPE_SEQ_NO"}, {"TAG", "TAG_SEQ_NO"}, {"NODE", "NODE_SEQ_NO"},
    {"NODE_CONNECTION", "NCO_SEQ_NO"}, {"CABLEWAY_TYPE", "CWT_SEQ_NO"}, {"CABLEWAY", "CWY_SEQ_NO"},
    {"SEGMENT", "SEGMENT_SEQ_NO"}, {"CABLE", "CABLE_SEQ_NO"}};

void fillFixture(const TDBSQLConnection &aLink)
{
    TDbObj db;
    db.DbConnect(aLink);
    // An older project: its twin nodes "NX" were entered before node names had a unique key.
    Exec(db, QStringLiteral("DROP INDEX ") + db.dialect().quoteIdentifier(db.dialect().isPostgres() ? QStringLiteral("node$node_no")
                                                                                                  : QStringLiteral("NODE$NODE_NO")));
    for (const char *statement : kFixture)
        Exec(db, QString::fromUtf8(statement).replace(QStringLiteral("%NOW%"), db.dialect().now()));
    for (const auto &table : kKeyedTables) {
        const QString move = db.dialect().moveIdentityPastKeys(QString::fromUtf8(table[0]), QString::fromUtf8(table[1]));
        if (!move.isEmpty())
            db.ReturnQuery(move);
    }
}

QString sqliteTemplate()
{
    static QString file;
    if (!file.isEmpty())
        return file;
    const QString path = templateFolder() + QStringLiteral("/gateway-template.qvx");
    if (!CreateSQLiteTestProject(path, TdbCreator::EmptyScript))
        fail("the SQLite fixture project could not be created");
    TDBSQLConnection link;
    link.setProvider(TDBSQLConnection::kSQLite);
    link.setDatabase(path);
    fillFixture(link);
    file = path;
    return file;
}

QString postgresTemplate(const TDBSQLConnection &aLink)
{
    static QString name;
    if (!name.isEmpty())
        return name;
    const QString templateName = QStringLiteral("gwtemplate") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    if (!CreatePostgresTestProject(SharedPgCluster(), templateName, TdbCreator::EmptyScript))
        fail("the PostgreSQL fixture project could not be created");
    TDBSQLConnection link = aLink;
    link.setDatabase(templateName);
    fillFixture(link);
    name = templateName;
    return name;
}
} // namespace

void Exec(TDbObj &aDb, const QString &aSql)
{
    try {
        aDb.RunQuery(aSql);
    } catch (const TDbError &error) {
        fail("fixture statement failed: " + error.message() + "\n" + aSql);
    }
}

std::unique_ptr<TDbObj> Open(TEngineFixture &aFixture, const QString &aEngine)
{
    if (aEngine == kPostgresEngine && !SharedPgCluster().isRunning())
        fail("PostgreSQL test cluster: " + SharedPgCluster().error());
    TDBSQLConnection link = aFixture.newLink(aEngine);
    if (aEngine == kSQLiteEngine) {
        const QString copy = aFixture.folder() + QStringLiteral("/gateway-%1.qvx").arg(QUuid::createUuid().toString(QUuid::Id128));
        if (!QFile::copy(sqliteTemplate(), copy))
            fail("the SQLite fixture project could not be copied");
        link.setDatabase(copy);
    } else {
        const QString source = postgresTemplate(link);
        const QString copy = QStringLiteral("gw") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        QSqlDatabase server = SharedPgCluster().connection(QStringLiteral("postgres"), QStringLiteral("gateway-server"));
        QSqlQuery create(server);
        if (!create.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(copy, source)))
            fail("the PostgreSQL fixture project could not be copied: " + create.lastError().text());
        link.setDatabase(copy);
    }
    auto db = std::make_unique<TDbObj>();
    db->DbConnect(link);
    return db;
}

} // namespace GatewayProject
