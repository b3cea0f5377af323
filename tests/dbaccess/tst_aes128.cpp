// Guards the stored credential format: the key derivation and AES-128-CBC output must equal
// vectors computed independently with the openssl command line, so old "DbInit.INI" files stay
// readable; damaged input fails cleanly.
#include "AES128CryptUnit.h"
#include "TestRegistry.h"

#include <QtTest>

class TestAes128 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void knownAnswer_data();
    void knownAnswer();
    void lengthAndDeterminism();
    void base64RoundTrip();
    void emptyInputs();
    void damagedCipherTextFails_data();
    void damagedCipherTextFails();
};

// Vectors made with OpenSSL 3.0 on the command line, independent of this code (bash):
//   h=$(printf '%s%s' "$PASS" "$SALT" | iconv -f UTF-8 -t UTF-16LE | openssl dgst -sha256 -binary | xxd -p -c 64)
//   blk=""; for i in $(seq 0 63); do b=${h:$((i*2)):2}; [ -z "$b" ] && b=00; blk+=$(printf '%02x' $((0x$b ^ 0x36))); done
//   key=$(echo -n $blk | xxd -r -p | openssl dgst -sha256 -binary | xxd -p -c 64 | cut -c1-32)
//   printf '%s' "$TEXT" | iconv -f UTF-8 -t UTF-16LE |
//     openssl enc -aes-128-cbc -K $key -iv 00000000000000000000000000000000 | xxd -p -u -c 256
// The second hash over the 0x36 block is the old platform's key derivation for AES keys (a key
// taken straight from the digest would not read files it wrote).
void TestAes128::knownAnswer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("passPhrase");
    QTest::addColumn<QString>("salt");
    QTest::addColumn<QString>("keyHex");
    QTest::addColumn<QString>("cipherHex");
    QTest::newRow("user name keys, admin") << QStringLiteral("admin") << QStringLiteral("rk#5264PLM#17")
                                           << QStringLiteral("Ub7mqzRR#6!3")
                                           << QStringLiteral("1e4f483f5ed33eb56d44e35dd1c4d338")
                                           << QStringLiteral("6DFDEC66C1A236D8EA54CC21CF764188");
    QTest::newRow("password keys, umlauts and quote")
        << QStringLiteral("Pässwörd;\"1") << QStringLiteral("DFQ#35Ye9vnbTT#8!4") << QStringLiteral("wz#3612")
        << QStringLiteral("af9e1adc13fadd4db2456c7ed7552427")
        << QStringLiteral("043C1FB722CADEC60F9ABA047DD48DDD3C377C6F2ED1953C22BFE2B48FEC8883");
}

void TestAes128::knownAnswer()
{
    QFETCH(QString, text);
    QFETCH(QString, passPhrase);
    QFETCH(QString, salt);
    QFETCH(QString, keyHex);
    QFETCH(QString, cipherHex);
    QCOMPARE(QString::fromLatin1(DeriveAes128Key(passPhrase, salt).toHex()), keyHex);
    QCOMPARE(EncryptTextHex(text, passPhrase, salt), cipherHex);
    QCOMPARE(DecryptTextHex(cipherHex, passPhrase, salt), text);
    QCOMPARE(DecryptTextHex(cipherHex.toLower(), passPhrase, salt), text);
}

void TestAes128::lengthAndDeterminism()
{
    const QString first = EncryptTextHex(QStringLiteral("abcde"), QStringLiteral("p"), QStringLiteral("s"));
    QCOMPARE(first.size(), 32); // 10 bytes of UTF-16 padded to one block
    QCOMPARE(EncryptTextHex(QStringLiteral("abcde"), QStringLiteral("p"), QStringLiteral("s")), first);
    QCOMPARE(EncryptTextHex(QStringLiteral("abcdefgh"), QStringLiteral("p"), QStringLiteral("s")).size(), 64);
}

void TestAes128::base64RoundTrip()
{
    const QString cipher = EncryptTextBase64(QStringLiteral("admin"), QStringLiteral("rk#5264PLM#17"),
                                             QStringLiteral("Ub7mqzRR#6!3"));
    QCOMPARE(QByteArray::fromBase64(cipher.toLatin1()).toHex().toUpper(), QByteArray("6DFDEC66C1A236D8EA54CC21CF764188"));
    QCOMPARE(DecryptTextBase64(cipher, QStringLiteral("rk#5264PLM#17"), QStringLiteral("Ub7mqzRR#6!3")),
             QStringLiteral("admin"));
}

void TestAes128::emptyInputs()
{
    QCOMPARE(EncryptTextHex(QString(), QStringLiteral("p"), QStringLiteral("s")), QString());
    QCOMPARE(DecryptTextHex(QString(), QStringLiteral("p"), QStringLiteral("s")), QString());
    QVERIFY_THROWS_EXCEPTION(TCryptError, EncryptTextHex(QStringLiteral("x"), QString(), QStringLiteral("s")));
    QVERIFY_THROWS_EXCEPTION(TCryptError, DecryptTextHex(QStringLiteral("00"), QString(), QStringLiteral("s")));
}

void TestAes128::damagedCipherTextFails_data()
{
    QTest::addColumn<QString>("cipherHex");
    QTest::newRow("cut short") << QStringLiteral("6DFDEC66C1A236D8EA54CC21CF7641");
    QTest::newRow("not hexadecimal") << QStringLiteral("ZZFDEC66C1A236D8EA54CC21CF764188");
    QTest::newRow("one block of nonsense") << QStringLiteral("00000000000000000000000000000000");
}

void TestAes128::damagedCipherTextFails()
{
    QFETCH(QString, cipherHex);
    QVERIFY_THROWS_EXCEPTION(TCryptError,
                             DecryptTextHex(cipherHex, QStringLiteral("rk#5264PLM#17"), QStringLiteral("Ub7mqzRR#6!3")));
}

static TTestRegistration<TestAes128> registration;
#include "tst_aes128.moc"
