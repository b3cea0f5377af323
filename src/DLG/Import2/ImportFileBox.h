#pragma once
// The "Import" group of the small site-sheet imports: "Import file" with its name, "..." to
// choose it and "Import data" to run the import (the owner connects ImportData).
#include <QGroupBox>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TImportFileBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit TImportFileBox(QWidget *aParent);

    QLineEdit *edFileName = nullptr;
    QPushButton *btnChooseFile = nullptr;
    QPushButton *btnImport = nullptr;
    QLabel *LabelDescription = nullptr; // empty unless the owner fills it

    // The file dialog of both imports: "Choose file to import", .xlsx first.
    static QString ChooseFile(QWidget *aParent);
    // Runs aWork under the hourglass cursor, restored also when it raises.
    static void RunBusy(const std::function<void()> &aWork);
};
