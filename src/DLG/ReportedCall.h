#pragma once
// The top of every button handler of these dialogs: no exception leaves a Qt slot; a failure
// is shown to the user and the dialog goes on.
#include "DbError.h"
#include "UserInterface.h"

#include <exception>
#include <functional>

inline void RunReported(const std::function<void()> &aWork)
{
    try {
        aWork();
    } catch (const TDbError &error) {
        ErrorDlg(error.message());
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}
