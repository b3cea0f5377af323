#pragma once
// The document data of a list report (document number, revision, project, destination folder,
// report language and, for the cable list, how the route is shown), with the file it will give.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TCableListDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TCableListDialog(QWidget *aParent = nullptr);

    // "Destination: " + folder + document number + suffix + ".pdf"; empty without either.
    void UpdateDestination();
    // The route choice: 0 "Nodes", 1 "Nodes / Segments", 2 "Node connections".
    int ShowRouteIndex() const;
    void SetShowRouteIndex(int aIndex);

    QLineEdit *EditDocumentNo = nullptr;
    QLineEdit *EditRevision = nullptr;
    QLineEdit *Edit1 = nullptr; // project no
    QLineEdit *Edit2 = nullptr; // project name
    QLineEdit *EditSaveFolder = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QComboBox *ComboBoxLanguage = nullptr;
    QGroupBox *RadioGroupShowRoute = nullptr;
    QLabel *LabelDestination = nullptr;
    QPushButton *ButtonOk = nullptr;
    QPushButton *ButtonCancel = nullptr;
    QString FFileNameExt;

    void accept() override;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void PickFolder();
    QList<QRadioButton *> FRouteButtons;
};

// Shows the dialog modally; false unless closed with Ok. On Ok the folder (with a trailing "/")
// becomes the report folder of the application state and the texts go back to the caller.
bool ShowCableListDialog(const QString &aCaption, QString &aDocumentNo, QString &aRevision, QString &aProjectNo,
                         QString &aProjectName, int &aLanguage, const QString &aFileNameExt, bool aShowRouteVisible,
                         int &aShowRoute);
