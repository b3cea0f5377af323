#pragma once
// The button row and tool buttons the item and code-table dialogs build alike.
#include <QString>

#include <functional>

class QAction;
class QDialog;
class QDialogButtonBox;
class QPushButton;
class QToolBar;

// aOkText (translated; "Ok" unless given) and "Cancel" in one row: OK is the default button and
// runs aOnOk, Cancel rejects the dialog.
QDialogButtonBox *OkCancelButtons(QDialog *aDialog, QPushButton *&aOk, QPushButton *&aCancel,
                                  std::function<void()> aOnOk, const QString &aOkText = QStringLiteral("Ok"));

// A tool button with translated text and hint that runs aOnClick.
QAction *AddToolAction(QToolBar *aToolBar, const char *aText, const char *aHint, std::function<void()> aOnClick);
