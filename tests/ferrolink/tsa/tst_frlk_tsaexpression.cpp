// The stand-alone expression language: its tokens, parsing, error texts
// and identifiers.

#include "Ferrolink.h"

#include <QtTest>

#include <memory>

// Qt Test runs each slot without a _data partner once, and each other slot once per row that its
// _data partner adds, with QFETCH picking the row's columns by name. The parse rows go in without
// device capabilities, so they test the language alone; modelFeaturesAreChecked adds what a model
// may refuse.
class TestFrlkTsaExpression : public QObject
{
    Q_OBJECT

private slots:
    void tokensAreFixed()
    {
        const auto &tokens = Frlk_TsaExpression::getAvaiblesTokens();
        QCOMPARE(int(tokens.size()), 78);
        // Three positions are pinned besides the count, so a token moved or swapped for another is
        // noticed even while the total stays 78. Index 77 is the last entry.
        QCOMPARE(tokens[37].first, Frlk_WString(L"hard_DmxIn"));
        QCOMPARE(tokens[51].first, Frlk_WString(L"show_GetActiveSceneInZone"));
        QCOMPARE(tokens[77].first, Frlk_WString(L"eq"));
        for (const auto &t : tokens) {
            const std::wstring &name = t.first.toStdWString();
            QVERIFY(!name.empty() && !t.second.empty());
            // The search is for substrings, so "=" alone already rejects names holding "<=", ">="
            // or "==". A name such as "<" passes.
            for (const wchar_t *forbidden : {L"&&", L"||", L"=", L"<=", L">=", L"=="})
                QVERIFY2(name.find(forbidden) == std::wstring::npos, t.first.toUtf8().c_str());
        }
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("number") << "42" << true;
        QTest::newRow("variable") << "level" << true;
        QTest::newRow("arithmetic") << "(level * 255) / 100 + 1" << true;
        QTest::newRow("dmx in") << "hard_DmxIn(1,9)" << true;
        QTest::newRow("comparison") << "hard_DmxIn(0,9) eq 128" << true;
        QTest::newRow("logic") << "not a and (b or c xor d)" << true;
        QTest::newRow("bits") << "(a & 0xFF) << 2 | ~b ^ c" << true;
        QTest::newRow("functions") << "max(1, 2, min(3, clock_Hour())) + test(a le b, 1, 0)" << true;
        // A function that takes no argument may drop its parentheses: clock_Hour stands bare here
        // and as clock_Hour() in the row above.
        QTest::newRow("zero argument bare") << "clock_Hour + random" << true;
        QTest::newRow("unary minus") << "-level + -(2)" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("double equals") << "a == 1" << false;
        QTest::newRow("and symbol") << "a && b" << false;
        QTest::newRow("missing close") << "(a + 1" << false;
        QTest::newRow("trailing operator") << "a +" << false;
        QTest::newRow("two values") << "a b" << false;
        // hard_DmxIn takes two arguments, as in the "dmx in" row, so a single one is an error and
        // is not filled up with a default.
        QTest::newRow("argument count") << "hard_DmxIn(1)" << false;
        QTest::newRow("operator as value") << "and" << false;
        QTest::newRow("bad number") << "12ab" << false;
        QTest::newRow("unknown symbol") << "a $ b" << false;
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        Frlk_TsaExpression e;
        QCOMPARE(e.parseFromString(Frlk_WString(text.toStdWString()), nullptr), ok);
        // The message must be empty exactly when parsing succeeds, so one flag serves both checks.
        // The library's last error is compared after a failure only.
        QCOMPARE(e.getParseErrorHtmlMsg().empty(), ok);
        if (!ok)
            QCOMPARE(int(libFrw().getLastError()), int(Frlk_Error_InvalidParameter));
    }

    void errorTextIsHtml()
    {
        Frlk_TsaExpression e;
        QVERIFY(!e.parseFromString(Frlk_WString(L"a < < b"), nullptr));
        // Positions count from 1: the second "<" has index 4 in the text and is reported as 5. The
        // symbol is escaped, since the message is HTML.
        QCOMPARE(e.getParseErrorHtmlMsg().toUtf8(), std::string("Unexpected <b>&lt;</b> at position 5"));
        QVERIFY(!e.parseFromString(Frlk_WString(L"a == b"), nullptr));
        // "==" is reported whole, from its first character at index 2, and not as two single
        // signs.
        QCOMPARE(e.getParseErrorHtmlMsg().toUtf8(), std::string("Unknown symbol <b>==</b> at position 3"));
    }

