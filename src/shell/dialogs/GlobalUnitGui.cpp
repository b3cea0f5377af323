#include "GlobalUnitGui.h"

#include "StringUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>

namespace {
QPointer<QWidget> &ownerWindow()
{
    static QPointer<QWidget> owner;
    return owner;
}

QString captionOf(QMessageBox::Icon aDlgType)
{
    switch (aDlgType) {
    case QMessageBox::Information:
        return QStringLiteral("Information");
    case QMessageBox::Warning:
        return QStringLiteral("Warning");
    case QMessageBox::Critical:
        return QStringLiteral("Error");
    case QMessageBox::Question:
        return QStringLiteral("Confirm");
    default:
        return QApplication::applicationDisplayName();
    }
}

void setReadOnlyBase(QWidget *aEdit, bool aReadOnly)
{
    QPalette palette = aEdit->palette();
    palette.setColor(QPalette::Base, ReadOnlyColor(aReadOnly));
    aEdit->setPalette(palette);
}
} // namespace

void SetDialogOwnerWindow(QWidget *aOwner)
{
    ownerWindow() = aOwner;
}

QWidget *DialogOwnerWindow()
{
    return ownerWindow() ? ownerWindow().data() : QApplication::activeWindow();
}

namespace {
std::function<QString(const QString &)> &dialogTranslator()
{
    static std::function<QString(const QString &)> translator;
    return translator;
}
} // namespace

void SetDialogTextTranslator(std::function<QString(const QString &)> aTranslator)
{
    dialogTranslator() = std::move(aTranslator);
}

QString DialogText(const QString &aText)
{
    return dialogTranslator() ? dialogTranslator()(aText) : aText;
}

QMessageBox::StandardButton MessageDlgCentered(const QString &aMsg, QMessageBox::Icon aDlgType,
                                               QMessageBox::StandardButtons aButtons)
{
    QMessageBox box(aDlgType, captionOf(aDlgType), aMsg, aButtons, DialogOwnerWindow());
    box.setWindowModality(Qt::ApplicationModal);
    return QMessageBox::StandardButton(box.exec());
}

void SelectComboItemByText(QComboBox *aBox, const QString &aText)
{
    for (int i = 0; i < aBox->count(); ++i) {
        if (TextBeforeTab(aBox->itemText(i)) == aText) {
            aBox->setCurrentIndex(i);
            return;
        }
    }
    aBox->setCurrentIndex(-1);
}

void SelectComboItemByObject(QComboBox *aBox, const QVariant &aObject)
{
    for (int i = 0; i < aBox->count(); ++i) {
        if (aBox->itemData(i) == aObject) {
            aBox->setCurrentIndex(i);
            return;
        }
    }
    aBox->setCurrentIndex(-1);
}

void SelectComboItem(QComboBox *aBox, const QString &aText)
{
    if (aBox->count() > 0)
        aBox->setCurrentIndex(0);
    const int found = aBox->findText(aText, Qt::MatchFixedString);
    if (found >= 0)
        aBox->setCurrentIndex(found);
}

void FillComboFromList(const QStringList *aList, QComboBox *aBox, const QString &aText)
{
    if (!aBox)
        return;
    aBox->clear();
    if (!aList)
        return;
    aBox->addItems(*aList);
    SelectComboItem(aBox, aText);
}

QString GetComboTextBeforeTab(const QComboBox *aBox)
{
    return TextBeforeTab(TrimText(aBox->currentText()));
}

int FindComboItem(const QComboBox *aBox, const QString &aText)
{
    for (int i = 0; i < aBox->count(); ++i) {
        if (TextBeforeTab(aBox->itemText(i)) == aText)
            return i;
    }
    return 0;
}

QColor ReadOnlyColor(bool aReadOnly)
{
    return QApplication::palette().color(aReadOnly ? QPalette::Button : QPalette::Base);
}

void SetEditReadOnly(QLineEdit *aEdit, bool aReadOnly)
{
    aEdit->setReadOnly(aReadOnly);
    setReadOnlyBase(aEdit, aReadOnly);
}

void SetEditReadOnly(QPlainTextEdit *aEdit, bool aReadOnly)
{
    aEdit->setReadOnly(aReadOnly);
    setReadOnlyBase(aEdit, aReadOnly);
}

int ScaleByDPI(int aValue)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return ScaleByDPI(aValue, screen ? qRound(screen->logicalDotsPerInchX()) : 96);
}

int ScaleByDPI(int aValue, int aPixelsPerInch)
{
    return aValue * aPixelsPerInch / 96;
}

QColor ColorFromStored(quint32 aStored)
{
    return QColor(int(aStored & 0xFF), int((aStored >> 8) & 0xFF), int((aStored >> 16) & 0xFF));
}

quint32 StoredFromColor(const QColor &aColor)
{
    return quint32(aColor.red()) | (quint32(aColor.green()) << 8) | (quint32(aColor.blue()) << 16);
}
