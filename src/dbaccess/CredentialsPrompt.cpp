#include "CredentialsPrompt.h"

namespace {
std::unique_ptr<TCredentialsPrompt> &installed()
{
    static std::unique_ptr<TCredentialsPrompt> prompt;
    return prompt;
}
} // namespace

TCredentialsPrompt *CredentialsPrompt()
{
    return installed().get();
}

void SetCredentialsPrompt(std::unique_ptr<TCredentialsPrompt> aPrompt)
{
    installed() = std::move(aPrompt);
}
