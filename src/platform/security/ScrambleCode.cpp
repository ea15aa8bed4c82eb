#include "platform/security/ScrambleCode.h"

namespace security {

namespace {

// Windows-1252 characters 0x80 to 0x9F (0 where the code page has none).
constexpr char16_t kHighCodes[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

int ansiCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHighCodes[i] == u)
            return 0x80 + i;
    return '?';
}

QChar ansiChar(int code)
{
    if (code >= 0x80 && code <= 0x9F && kHighCodes[code - 0x80])
        return QChar(kHighCodes[code - 0x80]);
    return QChar(char16_t(code));
}

// The key's characters in turn: 1, 2, ..., length, then 1 again.
int nextKeyPosition(int k, int keyLength)
{
    return k < keyLength ? k + 1 : 1;
}

QString hexField(int v)
{
    return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char(' '));
}

} // namespace

QString defaultScrambleKey()
{
    return QStringLiteral("PLOVERKESTREL");
}

QByteArray toAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(char(ansiCode(c)));
    return out;
}

QString fromAnsi(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        out.append(ansiChar(static_cast<unsigned char>(b)));
    return out;
}

QString ScrambleCode(const QString& mode, const QString& key, const QString& text)
{
    const QByteArray keyCodes = toAnsi(key);
    const int keyLength = int(keyCodes.size());
    if (keyLength == 0 && !text.isEmpty())
        return QString();
    auto keyCode = [&](int k) { return int(static_cast<unsigned char>(keyCodes[k - 1])); };

    if (mode == QLatin1String("E")) {
        int seed = 91;
        QString out = QStringLiteral("5B");
        int k = 0;
        for (const char c : toAnsi(text)) {
            int v = (static_cast<unsigned char>(c) + seed) % 255;
            k = nextKeyPosition(k, keyLength);
            v ^= keyCode(k);
            out += hexField(v);
            seed = v;
        }
        return out;
    }
    if (mode == QLatin1String("D")) {
        int seed = text.left(2).trimmed().toInt(nullptr, 16);
        QByteArray out;
        int k = 0;
        for (int j = 2; j < text.size(); j += 2) {
            const int v = text.mid(j, 2).trimmed().toInt(nullptr, 16);
            k = nextKeyPosition(k, keyLength);
            int t = keyCode(k) ^ v;
            t = t <= seed ? 255 + t - seed : t - seed;
            out.append(char(t));
            seed = v;
        }
        return fromAnsi(out);
    }
    return QString();
}

} // namespace security
