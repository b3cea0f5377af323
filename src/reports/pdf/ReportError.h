#pragma once
// A report that could not be written: the message says why, and no file was left behind.
#include <QString>

#include <stdexcept>

class TReportError : public std::runtime_error
{
public:
    explicit TReportError(const QString &aMessage) : std::runtime_error(aMessage.toStdString()), m_message(aMessage) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
