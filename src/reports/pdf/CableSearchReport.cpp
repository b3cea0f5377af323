/*
 * Builds the SELECT of the cable export and the matching column titles from one table of pairs.
 * Query walks the first half of each pair and Titles the second, so a title stands at the same
 * position as its column in the result. Query then adds one condition, with its parameter, for
 * each filter field that is filled in. The caller gets a statement that still has to be opened.
 */
#include "CableSearchReport.h"

#include "DbUnit.h"
#include "StringUtils.h"

#include <utility>

namespace {
using TColumn = std::pair<const char *, const char *>;

// The select list and the English title of each column.
const std::vector<TColumn> &Columns()
{
    // The order here is the column order of the export, so an entry is moved, added or removed as
    // a pair. The AS aliases keep apart columns that several joined tables share, such as TAG_NO
    // and DESCRIPTION. ROUTED_TARA_LEN is NULL as soon as one of its three lengths is NULL, since
    // an SQL sum with NULL gives NULL.
    static const std::vector<TColumn> columns{
        {"C.CABLE_NAME", "Cable Name"}, {"C.DESCRIPTION", "Description"}, {"D.DRUM_NAME", "Cable drum"},
        {"FT.TAG_NO AS FROM_TAG_NO", "From Tag No"}, {"FT.DESCRIPTION AS FROM_TAG_DESCRIPTION", "From Tag Description"},
        {"FT.LOCATION_CODE AS FROM_TAG_LOCATION", "From Tag Location"}, {"FN.NODE_NO AS FROM_NODE_NO", "From Node No"},
        {"FN.LOCATION_CODE AS FROM_NODE_LOCATION", "From Node Location"}, {"TT.TAG_NO AS TO_TAG_NO", "To Tag No"},
        {"TT.DESCRIPTION AS TO_TAG_DESCRIPTION", "To Tag Description"}, {"TT.LOCATION_CODE AS TO_TAG_LOCATION", "To Tag Location"},
        {"TN.NODE_NO AS TO_NODE_NO", "To Node No"}, {"TN.LOCATION_CODE AS TO_NODE_LOCATION", "To Node Location"},
        {"C.CABLE_TYPE", "Cable Type"}, {"CT.DESCRIPTION AS CABLE_TYPE_DESCRIPTION", "Cable Type Description"},
        {"CT.ARTICLE_NUMBER", "Article No"}, {"C.CABLE_STATUS", "Cable Status"}, {"C.SEGREGATION_CODE", "Segregation Code"},
        {"C.FROM_TARA_LEN", "From tara length [m]"}, {"C.TO_TARA_LEN", "To tara length [m]"},
        {"C.MAX_LEN", "Max. cable length [m]"}, {"C.ESTIMATED_LEN", "Estimated length [m]"},
        {"C.ROUTED_LEN", "Routed length [m]"},
        {"C.ROUTED_LEN + C.FROM_TARA_LEN + C.TO_TARA_LEN AS ROUTED_TARA_LEN", "Routed + Tara Length [m]"},
        {"C.PULLED_LEN", "Pulled length [m]"}, {"C.INSTALLED_LEN", "Installed length [m]"}, {"C.PHASES", "Phases"},
        {"C.POWER_FACTOR", "Power Factor"}, {"C.VOLTAGE", "Voltage [V]"}, {"C.CURRENT", "Current [A]"},
        {"C.MAX_VD", "Max. voltage drop [%]"}, {"C.SHEATH_COLOR", "Sheat Color"},
        {"C.ST_ROU_DATE", "Routed date"}, {"C.ST_ROU", "Routed by"}, {"C.ST_REL_DATE", "Released date"},
        {"C.ST_REL", "Released by"}, {"C.ST_PSS_DATE", "PSS date"}, {"C.ST_PSS", "PSS by"}, {"C.ST_TSS_DATE", "TSS date"},
        {"C.ST_TSS", "TSS by"}, {"C.ST_PULL_DATE", "Pulled date"}, {"C.ST_PULL", "Pulled by"}, {"C.ST_TF_DATE", "TF date"},
        {"C.ST_TF", "TF by"}, {"C.ST_TT_DATE", "TT date"}, {"C.ST_TT", "TT by"}, {"C.ST_INST_DATE", "Inst date"},
        {"C.ST_INST", "Inst by"}, {"C.ST_APP_DATE", "Appr date"}, {"C.ST_APP", "Appr by"}, {"C.ST_SUS_DATE", "Sus date"},
        {"C.ST_SUS", "Sus by"}, {"C.ST_SPARE_DATE", "Spare date"}, {"C.ST_SPARE", "Spare by"},
        {"C.ST_SPC_DATE", "Special date"}, {"C.ST_SPC", "Special by"}, {"C.ST_DEF_DATE", "Def date"}, {"C.ST_DEF", "Def by"},
        {"C.ST_TEST_DATE", "Tested date"}, {"C.ST_TEST", "Tested by"}, {"C.ST_PW_DATE", "Prewired date"},
        {"C.ST_PW", "Prewired by"}, {"C.CONN_REMARK", "Connection Remark"},
        {"C.CURR_CORR_FACTOR", "Current Correction Factor"}, {"C.CALC_VD_NORMAL", "Voltage Drop"},
        {"C.CALC_VD_START", "Voltage Drop Start"}, {"C.START_POWER_FACTOR", "Start Power Factor (Cos(\u03C6))"},
        {"C.START_CURRENT_FACTOR", "Start Current Factor"}, {"C.MAX_START_VD", "Max. start voltage drop [%]"},
        {"C.PROJECT_CODE", "Project Code"}, {"C.CONTRACTOR_CODE", "Contractor Code"}, {"C.SYSTEM_NO", "System No"},
        {"C.DISCIPLINE_CODE", "Discipline Code"}, {"C.INSERTED_DATE", "Inserted date"}, {"C.INSERTED_BY", "Inserted by"},
        {"C.UPDATED_DATE", "Updated date"}, {"C.UPDATED_BY", "Updated by"}};
    return columns;
}
} // namespace

