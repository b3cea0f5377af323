#pragma once
// The error the domain objects raise for what they refuse (bad input, a missing row) and for a
// failed writer, whose text wraps the message of the failure that stopped it.
#include "DbError.h"

#include <QString>
#include <stdexcept>

class TObjectError : public std::runtime_error
{
public:
    explicit TObjectError(const QString &aMessage)
        : std::runtime_error(aMessage.toStdString())
        , m_message(aMessage)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The text of any failure: a TObjectError's or TDbError's message, else what().
QString ErrorText(const std::exception &aError);
// aHeading, CR LF, then the text of aError.
[[noreturn]] void RaiseWrapped(const QString &aHeading, const std::exception &aError);

// Runs aWork; a row that a unique index refuses raises TObjectError(aMessage) instead, the
// message the user is given for a name already taken.
template <class Work>
void RefuseDuplicate(const QString &aMessage, Work &&aWork)
{
    try {
        aWork();
    } catch (const TDbError &error) {
        if (error.kind() == TDbErrorKind::Duplicate)
            throw TObjectError(aMessage);
        throw;
    }
}
