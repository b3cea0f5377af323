#pragma once
// The error of an operation that was never filled in: it fails at once, so that no caller takes
// its silence for success.
#include "ObjectError.h"

class TNotImplementedError : public TObjectError
{
public:
    using TObjectError::TObjectError;
};
