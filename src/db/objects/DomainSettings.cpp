#include "DomainSettings.h"

TDomainSettings &DomainSettings()
{
    static TDomainSettings settings;
    return settings;
}
