#include "DbUser.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <optional>

namespace {

constexpr int kRecordBytes = 100;
constexpr int kNonceBytes = 4;
constexpr int kPayloadBytes = kRecordBytes - kNonceBytes; // 96
constexpr int kCheckBytes = 2;
constexpr int kPermissionBytes = 8;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
constexpr int kMaxReadablePasswordBytes = kPayloadBytes - kCheckBytes - 11;
constexpr int kIterations = 100000;
constexpr char kFormReadable = 0;
constexpr char kFormDigest = 1;
// payload: [0] form, [1] permission length, [2..9] permissions, [10..] form data, filler,
// last two bytes a check over the rest.
constexpr int kFormDataStart = 2 + kPermissionBytes;

QByteArray randomBytes(int aCount)
{
    QByteArray bytes(aCount, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), aCount) != 1)
        throw std::runtime_error("no random bytes available");
    return bytes;
}

QByteArray sha256(const QByteArray &aData)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(aData.constData(), size_t(aData.size()), digest, &length, EVP_sha256(), nullptr);
    return QByteArray(reinterpret_cast<const char *>(digest), int(length));
}

// The scramble: XOR with a keystream drawn from the nonce. It hides the record, it is no secret.
QByteArray scramble(const QByteArray &aPayload, const QByteArray &aNonce)
{
    QByteArray stream;
    for (int block = 0; stream.size() < aPayload.size(); ++block)
        stream += sha256(QByteArrayLiteral("Quillon DB_USER ACCESS") + aNonce + char(block));
    QByteArray result = aPayload;
    for (int i = 0; i < result.size(); ++i)
        result[i] = char(result[i] ^ stream[i]);
    return result;
}

QByteArray passwordDigest(const QString &aPassword, const QByteArray &aSalt)
{
    const QByteArray password = aPassword.toUtf8();
    QByteArray digest(kDigestBytes, Qt::Uninitialized);
    PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()), reinterpret_cast<const unsigned char *>(aSalt.constData()),
                      int(aSalt.size()), kIterations, EVP_sha256(), kDigestBytes,
                      reinterpret_cast<unsigned char *>(digest.data()));
    return digest;
}

QString pack(char aForm, const QString &aPermissions, const QByteArray &aFormData)
{
    const QByteArray permissions = aPermissions.toLatin1().left(kPermissionBytes);
    QByteArray payload = randomBytes(kPayloadBytes);
    payload[0] = aForm;
    payload[1] = char(permissions.size());
    payload.replace(2, permissions.size(), permissions);
    payload.replace(kFormDataStart, aFormData.size(), aFormData);
    payload.replace(kPayloadBytes - kCheckBytes, kCheckBytes, sha256(payload.left(kPayloadBytes - kCheckBytes)).left(kCheckBytes));
    const QByteArray nonce = randomBytes(kNonceBytes);
    return QString::fromLatin1((nonce + scramble(payload, nonce)).toHex().toUpper());
}

struct TUnpacked {
    char form = 0;
    QString permissions;
    QByteArray formData;
};

std::optional<TUnpacked> unpack(const QString &aAccess)
{
    const QByteArray record = QByteArray::fromHex(aAccess.trimmed().toLatin1());
    if (aAccess.trimmed().size() != kRecordBytes * 2 || record.size() != kRecordBytes)
        return std::nullopt;
    const QByteArray payload = scramble(record.mid(kNonceBytes), record.left(kNonceBytes));
    if (payload.right(kCheckBytes) != sha256(payload.left(kPayloadBytes - kCheckBytes)).left(kCheckBytes))
        return std::nullopt;
    const int permissionLength = uchar(payload[1]);
    if ((payload[0] != kFormReadable && payload[0] != kFormDigest) || permissionLength > kPermissionBytes)
        return std::nullopt;
    TUnpacked unpacked;
    unpacked.form = payload[0];
    unpacked.permissions = QString::fromLatin1(payload.mid(2, permissionLength));
    unpacked.formData = payload.mid(kFormDataStart, kPayloadBytes - kCheckBytes - kFormDataStart);
    return unpacked;
}

} // namespace

QString TDbUser::PackAccess(const QString &aPermissions, const QString &aPassword)
{
    const QByteArray salt = randomBytes(kSaltBytes);
    return pack(kFormDigest, aPermissions, salt + passwordDigest(aPassword, salt));
}

QString TDbUser::PackReadableAccess(const QString &aPermissions, const QString &aPassword)
{
    const QByteArray password = aPassword.toUtf8().left(kMaxReadablePasswordBytes);
    return pack(kFormReadable, aPermissions, char(password.size()) + password);
}

void TDbUser::SetDbUserData(const QString &aUserId, const QString &aUserDesc, const QString &aUserAccess)
{
    USER_ID = aUserId;
    USER_DESC = aUserDesc;
    ACCESS = aUserAccess;
    FPassWord.clear();
    FPermissions.clear();
    FSalt.clear();
    FDigest.clear();
    FReadablePassword = false;
    if (const auto unpacked = unpack(aUserAccess)) {
        FPermissions = unpacked->permissions;
        if (unpacked->form == kFormDigest) {
            FSalt = unpacked->formData.left(kSaltBytes);
            FDigest = unpacked->formData.mid(kSaltBytes, kDigestBytes);
        } else {
            const int length = qMin(int(uchar(unpacked->formData[0])), kMaxReadablePasswordBytes);
            FPassWord = QString::fromUtf8(unpacked->formData.mid(1, length));
            FReadablePassword = true;
        }
    }
    SetRights();
}

void TDbUser::SetUserData(const QString &aUserId, const QString &aUserDesc, const QString &aUserPW,
                          const QString &aUserPermissions)
{
    SetDbUserData(aUserId, aUserDesc, PackAccess(aUserPermissions, aUserPW));
    FPassWord = aUserPW;
}

void TDbUser::SetUserPermission(const QString &aUserPermissions)
{
    if (FReadablePassword || !FPassWord.isEmpty()) {
        SetUserData(USER_ID, USER_DESC, FPassWord, aUserPermissions);
        return;
    }
    // Without a stored digest no password can match, before or after.
    const QByteArray digestForm = FDigest.size() == kDigestBytes ? FSalt + FDigest
                                                                 : randomBytes(kSaltBytes + kDigestBytes);
    SetDbUserData(USER_ID, USER_DESC, pack(kFormDigest, aUserPermissions, digestForm));
}

bool TDbUser::PasswordMatches(const QString &aPassword) const
{
    if (FReadablePassword)
        return aPassword == FPassWord;
    if (FDigest.size() != kDigestBytes)
        return false;
    const QByteArray entered = passwordDigest(aPassword, FSalt);
    return CRYPTO_memcmp(entered.constData(), FDigest.constData(), kDigestBytes) == 0;
}

void TDbUser::SetRights()
{
    FHasAdminAc = FPermissions.contains(QLatin1String("FA"));
    FHasTagAc = FHasAdminAc || FPermissions.contains(QLatin1String("TA"));
    FHasNormalAc = FHasTagAc || FPermissions.contains(QLatin1String("NA"));
    FHasServiceAc = false;
}

void TDbUser::SetUserAcReadOnly(bool aServiceEdition)
{
    const bool hadNormal = FHasNormalAc;
    FHasAdminAc = false;
    FHasTagAc = false;
    FHasNormalAc = false;
    if (aServiceEdition && hadNormal)
        FHasServiceAc = true;
}
