#pragma once
// The widget routines shared by the dialogs: message dialogs centred over the owner window,
// drop-down list selection, read-only edit boxes, scaling by screen resolution and the
// conversion of stored "$BBGGRR" colour values at the QColor edge.
#include <QColor>
#include <QMessageBox>
#include <QStringList>
#include <QVariant>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The window message dialogs are centred over (the main window); the active window when unset.
void SetDialogOwnerWindow(QWidget *aOwner);
QWidget *DialogOwnerWindow();

// The translation of the shared dialogs' own texts (button captions): unchanged until the main
// window installs the project's translation.
void SetDialogTextTranslator(std::function<QString(const QString &)> aTranslator);
QString DialogText(const QString &aText);

// Shows aMsg modally with the icon and buttons given and returns the button pressed.
QMessageBox::StandardButton MessageDlgCentered(const QString &aMsg, QMessageBox::Icon aDlgType,
                                               QMessageBox::StandardButtons aButtons);

// Selects the first entry whose code (text before the first TAB, trimmed) equals aText; -1 when none.
void SelectComboItemByText(QComboBox *aBox, const QString &aText);
// Selects the first entry whose attached data is aObject; -1 when none.
void SelectComboItemByObject(QComboBox *aBox, const QVariant &aObject);
// Selects the first entry, then the entry equal to aText (any letter case) when there is one.
void SelectComboItem(QComboBox *aBox, const QString &aText);
// Empties the box, adds the lines of aList (when given) and selects as SelectComboItem.
void FillComboFromList(const QStringList *aList, QComboBox *aBox, const QString &aText);
// The box's text, trimmed, cut before its first TAB, trimmed again.
QString GetComboTextBeforeTab(const QComboBox *aBox);
// The index of the first entry whose code equals aText exactly; 0 when none does.
int FindComboItem(const QComboBox *aBox, const QString &aText);

// The button-face colour for read-only boxes, the window (base) colour otherwise.
QColor ReadOnlyColor(bool aReadOnly);
void SetEditReadOnly(QLineEdit *aEdit, bool aReadOnly);
void SetEditReadOnly(QPlainTextEdit *aEdit, bool aReadOnly);

// aValue x the screen's pixels per inch / 96, the fraction cut off.
int ScaleByDPI(int aValue);
int ScaleByDPI(int aValue, int aPixelsPerInch);

// Stored colour values keep the Windows "$00BBGGRR" byte order; convert only here.
QColor ColorFromStored(quint32 aStored);
quint32 StoredFromColor(const QColor &aColor);
