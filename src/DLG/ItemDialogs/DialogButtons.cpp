/*
 * Creates translated buttons and actions and wires them to callbacks given by the caller, with Qt
 * parents owning the widgets.
 */
#include "DialogButtons.h"

#include "TextUnit.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QToolBar>

QDialogButtonBox *OkCancelButtons(QDialog *aDialog, QPushButton *&aOk, QPushButton *&aCancel,
                                  std::function<void()> aOnOk, const QString &aOkText)
{
    auto *buttons = new QDialogButtonBox(aDialog);
    aOk = buttons->addButton(TranslateText(aOkText), QDialogButtonBox::AcceptRole);
    aCancel = buttons->addButton(TranslateText(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    aOk->setDefault(true);
    // Only aOnOk runs here; nothing accepts the dialog, so the callback must close it itself. This
    // lets it keep the dialog open when input is refused.
    QObject::connect(aOk, &QPushButton::clicked, aDialog, std::move(aOnOk));
    QObject::connect(aCancel, &QPushButton::clicked, aDialog, &QDialog::reject);
    return buttons;
}

QAction *AddToolAction(QToolBar *aToolBar, const char *aText, const char *aHint, std::function<void()> aOnClick)
{
    QAction *action = aToolBar->addAction(TranslateText(QLatin1String(aText)));
    action->setToolTip(TranslateText(QLatin1String(aHint)));
    // With the toolbar as context, the connection ends when the toolbar is destroyed.
    QObject::connect(action, &QAction::triggered, aToolBar, std::move(aOnClick));
    return action;
}
