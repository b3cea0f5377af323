#pragma once
// A message with a details text that the user can fold out below it.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TMessageDetailDialog : public QDialog
{
    Q_OBJECT
public:
    TMessageDetailDialog(const QString &aCaption, const QString &aMessage, const QString &aDetails,
                         QWidget *aParent = nullptr);

    // Shows or hides the details; the window ends 8 pixels below the button or the details.
    void ToggleDetails();
    bool Expanded() const { return fExpanded; }

    QPlainTextEdit *MessageMemo = nullptr;
    QPlainTextEdit *DetailsMemo = nullptr;
    QPushButton *CloseBtn = nullptr;
    QPushButton *DetailsBtn = nullptr;

private:
    void Fold();
    bool fExpanded = false;
};

// The details with every line break as one line feed, whatever the text used.
QString DetailLines(const QString &aDetails);

void ShowMessageDetailDialog(const QString &aCaption, const QString &aMessage, const QString &aDetails);
