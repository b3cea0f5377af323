#include "ReportLabelTexts.h"

namespace {
struct TLabel {
    const char *name;
    const char *text;
};

// Label identifier = position + 1.
constexpr TLabel kLabels[] = {
    {"REPORT PROJECT NO", "Project no"},
    {"REPORT CABLE LIST", "Cable list"},
    {"REPORT REVISION", "Revision"},
    {"REPORT PROJECT NAME", "Project name"},
    {"REPORT ROUTING INFORMATION", "Routing information"},
    {"REPORT INIT", "Init."},
    {"REPORT SYSTEM", "System"},
    {"REPORT TITLE", "Title"},
    {"REPORT DOCUMENT", "Document"},
    {"REPORT PAGE", "Page"},
    {"REPORT ROUTE CONTINUED", "Route continued"},
    {"REPORT CABLE NAME", "Cable name"},
    {"REPORT ROUTED", "Routed"},
    {"REPORT CABLE TYPE", "Cable type"},
    {"REPORT FROM", "From"},
    {"REPORT TARA LENGTH IN FROM END", "Tara length in \"from\" end"},
    {"REPORT TARA LENGH IN TO END", "Tara length in \"to\" end"},
    {"REPORT REMARK", "Remark"},
    {"REPORT TO", "To"},
    {"REPORT ROUTED TARA", "Routed + Tara"},
    {"REPORT ROUTE", "Route"},
    {"REPORT TABLE OF CONTENTS", "Table of contents"},
    {"REPORT DOC NO", "DOC.NO."},
    {"REPORT CABLE TRAY LADDER INSTALLATION", "Cable Tray / Ladder Installation"},
    {"REPORT LOCATION", "Location"},
    {"REPORT SEGMENT LIST", "Segment list"},
    {"REPORT SEGMENT QUANTITIES AND FILL AREA", "Segment Quantities & Fill Area"},
    {"REPORT SEGMENT SPECIFICATION", "Segment Specification"},
    {"REPORT SEGMENT SPEC", "Segment spec."},
    {"REPORT SEGREGATION LEVEL SPECIFICATION", "Segregation Level Specification"},
    {"REPORT SEGREGATION DESCRIPTION ", "Segregation description"},
    {"REPORT SEGREGATION LEVEL", "Segregation level"},
    {"REPORT CHAPTER", "Chapter"},
    {"REPORT SEGMENT NAME", "Segment name"},
    {"REPORT DESCRIPTION", "Description"},
    {"REPORT LENGTH M", "Length [m]"},
    {"REPORT ANGLE FROM", "Angle from"},
    {"REPORT XY PLANE", "XY-plane"},
    {"REPORT WEIGHT INCL", "Weight incl."},
    {"REPORT CABLES KG M", "Cables [kg/m]"},
    {"REPORT FILL AREA", "Fill Area %"},
    {"REPORT NO OF CABLES", "No. of Cables"},
    {"REPORT FROM NODE", "From node"},
    {"REPORT TO NODE", "To node"},
    {"REPORT DATE", "Date"},
    {"REPORT NODE CONNECTION", "Node connection"},
    {"REPORT CABLEWAY TYPE", "Cableway type"},
    {"REPORT CABLEWAY", "Cableway"},
    {"REPORT DIRECTION", "Direction"},
    {"REPORT FILL", "Fill"},
    {"CABLEWAY LIST", "Cableway list"},
    {"CABLE_DRUM", "Cable drum"},
};

QStringList column(const char *TLabel::*aField)
{
    QStringList list;
    for (const TLabel &label : kLabels)
        list << QString::fromUtf8(label.*aField);
    return list;
}
} // namespace

const QStringList &AllReportTexts()
{
    static const QStringList texts = column(&TLabel::text);
    return texts;
}

const QStringList &AllReportTextNames()
{
    static const QStringList names = column(&TLabel::name);
    return names;
}
