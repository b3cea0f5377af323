#pragma once
// Round trips through independent readers and writers (Debian's python3-openpyxl, xlrd, xlwt and
// hand-made packages as other generators write them): what we write, they read; what they write,
// we read; and what cannot survive is refused with a message, leaving the user's file as it was.
#include <QObject>
#include <QTemporaryDir>

class TestRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void textsReadByThem_data();
    void textsReadByThem();
    void unholdableCharacterRefused_data();
    void unholdableCharacterRefused();
    void changedCopyCheckedBeforeReplacing();
    void sheetNamesReadByThem_data();
    void sheetNamesReadByThem();
    void nothingLostSilently_data();
    void nothingLostSilently();
    void hiddenSheetStaysHidden_data();
    void hiddenSheetStaysHidden();
    void delimitedBothWays_data();
    void delimitedBothWays();
    void strictWorkbook();
    void rowsStreamedInOrder_data();
    void rowsStreamedInOrder();
    void zipBombRefused();
    void sheetBeyondItsLimitsRefused_data();
    void sheetBeyondItsLimitsRefused();
    void numbersReadByThem_data();
    void numbersReadByThem();
    void theirsReadByUs_data();
    void theirsReadByUs();

private:
    QString path(const QString &aName) const { return mDir.filePath(aName); }
    // Writes aGrid through the writer aTarget names; answers the first cell of grid row 1.
    QString writeGrid(const QString &aTarget, const QString &aFile, const QList<QStringList> &aGrid);
    QTemporaryDir mDir;
};
