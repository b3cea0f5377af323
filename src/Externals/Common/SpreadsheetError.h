#pragma once
// One error type for every workbook and delimited-text failure, with a message meant for the user.
#include <QString>
#include <stdexcept>

class TSpreadsheetError : public std::runtime_error
{
public:
    explicit TSpreadsheetError(const QString &aMessage)
        : std::runtime_error(aMessage.toStdString()), mMessage(aMessage)
    {
    }
    const QString &message() const { return mMessage; }

private:
    QString mMessage;
};
