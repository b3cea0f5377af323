#pragma once
// The 52 numbered captions of the printed reports: their built-in English texts and the key
// names the translation editor shows beside them. Label identifier = position + 1.
#include <QStringList>

const QStringList &AllReportTexts();
const QStringList &AllReportTextNames();
