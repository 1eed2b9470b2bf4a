#include "ARACrypt.h"

namespace {

// Initial register values of the cipher; also taken by a register that the
// key leaves at zero (a zero register would never leave zero).
constexpr uint32_t InitialA = 0x13579BDFu;
constexpr uint32_t InitialB = 0x2468ACE0u;
constexpr uint32_t InitialC = 0xFDB97531u;

// Seed used when the key text is empty (12 bytes: only 12 are ever read).
const char DefaultSeed[] = "KvlScrambler";
static_assert(sizeof(DefaultSeed) - 1 == 12, "the default seed has 12 bytes");

// The seed character as a Latin-1 byte sign-extended to 32 bits, as the
// original key loading did with a signed char.
uint32_t seedByte(const QString &seed, int n)
{
    const char latin = seed.at(n).toLatin1(); // 0 outside Latin-1
    return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(latin)));
}

} // namespace

ARACrypt::ARACrypt()
    : m_regA(InitialA)
    , m_regB(InitialB)
    , m_regC(InitialC)
    , m_feedbackA(0x80000062u)
    , m_feedbackB(0x40000020u)
    , m_feedbackC(0x10000002u)
    , m_clearA(0x7FFFFFFFu)
    , m_clearB(0x3FFFFFFFu)
    , m_clearC(0x0FFFFFFFu)
    , m_setA(0x80000000u)
    , m_setB(0xC0000000u)
    , m_setC(0xF0000000u)
{
}

ARACrypt::~ARACrypt() = default;

void ARACrypt::transformBytes(const QString &key, QByteArray &data)
{
    setKey(key);
    if (data.isEmpty())
        return;
    char *bytes = data.data(); // detaches once, not per byte
    const int n = data.size();
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        transformChar(c);
        bytes[i] = static_cast<char>(c);
    }
}

void ARACrypt::setKey(const QString &key)
{
    m_key = key;

    QString seed = key.isEmpty() ? QString::fromLatin1(DefaultSeed) : key;
    for (int i = 0; seed.size() < 20; ++i)
        seed.append(seed.at(i));

    for (int i = 0; i < 4; ++i) {
        m_regA = (m_regA << 8) | seedByte(seed, i);
        m_regB = (m_regB << 8) | seedByte(seed, i + 4);
        m_regC = (m_regC << 8) | seedByte(seed, i + 8);
    }
    if (m_regA == 0)
        m_regA = InitialA;
    if (m_regB == 0)
        m_regB = InitialB;
    if (m_regC == 0)
        m_regC = InitialC;
}

QString ARACrypt::keyForType(int type)
{
    switch (type) {
    case 1: return QStringLiteral("Ubroqvemzilaf");
    case 2: return QStringLiteral("Hovenskitmar");
    case 3: return QStringLiteral("Wilpodrastune");
    case 4: return QStringLiteral("Fyrengoblatis");
    case 5: return QStringLiteral("Mardoquintelvas");
    case 6: return QStringLiteral("Skolvabrinet");
    case 7: return QStringLiteral("Nuvirpolask");
    case 8: return QStringLiteral("Pelgrodunivax");
    case 9: return QStringLiteral("Wexanbolrite");
    case 10: return QStringLiteral("Trimolvastegu");
    default: return QString::fromLatin1(FallbackKey);
    }
}

QString ARACrypt::getKey()
{
    return m_key;
}

void ARACrypt::transformChar(unsigned char &c)
{
    uint32_t outB = m_regB & 1u;
    uint32_t outC = m_regC & 1u;
    uint32_t k = 0;

    for (int i = 0; i < 8; ++i) {
        if (m_regA & 1u) {
            m_regA = ((m_regA ^ m_feedbackA) >> 1) | m_setA;
            if (m_regB & 1u) {
                m_regB = ((m_regB ^ m_feedbackB) >> 1) | m_setB;
                outB = 1;
            } else {
                m_regB = (m_regB >> 1) & m_clearB;
                outB = 0;
            }
        } else {
            m_regA = (m_regA >> 1) & m_clearA;
            if (m_regC & 1u) {
                m_regC = ((m_regC ^ m_feedbackC) >> 1) | m_setC;
                outC = 1;
            } else {
                m_regC = (m_regC >> 1) & m_clearC;
                outC = 0;
            }
        }
        k = ((k << 1) | (outB ^ outC)) & 0xFFu;
    }

    // A byte equal to its keystream byte stays as it is (format rule).
    const unsigned char r = static_cast<unsigned char>(c ^ k);
    if (r != 0)
        c = r;
}
