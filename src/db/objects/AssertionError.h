#pragma once
// The error of a broken expectation (a row that must exist and does not): an ordinary error the
// caller catches and shows, never a stop of the program.
#include "ObjectError.h"

class TAssertionError : public TObjectError
{
public:
    using TObjectError::TObjectError;
};
