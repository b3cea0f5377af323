#pragma once
// Asks the person at the screen for the login a project link lacks (a server login with an
// empty user name or password). The GUI installs a dialog-backed prompt; without one nothing
// is asked and the connection is tried with what the link holds.
#include <QString>

#include <memory>

class TCredentialsPrompt
{
public:
    virtual ~TCredentialsPrompt() = default;
    // Fills in what is missing; false when the person cancelled.
    virtual bool askCredentials(const QString &aLinkName, const QString &aServer, QString &aUserName,
                                QString &aPassword) = 0;
};

// The installed prompt, or nullptr.
TCredentialsPrompt *CredentialsPrompt();
// Takes ownership; nullptr removes it.
void SetCredentialsPrompt(std::unique_ptr<TCredentialsPrompt> aPrompt);
