#pragma once
// Codes paired with their descriptions (entries at equal indexes belong together), such as the
// 21 cable status codes with their texts.
#include <QStringList>

class TCodeTableList
{
public:
    QStringList CodeList;
    QStringList DescList;

    // The items of a code combo box in list order: the code alone or, with aAddDesc,
    // "code \t description" (code, blank, TAB, blank, description). The GUI fills the box.
    QStringList ComboItems(bool aAddDesc) const;
};
