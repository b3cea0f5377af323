/*
 * Fills a combo box whose items carry their bare code as data, so the chosen code is read back
 * without parsing the text.
 */
#include "BatchChoiceCombo.h"

#include <QComboBox>

void FillChoiceCombo(QComboBox *aCombo, const TBatchChoices &aChoices, bool aEmptyFirst)
{
    aCombo->clear();
    if (aEmptyFirst)
        aCombo->addItem(QString(), QString());
    for (const TBatchChoice &choice : aChoices)
        aCombo->addItem(choice.Code + QStringLiteral(" \t ") + choice.Description, choice.Code);
}

QString ChosenCode(const QComboBox *aCombo)
{
    return aCombo->currentData().toString().trimmed();
}
