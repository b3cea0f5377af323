#pragma once
// The choice lists of the change dialogs: "code \t description" items carrying their code.
#include "CableBatchLists.h"

class QComboBox;

// Fills aCombo with aChoices, after an empty item when aEmptyFirst.
void FillChoiceCombo(QComboBox *aCombo, const TBatchChoices &aChoices, bool aEmptyFirst);
// The code of the chosen item; empty for none.
QString ChosenCode(const QComboBox *aCombo);
