#pragma once
// Catching the one error type of the database layer in tests.
#include "DbError.h"

#include <optional>

// The TDbError that aWork raises, or nothing when it raises none.
template <class Work>
std::optional<TDbError> CaughtDbError(Work &&aWork)
{
    try {
        aWork();
    } catch (const TDbError &error) {
        return error;
    }
    return std::nullopt;
}
