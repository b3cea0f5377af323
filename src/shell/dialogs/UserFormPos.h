#pragma once
// The store of dialog sizes: a private-profile file (the user form file, "CodeTable_FormsPos.txt"
// in the per-user folder) with one section per form name and the keys "szTop", "szLeft",
// "szWidth" and "szHeight". File errors are swallowed: a size that cannot be kept is no failure.
#include <QString>

class QWidget;

// The section of a form: its object name, else its class name.
QString UserFormName(const QWidget *aForm);

bool UserFormPosExists(const QString &aUserFormFile, const QString &aFormName);
void SaveUserFormPos(const QString &aUserFormFile, const QWidget *aForm);
// Restores width and height (not the position) of a resizable form that has an entry.
void LoadUserFormSize(const QString &aUserFormFile, QWidget *aForm);
