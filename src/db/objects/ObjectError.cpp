#include "ObjectError.h"

#include "DbError.h"

QString ErrorText(const std::exception &aError)
{
    if (const auto *objectError = dynamic_cast<const TObjectError *>(&aError))
        return objectError->message();
    if (const auto *dbError = dynamic_cast<const TDbError *>(&aError))
        return dbError->message();
    return QString::fromUtf8(aError.what());
}

void RaiseWrapped(const QString &aHeading, const std::exception &aError)
{
    throw TObjectError(aHeading + QStringLiteral("\r\n") + ErrorText(aError));
}
