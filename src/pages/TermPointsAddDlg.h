#pragma once
// Adds terminal points to one row: a count of points from a given number, or after the row's
// highest number. A refused value (no number, below 1, a point that exists) keeps the dialog
// open with its message; nothing is created then.
#include <QDialog>

class QLineEdit;
class QRadioButton;
class TDbObj;

class TTermPointsAddDialog : public QDialog
{
    Q_OBJECT
public:
    TTermPointsAddDialog(TDbObj &aDb, int aTermRowSeqNo, QWidget *aParent = nullptr);

    // Writes the points and closes, or shows why not and stays open.
    void OkClick();

    QRadioButton *rbFromPoint = nullptr;
    QRadioButton *rbAddAtEnd = nullptr;
    QLineEdit *edFromPointNo = nullptr;
    QLineEdit *edFromCount = nullptr;
    QLineEdit *edEndCount = nullptr;

private:
    void EnableFields();

    TDbObj &FDb;
    int FTermRowSeqNo = 0;
};

// True when points were created; an error and false when the row does not exist.
bool ShowTermPointsAddDialog(int aTermRowSeqNo, QWidget *aParent = nullptr);