// An empty aTranslate is allowed and leaves the titles in English.
QStringList TCableSearchReport::Titles(const std::function<QString(const QString &)> &aTranslate)
{
    QStringList titles;
    const std::vector<TColumn> &columns = Columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        // One title holds a Greek letter that Latin-1 lacks, so titles are read as UTF-8, while
        // the SQL halves are plain ASCII.
        const QString title = QString::fromUtf8(columns.at(i).second);
        // Only the position decides what is translated: with 77 entries, indexes 73 to 76, the
        // inserted and updated columns. An entry added at the end would push "Inserted date" out
        // of that group. Adding 4 to i, rather than taking it from the unsigned size, avoids
        // wrapping below zero on a short list.
        titles << (aTranslate && i + 4 >= columns.size() ? aTranslate(title) : title);
    }
    return titles;
}

// The caller owns the returned query. With a blank name, no segregation code and a status given,
// the text ends in "WHERE 1 = 1 AND C.CABLE_STATUS = :STATUS ORDER BY C.CABLE_NAME".
std::unique_ptr<TQvxSQLQuery> TCableSearchReport::Query(const QSqlDatabase &aCon, const TCableSearchFilter &aFilter)
{
    QStringList select;
    for (const TColumn &column : Columns())
        select << QString::fromLatin1(column.first);
    auto query = std::make_unique<TQvxSQLQuery>(aCon);
    query->setSql(QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")));
    // The pieces have no blank at the seam and count on add() to keep them apart. LEFT JOIN keeps
    // a cable that lacks a tag, node, drum or type. The condition 1 = 1 is true for every row and
    // lets each filter below start with AND, whichever of them are present.
    query->add(QStringLiteral(
        "FROM CABLE C LEFT JOIN TAG FT ON FT.TAG_SEQ_NO = C.FROM_TAG_SEQ_NO LEFT JOIN TAG TT ON TT.TAG_SEQ_NO = C.TO_TAG_SEQ_NO "
        "LEFT JOIN NODE FN ON FN.NODE_SEQ_NO = C.FROM_NODE_SEQ_NO LEFT JOIN NODE TN ON TN.NODE_SEQ_NO = C.TO_NODE_SEQ_NO "
        "LEFT JOIN DRUM D ON D.DRUM_SEQ_NO = C.DRUM_SEQ_NO LEFT JOIN CABLE_TYPE CT ON CT.CABLE_TYPE = C.CABLE_TYPE "
        "LEFT JOIN CABLE_SPEC CS ON CS.CABLE_SPEC_SEQ_NO = CT.CABLE_SPEC_SEQ_NO WHERE 1 = 1"));
    // A name of blanks only counts as no name and lists the cables of all names. The two codes
    // below are compared as given, without trimming.
    const QString name = TrimText(aFilter.Name);
    if (!name.isEmpty()) {
        // The text from LikeEscape() has to follow the LIKE directly, as the pattern is handed
        // over in escaped form.
        query->add(QStringLiteral("AND C.CABLE_NAME LIKE :NAME") + LikeEscape());
        query->setEscapedPatternParam(QStringLiteral("NAME"), CableNamePattern(name));
    }
    // Condition and parameter are added together, so no parameter is set that the statement does
    // not mention.
    if (!aFilter.SegregationCode.isEmpty()) {
        query->add(QStringLiteral("AND C.SEGREGATION_CODE = :SEG"));
        query->setStringParam(QStringLiteral("SEG"), aFilter.SegregationCode);
    }
    if (!aFilter.StatusCode.isEmpty()) {
        query->add(QStringLiteral("AND C.CABLE_STATUS = :STATUS"));
        query->setStringParam(QStringLiteral("STATUS"), aFilter.StatusCode);
    }
    query->add(QStringLiteral("ORDER BY C.CABLE_NAME"));
    return query;
}
