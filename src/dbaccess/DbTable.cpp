#include "DbTable.h"

QString TDbTable::ExceptionText(const std::exception &aError)
{
    if (const auto *dbError = dynamic_cast<const TDbError *>(&aError))
        return dbError->message();
    return QString::fromUtf8(aError.what());
}
