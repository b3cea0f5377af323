#pragma once
// Opening documents and starting other programs. Documents open through the desktop's file
// associations as file URLs; programs start as a program and an argument list, never
// through a shell or a command string, so no text of a document name can become a command.
#include <QString>
#include <QStringList>

#include <functional>

// Opens aDocument (a file, a folder or an http, https or mailto address), or, when aProgram is
// not empty, starts aProgram with aDocument as its one argument. Programs (executable ELF files
// and scripts) and desktop entries are not opened as documents, nor is a file whose type no
// program is set to open. Returns the message to show the user in plain words ("No program is
// set to open .xlsx files"), empty when the document was handed on.
[[nodiscard]] QString ShellOpen(const QString &aProgram, const QString &aDocument);

// False only when the desktop can tell that no program is set to open aLocalFile's type (the
// desktop launcher itself answers success even then).
bool HasAssociatedProgram(const QString &aLocalFile);
// Puts aLookup in the place of the desktop's association query (tests); empty: the desktop's.
void SetAssociationLookup(std::function<bool(const QString &aLocalFile)> aLookup);
// Whether opening aPath would run code: an executable ELF file or script, or a desktop entry.
// The executable bit alone does not decide (shares mounted from Windows mark every file so).
bool IsProgramFile(const QString &aPath);

// Starts aProgram (a path, or a name found on PATH) with aArguments, in the current folder
// and environment, and returns at once: true when the program was started.
bool StartProgram(const QString &aProgram, const QStringList &aArguments = {});
