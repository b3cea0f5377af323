#pragma once
// The top of every handler of the routing windows: no exception leaves a Qt slot; the failure
// is shown and the window stays usable.
#include "ObjectError.h"
#include "UserInterface.h"

#include <exception>

template <class Work>
void RunGuarded(Work &&aWork)
{
    try {
        aWork();
    } catch (const std::exception &error) {
        ErrorDlg(ErrorText(error));
    }
}
