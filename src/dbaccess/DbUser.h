#pragma once
// A DB_USER row: id, description and the packed ACCESS text that holds the permissions and the
// password. ACCESS is 200 hexadecimal digits: a random nonce and a scrambled record; the
// password is kept as a salted PBKDF2 digest, never readable. An older record that still holds
// a readable password is accepted and gets a digest when it is packed again.
#include "DbModify.h"

#include <QString>

class TDbUser : public TBaseDbObject
{
public:
    QString USER_ID;
    QString USER_DESC;
    QString ACCESS;

    // Stores the three as read and unpacks ACCESS; an ACCESS that does not unpack leaves no
    // permissions and no password that could match.
    void SetDbUserData(const QString &aUserId, const QString &aUserDesc, const QString &aUserAccess);
    // Stores the four and packs them into a new ACCESS text (digest form).
    void SetUserData(const QString &aUserId, const QString &aUserDesc, const QString &aUserPW,
                     const QString &aUserPermissions);
    // Packs aUserPermissions into a new ACCESS text with the password kept as it is stored (its
    // digest is not recomputed, so the password itself need not be known).
    void SetUserPermission(const QString &aUserPermissions);
    // Clears administrator, tag and normal rights; in the service edition a user that had normal
    // rights gets service rights instead.
    void SetUserAcReadOnly(bool aServiceEdition);

    // Compares an entered password with the stored one (digest compared in constant time).
    bool PasswordMatches(const QString &aPassword) const;
    // True while ACCESS still holds a readable password: pack it again at the next save.
    bool NeedsNewDigest() const { return FReadablePassword; }

    QString GetUserId() const { return USER_ID; }
    QString GetUserDesc() const { return USER_DESC; }
    QString GetUserPermission() const { return FPermissions; }
    // The password as typed in this session, or as an old readable record held it; else empty.
    QString GetPassWord() const { return FPassWord; }
    bool HasAdminAc() const { return FHasAdminAc; }
    bool HasTagAc() const { return FHasTagAc; }
    bool HasNormalAc() const { return FHasNormalAc; }
    bool HasServiceAc() const { return FHasServiceAc; }

    // ACCESS texts: the digest form, and the old readable form (for seeds and tests).
    static QString PackAccess(const QString &aPermissions, const QString &aPassword);
    static QString PackReadableAccess(const QString &aPermissions, const QString &aPassword);

private:
    void SetRights();

    QString FPassWord;
    QString FPermissions;
    QByteArray FSalt;
    QByteArray FDigest;
    bool FReadablePassword = false;
    bool FHasAdminAc = false;
    bool FHasTagAc = false;
    bool FHasNormalAc = false;
    bool FHasServiceAc = false;
};