    void modelFeaturesAreChecked()
    {
        std::unique_ptr<Frlk_TsaCapabilities> basic(Frlk_GetTsaCapabilitiesForDevice(33, 24));
        std::unique_ptr<Frlk_TsaCapabilities> noInputs(Frlk_GetTsaCapabilitiesForDevice(61, 51));
        Frlk_TsaModelData::Values v = noInputs->values();
        // This copy differs from the model above in universes[1] alone, so that value decides
        // whether hard_DmxIn is accepted below.
        v.universes[1] = 0;
        Frlk_TsaCapabilities withoutDmxIn(v);
        Frlk_TsaExpression e;
        QVERIFY(!e.parseFromString(Frlk_WString(L"1 + 1"), basic.get())); // no rule engine
        QVERIFY(e.parseFromString(Frlk_WString(L"hard_DmxIn(1,2)"), noInputs.get()));
        QVERIFY(!e.parseFromString(Frlk_WString(L"hard_DmxIn(1,2)"), &withoutDmxIn));
        QVERIFY(e.getParseErrorHtmlMsg().toUtf8().find("not available") != std::string::npos);
    }

    void identifiers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "level" << true;
        QTest::newRow("automatic") << "AUTOVAR_DMX_IN_0_9_EQUALS_128" << true;
        QTest::newRow("underscore") << "_x1" << true;
        QTest::newRow("digit first") << "1x" << false;
        QTest::newRow("blank") << "a b" << false;
        // Names of functions and operator words are reserved, although they are spelled like valid
        // identifiers.
        QTest::newRow("token") << "max" << false;
        QTest::newRow("operator word") << "and" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("too long") << QString(65, 'a') << false;
        QTest::newRow("accent") << QString::fromUtf8("niveau\xc3\xa9") << false;
    }

    void identifiers()
    {
        QFETCH(QString, name);
        QFETCH(bool, ok);
        QCOMPARE(Frlk_TsaExpression::isIdentifier(Frlk_WString(name.toStdWString())), ok);
    }

    void variablesAreDeclaredOnce()
    {
        Frlk_TsaShow show(512);
        const Frlk_TsaVariablesContainer::VariablesProperties p(false, false);
        QVERIFY(show.addUserVariable(Frlk_WString(L"AUTOVAR_PLAYING_SCENE_IN_ZONE_2"),
                                     Frlk_WString(L"show_GetActiveSceneInZone(2)"), p, 65535));
        QVERIFY(show.isUserVariable(Frlk_WString(L"AUTOVAR_PLAYING_SCENE_IN_ZONE_2")));
        // The expression differs from the first call, so the refusal rests on the name alone. The
        // count of 1 at the end shows that neither refused call left an entry behind.
        QVERIFY(!show.addUserVariable(Frlk_WString(L"AUTOVAR_PLAYING_SCENE_IN_ZONE_2"), Frlk_WString(L"1"), p, 65535));
        QVERIFY(!libFrw().getLastErrorDescription().empty());
        QVERIFY(!show.getVariablesContainer().addUserVariable(Frlk_WString(L"1bad"), Frlk_WString(L"1"), p, 65535));
        QCOMPARE(int(show.getUserVariables().size()), 1);
    }

    void hexBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes"); // empty: not hexadecimal
        QTest::newRow("spaced") << "0A 0D" << QByteArray("\x0a\x0d", 2);
        QTest::newRow("packed") << "0a0dff" << QByteArray("\x0a\x0d\xff", 3);
        QTest::newRow("prefixed") << "0x0A,0x0D" << QByteArray("\x0a\x0d", 2);
        // The last digit is half a byte. The whole text is refused; the complete byte before it is
        // not kept.
        QTest::newRow("odd") << "0A 0" << QByteArray();
        QTest::newRow("text") << "hello" << QByteArray();
        QTest::newRow("empty") << "" << QByteArray();
    }

    void hexBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        Frlk_ByteArray out;
        // An empty bytes column means refusal, and the next check then also requires that out is
        // left empty.
        QCOMPARE(Frlk_String_HexToByteArray(Frlk_WString(text.toStdWString()), out), !bytes.isEmpty());
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(out.data()), int(out.size())), bytes);
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestFrlkTsaExpression)
#include "tst_frlk_tsaexpression.moc"
