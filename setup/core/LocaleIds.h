#pragma once
// Windows locale identifiers, as install descriptions key their [Language] lines by them.

#include <QLocale>
#include <QString>

// The identifier of a locale; 1033 for one the table does not hold.
int LocaleIdOf(const QLocale& locale);
// The user's locale identifier: that of the default locale (the system's unless a test sets one).
int UserLCID();
// The built-in language code that belongs to an identifier ("DK" for 1030), empty when none.
QString LangCodeOfLocaleId(int lcid);
// The language of a locale id in its own words ("Deutsch" for 1031); empty for an unknown id.
QString NativeLanguageName(int lcid);
