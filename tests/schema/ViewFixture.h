#pragma once
// A small network whose fill, weight and lengths were worked out by hand: one node connection
// A-B (5 m) with parallel cableways of every shape, lanes with every installation method, and
// four cables of 10, 12, 20 and 10 mm. Written once for both engines, with explicit keys.
#include <QStringList>

inline QStringList ViewFixtureStatements()
{
    const QString d = QStringLiteral("'2026-12-31T10:11:12.000'");
    QStringList s;
    const auto audit = [&](const QString &aPrefix) {
        return QStringLiteral("%1INSERTED_DATE, %1INSERTED_BY, %1UPDATED_DATE, %1UPDATED_BY").arg(aPrefix);
    };
    const QString who = d + QStringLiteral(", 'T', ") + d + QStringLiteral(", 'T'");
    s << QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, LOCATION_CODE, x, y, z) VALUES (1, 'A', 'L1', 0, 0, 0)")
      << QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, LOCATION_CODE, x, y, z) VALUES (2, 'B', 'L2', 3, 4, 0)")
      << QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, x, y, z) VALUES (3, 'V1', 0, 0, 0)")
      << QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, x, y, z) VALUES (4, 'V2', 0, 0, 0)")
      << QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, x, y, z) VALUES (5, 'V3', 0, 0, 0)")
      << QStringLiteral("INSERT INTO NODE_CONNECTION (NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, %1) "
                        "VALUES (1, 1, 2, 'A-B', %2)").arg(audit(QStringLiteral("NCO_")), who);
    // Cableway types: 1 tray 450 x 50, 2 frame 50 x 50 x 9, 3 conduit 40, 4 wireway 200, 5 unlimited, 6 undefined.
    const QStringList types = {
        QStringLiteral("1, 'Tray', 1, 450, 50, NULL, NULL, NULL, NULL, 100"),
        QStringLiteral("2, 'Frame', 2, NULL, NULL, NULL, 50, 50, 9, 60"),
        QStringLiteral("3, 'Conduit', 0, NULL, NULL, 40, NULL, NULL, NULL, 10"),
        QStringLiteral("4, 'Wireway', 3, 200, NULL, NULL, NULL, NULL, NULL, 20"),
        QStringLiteral("5, 'Open', 4, NULL, NULL, NULL, NULL, NULL, NULL, 30"),
        QStringLiteral("6, 'Odd', -1, 100, 100, NULL, NULL, NULL, NULL, 40")};
    for (const QString &t : types)
        s << QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_SEQ_NO, CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEPTH, "
                            "CWT_DIAMETER, CWT_FRAME_WIDTH, CWT_FRAME_DEPTH, CWT_FRAME_COUNT, CWT_NORMAL_LOAD, %1) "
                            "VALUES (%2, %3)").arg(audit(QStringLiteral("CWT_")), t, who);
    for (int i = 1; i <= 6; ++i)
        s << QStringLiteral("INSERT INTO CABLEWAY (CWY_SEQ_NO, CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_MAX_WEIGHT_FACTOR, "
                            "CWY_LENGTH, %1) VALUES (%2, 1, %2, %3, 5, %4)")
                 .arg(audit(QStringLiteral("CWY_")))
                 .arg(i)
                 .arg(i == 1 ? QStringLiteral("0.8") : QStringLiteral("1"), who);
    // Lanes: key, cableway, share of the width, fill factor, method.
    const QStringList lanes = {
        QStringLiteral("1, 1, 50, 1, 0"),  QStringLiteral("2, 1, 50, 1, 1"),   QStringLiteral("3, 1, 50, 1, 2"),
        QStringLiteral("4, 1, 50, 1, 3"),  QStringLiteral("5, 1, 50, 1, 4"),   QStringLiteral("6, 1, 50, 1, 3"),
        QStringLiteral("7, 1, 50, 1, 3"),  QStringLiteral("8, 2, 100, 0.5, 0"), QStringLiteral("9, 3, 100, 1, 0"),
        QStringLiteral("10, 4, 100, 1, 1"), QStringLiteral("11, 5, 100, 0.8, 1"), QStringLiteral("12, 1, 50, 1, -1"),
        QStringLiteral("13, 1, 50, 1, 0"), QStringLiteral("14, 2, 100, 1, 0"),  QStringLiteral("15, 1, 50, 1, 4"),
        QStringLiteral("16, 4, 100, 1, 2"), QStringLiteral("17, 4, 100, 1, 3"), QStringLiteral("18, 3, 100, 1, 0"),
        QStringLiteral("19, 5, 100, 1, 0"), QStringLiteral("20, 6, 100, 1, 1")};
    for (const QString &lane : lanes)
        s << QStringLiteral("INSERT INTO SEGMENT (SEGMENT_SEQ_NO, CWY_SEQ_NO, CABLEWAY_FILL_PCT, MAX_FILL_FACTOR, "
                            "INSTALLATION_REFERENCE_METHOD, SEGREGATION_CODE, SEGMENT_NAME) VALUES (%1, 'LV', 'S')")
                 .arg(lane);
    // Cable specifications and types: diameters 10, 12, 20 mm; weights 0.2, 0.3, 0.9 kg/m; spacing 1, 1, 2.
    const QStringList specs = {QStringLiteral("1, 'S10', 10, 0.2, 1, 10, 10"), QStringLiteral("2, 'S12', 12, 0.3, 1, 12, 12"),
                               QStringLiteral("3, 'S20', 20, 0.9, 2, 20, 20")};
    for (const QString &spec : specs)
        s << QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_SEQ_NO, CABLE_SPEC_CODE, O_DIAM, WEIGHT, SPACING, "
                            "BLOCK_WIDTH, BLOCK_DEPTH) VALUES (%1)").arg(spec);
    for (int i = 1; i <= 3; ++i)
        s << QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE_SEQ_NO, CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES (%1, 'T%2', %1)")
                 .arg(i)
                 .arg(QStringList{QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("20")}.at(i - 1));
    s << QStringLiteral("INSERT INTO TAG (TAG_SEQ_NO, TAG_NO, TAG_CATEGORY, DESCRIPTION, LOCATION_CODE) "
                        "VALUES (1, 'MSB-01', 'PL', 'Main switchboard', 'L1')")
      << QStringLiteral("INSERT INTO TAG (TAG_SEQ_NO, TAG_NO, TAG_CATEGORY, DESCRIPTION, LOCATION_CODE) "
                        "VALUES (2, 'P-101', 'MOT', 'Pump', 'L2')")
      << QStringLiteral("INSERT INTO CABLE_GLAND (GLAND_SEQ_NO, GLAND_TYPE, GLAND_SIZE) VALUES (1, 'STD', 'M20')")
      << QStringLiteral("INSERT INTO DRUM (DRUM_SEQ_NO, DRUM_NAME, CABLE_TYPE, LENGTH, %1) VALUES (1, 'D1', 'T10', 500, %2)")
             .arg(audit(QString()), who);
    // Cables: key, type, lengths (routed, estimated, pulled, installed), taras.
    const QStringList cables = {
        QStringLiteral("1, 'C1', 'T10', 20, 30, 0, 0, 5, 5, 1, 2, 2, 1, 1"),
        QStringLiteral("2, 'C2', 'T12', 0, 40, 0, 0, 5, 5, NULL, NULL, NULL, NULL, NULL"),
        QStringLiteral("3, 'C3', 'T20', 20, 30, 25, 0, 0, 0, NULL, NULL, NULL, NULL, NULL"),
        QStringLiteral("4, 'C4', 'T10', 20, 30, 25, 26, 0, 0, NULL, NULL, NULL, NULL, NULL")};
    for (const QString &cable : cables)
        s << QStringLiteral("INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, CABLE_TYPE, ROUTED_LEN, ESTIMATED_LEN, "
                            "PULLED_LEN, INSTALLED_LEN, FROM_TARA_LEN, TO_TARA_LEN, FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO, "
                            "FROM_NODE_SEQ_NO, FROM_GLAND_SEQ_NO, DRUM_SEQ_NO, INSTALLATION_REFERENCE_METHOD, "
                            "INSERTED_DATE, INSERTED_BY) VALUES (%1, 1, %2, 'T')").arg(cable, d);
    // Route rows: lanes 1-5 carry C1-C3, lane 6 all four, lane 7 C1 and C3, lane 8 C1 and C2, lane 9 C3.
    QList<QPair<int, int>> rows;
    for (int lane = 1; lane <= 5; ++lane)
        rows << qMakePair(1, lane) << qMakePair(2, lane) << qMakePair(3, lane);
    rows << qMakePair(1, 6) << qMakePair(2, 6) << qMakePair(3, 6) << qMakePair(4, 6) << qMakePair(1, 7)
         << qMakePair(3, 7) << qMakePair(1, 8) << qMakePair(2, 8) << qMakePair(3, 9);
    for (const auto &row : rows)
        s << QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) VALUES (%1, %2, %2)")
                 .arg(row.first)
                 .arg(row.second);
    // Via nodes of C1 entered in the order 3, 1, 2.
    s << QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, INSERTED_DATE, INSERTED_BY) "
                        "VALUES (1, 5, 3, %1, 'T')").arg(d)
      << QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, INSERTED_DATE, INSERTED_BY) "
                        "VALUES (1, 3, 1, %1, 'T')").arg(d)
      << QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, INSERTED_DATE, INSERTED_BY) "
                        "VALUES (1, 4, 2, %1, 'T')").arg(d);
    return s;
}
