#pragma once
// The names report files get. A name built from data (a cable name, a document number) never
// leads out of the folder chosen for it.
#include <QString>

// aName with "/", "\" and NUL replaced by "_" and leading dots removed: a file name, not a path.
QString SafeReportFileName(const QString &aName);

// Empty when aDocumentNo may name a report file; else the message that says why not.
QString DocumentNumberProblem(const QString &aDocumentNo);

// aFolder + aDocumentNo + aSuffix + ".pdf", the name made safe by SafeReportFileName; a ".pdf"
// typed at the end of the document number is dropped first. When that file exists, "_n" is added with the first n from 1 that is free.
// Raises TReportError for a document number DocumentNumberProblem refuses and with
// "Directory does not exist" for a missing folder.
QString ListReportFileName(const QString &aFolder, const QString &aDocumentNo, const QString &aSuffix);

// aChosen with a typed ".pdf" dropped, then + ".pdf", or + "_n.pdf" with the first free n from 1.
QString FreePdfFileName(const QString &aChosen);

// aBase + aExtension, or aBase + "_n" + aExtension with the first free n from 1.
QString NextFreeFileName(const QString &aBase, const QString &aExtension);
