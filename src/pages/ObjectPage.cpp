#include "ObjectPage.h"

TObjectPage::TObjectPage(QWidget *aParent)
    : QWidget(aParent)
{
}

void TObjectPage::Init()
{
    if (FormInitialized)
        return;
    FormInitialized = true;
}

void TObjectPage::SetEditMode(bool aValue)
{
    FEditMode = aValue;
}

void TObjectPage::ReportMode(bool aShowing, bool aEdit)
{
    if (SetModeProc)
        SetModeProc(aShowing, aEdit);
}
