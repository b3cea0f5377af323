#pragma once
// The About box: a picture, up to four label/value pairs and an OK button.
#include <QDialog>
#include <QList>
#include <QPair>

using TAboutPairs = QList<QPair<QString, QString>>;

class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    // Pairs with an empty label are left out; at most four are shown.
    TAboutBox(QWidget *aParent, const QString &aCaption, const QString &aBitmapFile,
              const TAboutPairs &aPairs, const QString &aOkCaption);
};

// Creates the box, shows it modally and frees it.
void ShowAboutBox(QWidget *aParent, const QString &aCaption, const QString &aBitmapFile,
                  const TAboutPairs &aPairs, const QString &aOkCaption);
