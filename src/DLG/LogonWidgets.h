#pragma once
// Small pieces the logon and user dialogs share: edit boxes that turn what is typed into upper
// case, and the group-over-buttons layout with OK and Cancel.
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

void SetUpperCaseInput(QLineEdit *aEdit);
// Lays aGroup over a row with aOk and aCancel; aCancel rejects the dialog.
void LayOutWithOkCancel(QDialog *aDialog, QWidget *aGroup, QPushButton *aOk, QPushButton *aCancel);
