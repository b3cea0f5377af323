#include "NumberFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace {
const QDate kEpoch1900(1899, 12, 30); // serial 0 for serials from 61 on
const QDate kEpoch1904(1904, 1, 1);
constexpr double kSecondsPerDay = 86400.0;

QString firstSection(const QString &aCode)
{
    bool inQuote = false;
    for (int i = 0; i < aCode.size(); ++i) {
        const QChar c = aCode.at(i);
        if (c == u'"')
            inQuote = !inQuote;
        else if (c == u'\\')
            ++i;
        else if (c == u';' && !inQuote)
            return aCode.left(i);
    }
    return aCode;
}

// Date/time tokens of a format code; literals keep their text.
struct TToken
{
    enum Kind { Literal, Year, Month, Day, Hour, Minute, Second, AmPm, ElapsedHour, ElapsedMinute, ElapsedSecond } kind;
    int width;
    QString text;
};

QList<TToken> tokenize(const QString &aCode)
{
    QList<TToken> tokens;
    const QString code = firstSection(aCode);
    for (int i = 0; i < code.size();) {
        const QChar c = code.at(i);
        const QChar lower = c.toLower();
        if (c == u'"') {
            const int end = code.indexOf(u'"', i + 1);
            const int stop = end < 0 ? int(code.size()) : end;
            tokens.append({TToken::Literal, 0, code.mid(i + 1, stop - i - 1)});
            i = stop + 1;
        } else if (c == u'\\' && i + 1 < code.size()) {
            tokens.append({TToken::Literal, 0, code.mid(i + 1, 1)});
            i += 2;
        } else if (c == u'[') {
            const int end = code.indexOf(u']', i);
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            // [h], [mm], [ss]: elapsed time; anything else in brackets (colours, locales) shows nothing
            if (!inside.isEmpty() && inside.count(inside.at(0)) == inside.size() && QStringLiteral("hms").contains(inside.at(0)))
                tokens.append({inside.at(0) == u'h' ? TToken::ElapsedHour : inside.at(0) == u'm' ? TToken::ElapsedMinute : TToken::ElapsedSecond,
                               int(inside.size()), {}});
            i = end < 0 ? int(code.size()) : end + 1;
        } else if (code.mid(i, 5).compare(u"AM/PM", Qt::CaseInsensitive) == 0) {
            tokens.append({TToken::AmPm, 5, {}});
            i += 5;
        } else if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's') {
            int run = 1;
            while (i + run < code.size() && code.at(i + run).toLower() == lower)
                ++run;
            TToken::Kind kind = lower == u'y' ? TToken::Year
                              : lower == u'm' ? TToken::Month
                              : lower == u'd' ? TToken::Day
                              : lower == u'h' ? TToken::Hour
                                              : TToken::Second;
            tokens.append({kind, run, {}});
            i += run;
        } else if (c == u'_' || c == u'*') {
            i += 2;
        } else {
            tokens.append({TToken::Literal, 0, QString(c)});
            ++i;
        }
    }
    // "m" right after an hour or right before a second means minutes.
    for (int i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != TToken::Month)
            continue;
        int before = i - 1;
        while (before >= 0 && tokens[before].kind == TToken::Literal)
            --before;
        int after = i + 1;
        while (after < tokens.size() && tokens[after].kind == TToken::Literal)
            ++after;
        if ((before >= 0 && (tokens[before].kind == TToken::Hour || tokens[before].kind == TToken::ElapsedHour))
            || (after < tokens.size() && (tokens[after].kind == TToken::Second || tokens[after].kind == TToken::ElapsedSecond)))
            tokens[i].kind = TToken::Minute;
    }
    return tokens;
}

QString displayDate(double aValue, const QString &aCode, bool aDate1904)
{
    const QDateTime when = TNumberFormat::FromSerial(aValue, aDate1904);
    if (!when.isValid())
        return TNumberFormat::FloatText(aValue);
    const QList<TToken> tokens = tokenize(aCode);
    bool twelveHour = false;
    for (const TToken &token : tokens)
        twelveHour = twelveHour || token.kind == TToken::AmPm;
    const QLocale english(QLocale::English);
    QString out;
    const QDate d = when.date();
    const QTime t = when.time();
    auto padded = [](qint64 aValue, int aWidth) { return QString::number(aValue).rightJustified(aWidth, u'0'); };
    const qint64 elapsedSeconds = std::llround(aValue * kSecondsPerDay);
    for (const TToken &token : tokens) {
        switch (token.kind) {
        case TToken::Literal: out += token.text; break;
        case TToken::Year: out += token.width <= 2 ? padded(d.year() % 100, 2) : padded(d.year(), 4); break;
        case TToken::Month:
            out += token.width >= 4 ? english.monthName(d.month())
                 : token.width == 3 ? english.monthName(d.month(), QLocale::ShortFormat)
                                    : padded(d.month(), token.width);
            break;
        case TToken::Day:
            out += token.width >= 4 ? english.dayName(d.dayOfWeek())
                 : token.width == 3 ? english.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                                    : padded(d.day(), token.width);
            break;
        case TToken::Hour: {
            int hour = t.hour();
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += padded(hour, std::min(token.width, 2));
            break;
        }
        case TToken::Minute: out += padded(t.minute(), std::min(token.width, 2)); break;
        case TToken::Second: out += padded(t.second(), std::min(token.width, 2)); break;
        case TToken::AmPm: out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        case TToken::ElapsedHour: out += padded(elapsedSeconds / 3600, token.width); break;
        case TToken::ElapsedMinute: out += padded(elapsedSeconds / 60, token.width); break;
        case TToken::ElapsedSecond: out += padded(elapsedSeconds, token.width); break;
        }
    }
    return out;
}

