#pragma once
// Edit boxes of the logon and user dialogs turn what is typed into upper case, keeping the cursor.
class QLineEdit;

void SetUpperCaseInput(QLineEdit *aEdit);
