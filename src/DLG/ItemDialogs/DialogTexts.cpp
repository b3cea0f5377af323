#include "DialogTexts.h"

#include "TextUnit.h"

QString TooLongMessage(const QString &aLabel, const QString &aText, int aLimit)
{
    if (aText.size() <= aLimit)
        return {};
    return QStringLiteral("%1: %2 (%3)").arg(aLabel, TranslateText(QStringLiteral("the text is too long")),
                                             TranslateText(QStringLiteral("at most %1 characters")).arg(aLimit));
}