QLocale plainLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
} // namespace

double TNumberFormat::ToSerial(const QDate &aValue, bool aDate1904)
{
    if (aDate1904)
        return double(kEpoch1904.daysTo(aValue));
    const qint64 days = kEpoch1900.daysTo(aValue);
    return double(days < 61 ? days - 1 : days); // before 1 March 1900 the fictitious 29 Feb is absent
}

double TNumberFormat::ToSerial(const QDateTime &aValue, bool aDate1904)
{
    const double day = ToSerial(aValue.date(), aDate1904);
    return day + aValue.time().msecsSinceStartOfDay() / 1000.0 / kSecondsPerDay;
}

QDateTime TNumberFormat::FromSerial(double aSerial, bool aDate1904)
{
    if (!std::isfinite(aSerial) || aSerial < 0 || aSerial > 2958466.0)
        return {};
    const double whole = std::floor(aSerial);
    qint64 msecs = qint64(std::llround((aSerial - whole) * kSecondsPerDay * 1000.0));
    qint64 days = qint64(whole);
    if (msecs >= qint64(kSecondsPerDay) * 1000) {
        msecs = 0;
        ++days;
    }
    QDate date;
    if (aDate1904)
        date = kEpoch1904.addDays(days);
    else if (days < 61)
        date = kEpoch1900.addDays(days == 60 ? days : days + 1); // 60 is the fictitious 29 Feb 1900
    else
        date = kEpoch1900.addDays(days);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

bool TNumberFormat::IsDateFormat(const QString &aCode)
{
    for (const TToken &token : tokenize(aCode)) {
        if (token.kind != TToken::Literal)
            return true;
    }
    return false;
}

QString TNumberFormat::BuiltInCode(int aId)
{
    switch (aId) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 14: return QStringLiteral("dd-mm-yyyy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("dd-mm-yyyy hh:mm");
    case 37: return QStringLiteral("#,##0 ;(#,##0)");
    case 38: return QStringLiteral("#,##0 ;[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00;(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00;[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mmss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    default: return {};
    }
}

QString TNumberFormat::ShownCode(int aId, const QString &aStoredCode)
{
    if (aId == 14 || aId == 22 || aStoredCode.isEmpty())
        return BuiltInCode(aId);
    return aStoredCode;
}

QString TNumberFormat::Display(double aValue, const QString &aCode, bool aDate1904)
{
    const QString code = firstSection(aCode);
    if (code.isEmpty() || code.compare(u"General", Qt::CaseInsensitive) == 0 || code == u"@")
        return FloatText(aValue);
    if (IsDateFormat(code))
        return displayDate(aValue, code, aDate1904);
    if (code.contains(u'E', Qt::CaseInsensitive))
        return FloatText(aValue);
    const int point = int(code.indexOf(u'.'));
    int decimals = 0;
    if (point >= 0) {
        for (int i = point + 1; i < code.size() && (code.at(i) == u'0' || code.at(i) == u'#'); ++i)
            ++decimals;
    }
    const bool percent = code.contains(u'%');
    const bool grouped = code.left(point < 0 ? code.size() : point).contains(u',');
    QLocale locale;
    if (!grouped)
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(percent ? aValue * 100.0 : aValue, 'f', decimals);
    return percent ? text + u'%' : text;
}

QString TNumberFormat::FloatText(double aValue)
{
    return FloatTextIn(aValue, plainLocale());
}

QString TNumberFormat::PlainFloatText(double aValue)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    return FloatTextIn(aValue, c);
}

QString TNumberFormat::FloatTextIn(double aValue, const QLocale &aLocale)
{
    if (aValue == std::floor(aValue) && std::fabs(aValue) < 1e15)
        return aLocale.toString(qint64(aValue));
    if (aValue == std::floor(aValue) && std::fabs(aValue) < 1e21) {
        // 15 significant digits, as a sheet shows them, and zeros up to the decimal point
        const QString scientific = QString::number(std::fabs(aValue), 'e', 14); // d.dddddddddddddde+XX
        const int exponent = scientific.mid(scientific.indexOf(u'e') + 1).toInt();
        const QString digits = scientific.left(1) + scientific.mid(2, 14);
        const QString whole = digits + QString(exponent - 14, u'0');
        return aValue < 0 ? aLocale.negativeSign() + whole : whole;
    }
    return aLocale.toString(aValue, 'g', 15);
}

double TNumberFormat::TextWidth(const QString &aText)
{
    double width = 0;
    double lineWidth = 0;
    for (const QChar c : aText) {
        if (c == u'\n') {
            width = std::max(width, lineWidth);
            lineWidth = 0;
            continue;
        }
        const ushort u = c.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF)
                       || (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF)
                       || (u >= 0xFF00 && u <= 0xFF60);
        lineWidth += wide ? 2.0 : 1.0;
    }
    return std::max(width, lineWidth);
}
