#include "BiffRecords.h"

namespace BiffRecords {
QString errorText(int aCode)
{
    switch (aCode) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERROR!");
    }
}

int errorCode(const QString &aText)
{
    for (int code : {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A}) {
        if (errorText(code) == aText)
            return code;
    }
    return 0x0F;
}

QString takeError(GError *&aError)
{
    const QString text = aError ? QString::fromUtf8(aError->message) : QStringLiteral("unknown error");
    if (aError)
        g_error_free(aError);
    aError = nullptr;
    return text;
}
} // namespace BiffRecords
