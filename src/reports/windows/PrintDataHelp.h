#pragma once
// The list PDFs the user asks for: the document data are asked in the cable list dialog, the
// file is named in the chosen folder, and the report is drawn in the chosen language.
#include <QList>

// The cable list of the chosen cables. True when the list is empty or the file was written;
// false on Cancel or when the folder is missing (with "Directory does not exist"). A report
// that cannot be written raises, and no file is left then.
bool CableReportPdf(const QList<int> &aCables);
// The cableway list of the chosen segments, with the same results. The location shown is the
// one all segments start in; the project the only one of the project table.
bool SegmentReportPdf(const QList<int> &aSegments);
