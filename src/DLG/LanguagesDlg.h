#pragma once
// The language editor: the project's languages, one per row, with "Add language" and
// "Delete language". The first row, the base language, is never deleted, nor is a language
// that texts are translated into.
#include <QDialog>
#include <QStringList>

class QPushButton;
class QTableWidget;

class TLanguagesDialog : public QDialog
{
    Q_OBJECT
public:
    // aKeys, when given, holds the LANGUAGES key of each name; rows without one are found by name.
    TLanguagesDialog(const QStringList &aNames, QWidget *aParent = nullptr, const QList<int> &aKeys = {});

    void ButtonAddClick();
    // The add of ButtonAddClick with the typed name; false when it was refused.
    bool AddLanguage(const QString &aName);
    void ButtonDeleteClick();
    QStringList Names() const;

    QTableWidget *StringGridLanguages = nullptr;
    QPushButton *ButtonAdd = nullptr;
    QPushButton *ButtonDelete = nullptr;
    QPushButton *ButtonClose = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void SetRow(int aRow, const QString &aText, int aKey = -1);
    QString RowText(int aRow) const;
    int RowKey(int aRow) const;
};

void ShowLanguagesDialog(QWidget *aOwner, const QStringList &aNames, const QList<int> &aKeys = {});
