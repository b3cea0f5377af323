/*
 * Shows a message with a Close button and a details text that starts hidden. The constructor
 * builds both texts and calls Fold once; afterwards ToggleDetails flips the state and calls Fold,
 * which fits the window height to what is visible.
 */
#include "MessageDetailDlg.h"

#include "GlobalUnitGui.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPlainTextEdit *ReadOnlyMemo(const QString &aText, QWidget *aParent)
{
    auto *memo = new QPlainTextEdit(aText, aParent);
    memo->setReadOnly(true);
    return memo;
}
} // namespace

QString DetailLines(const QString &aDetails)
{
    QString lines = aDetails;
    // Pairs go first: otherwise the "\r" of "a\r\nb" would become a line feed of its own and leave
    // an empty line between a and b.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

TMessageDetailDialog::TMessageDetailDialog(const QString &aCaption, const QString &aMessage, const QString &aDetails,
                                           QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(aCaption);
    MessageMemo = ReadOnlyMemo(aMessage, this);
    MessageMemo->setMaximumHeight(80);
    DetailsMemo = ReadOnlyMemo(DetailLines(aDetails), this);
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    DetailsBtn = new QPushButton(QStringLiteral("&Details >>"), this);
    CloseBtn->setDefault(true);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(DetailsBtn, &QPushButton::clicked, this, &TMessageDetailDialog::ToggleDetails);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    buttons->addWidget(DetailsBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(MessageMemo);
    layout->addLayout(buttons);
    layout->addWidget(DetailsMemo, 1);
    // Only the width counts here; Fold sets the real height.
    resize(460, 0);
    Fold();
}

void TMessageDetailDialog::ToggleDetails()
{
    fExpanded = !fExpanded;
    Fold();
}

void TMessageDetailDialog::Fold()
{
    DetailsMemo->setVisible(fExpanded);
    const int height = fExpanded ? 360 : 0;
    // A minimum height left from the unfolded state would keep the window from shrinking.
    setMinimumHeight(0);
    // Recomputes the layout now, so that the minimum size read next already reflects the details
    // being shown or hidden.
    layout()->activate();
    // Folded, max(0, minimum) gives the bare minimum; unfolded, the window gets 360 pixels or more
    // if the layout needs it.
    resize(width(), std::max(height, layout()->minimumSize().height()));
}

void ShowMessageDetailDialog(const QString &aCaption, const QString &aMessage, const QString &aDetails)
{
    TMessageDetailDialog dialog(aCaption, aMessage, aDetails, DialogOwnerWindow());
    dialog.exec();
}
