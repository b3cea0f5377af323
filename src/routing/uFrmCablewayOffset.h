#pragma once
// The small question by how much (X, Y, Z in metres) the following cableways of a node
// connection move when a cableway is added or deleted.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFrmCwyOffset : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmCwyOffset(QWidget *aParent = nullptr);

    void SetValues(const QString &aQuestion, const QString &aLabel, float aX, float aY, float aZ, bool aShowCancel);
    // The three amounts as typed; 0 for an axis whose text is no number.
    void Values(float &aX, float &aY, float &aZ) const;
    // Accepts only when all three are numbers; else names the axis and keeps the window open.
    void OkClick();

    QLabel *lblQuestion = nullptr;
    QLabel *lblLabel = nullptr;
    QLineEdit *edX = nullptr;
    QLineEdit *edY = nullptr;
    QLineEdit *edZ = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};

// True when closed with "Ok"; the typed amounts come back also after Cancel.
bool ShowCwyOffsetDialog(const QString &aQuestion, const QString &aLabel, float &aX, float &aY, float &aZ,
                         bool aShowCancel, QWidget *aParent = nullptr);
