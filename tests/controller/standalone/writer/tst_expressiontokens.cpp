#include "QtKvlVariableManager.h"
#include "QtKvlWord.h"

#include "Frlk_TsaExpression.h"
#include "Frlk_TsaCapabilities.h"

#include <QtTest>

#include <memory>

class TestExpressionTokens : public QObject
{
    Q_OBJECT

private slots:
    void catalogueFollowsTheLibraryList()
    {
        QtKvlVariableManager manager;
        manager.loadExpressionTokens();
        const auto &library = Frlk_TsaExpression::getAvaiblesTokens();
        QVERIFY(library.size() >= 78);
        QCOMPARE(manager.expressionTokenCount(), int(library.size()));
        for (int i = 0; i < manager.expressionTokenCount(); ++i) {
            const sExpressionToken *token = manager.expressionTokenAt(i);
            QCOMPARE(token->index, i);
            QCOMPARE(token->name, QString::fromStdWString(library[size_t(i)].first.toStdWString()));
            QCOMPARE(token->info, QString::fromStdWString(library[size_t(i)].second.toStdWString()));
        }
        QVERIFY(!manager.expressionTokenAt(-1));
        QVERIFY(!manager.expressionTokenAt(manager.expressionTokenCount()));

        // The colour group in index order; 34 is in no group.
        QList<int> colour;
        for (const sExpressionToken *token : manager.tokensOfCategory(3))
            colour << token->index;
        QCOMPARE(colour, (QList<int>{27, 28, 29, 30, 31, 32, 33}));
        QCOMPARE(manager.expressionTokenAt(34)->category, -1);
        for (const sExpressionToken *token : manager.tokensOfCategory(-1))
            QVERIFY(token->index != 27);

        // Loading twice keeps one catalogue.
        manager.loadExpressionTokens();
        QCOMPARE(manager.expressionTokenCount(), int(library.size()));
    }

    void labelsCategoriesAndAliases_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("category");
        QTest::addColumn<QStringList>("aliases");
        const QString op = QtKvlWord::tr("Operator") + ": ";
        QTest::newRow("not") << 0 << op + QtKvlWord::tr("Not").toUpper() << 0 << QStringList();
        QTest::newRow("bit and") << 2
                                 << op + QtKvlWord::tr("And").toUpper() + " (" + QtKvlWord::tr("Bit to bit") + ")"
                                 << 0 << QStringList();
        QTest::newRow("lower than") << 7 << op + QtKvlWord::tr("Lower than") + "..." << 0 << QStringList();
        QTest::newRow("left shift") << 9 << QtKvlWord::tr("Function") + ": " + QtKvlWord::tr("Left shift") << 1
                                    << QStringList();
        QTest::newRow("hour") << 17 << QtKvlWord::tr("Clock") + ": " + QtKvlWord::tr("Hour") << 2 << QStringList();
        QTest::newRow("cct 48") << 28
                                << QtKvlWord::tr("Color") + ": " + QtKvlWord::tr("CCT to RGB %1").arg(48) + "..."
                                << 3 << QStringList();
        QTest::newRow("kelvin") << 34 << QtKvlWord::tr("Color") + ": " + QtKvlWord::tr("Kelvin to Mirek") + "..."
                                << -1 << QStringList();
        QTest::newRow("dmx in") << 37 << QtKvlWord::tr("Feature") + ": " + QtKvlWord::tr("DMX In") << 6
                                << QStringList();
        QTest::newRow("io mask") << 39 << QtKvlWord::tr("Feature") + ": " + QtKvlWord::tr("IO Port Mask") << 1
                                 << QStringList();
        QTest::newRow("moon") << 44 << QtKvlWord::tr("Moon") + ": " + QtKvlWord::tr("Age") << 2 << QStringList();
        QTest::newRow("active scene") << 51 << QtKvlWord::tr("Show") + ": " + QtKvlWord::tr("Get active scene in zone")
                                      << 4 << QStringList();
        QTest::newRow("52") << 52 << QtKvlWord::tr("Unknown") << 5 << QStringList();
        QTest::newRow("60") << 60 << QtKvlWord::tr("Unknown") << 5 << QStringList();
        QTest::newRow("zone count") << 63 << QtKvlWord::tr("Show") + ": " + QtKvlWord::tr("Get zone count") << 4
                                    << QStringList();
        QTest::newRow("sun") << 66 << QtKvlWord::tr("Sun") + ": " + QtKvlWord::tr("Elevation") << 2 << QStringList();
        QTest::newRow("logical and") << 70 << op + QtKvlWord::tr("And").toUpper() << 0 << QStringList{"&&"};
        QTest::newRow("logical or") << 71 << op + QtKvlWord::tr("Or").toUpper() << 0 << QStringList{"||"};
        QTest::newRow("equals") << 72 << op + QtKvlWord::tr("Equals") << 0 << QStringList{"="};
        QTest::newRow("lower or equal") << 73 << op + QtKvlWord::tr("Lower or Equal to") + "..." << 0
                                        << QStringList{"<="};
        QTest::newRow("greater or equal") << 74 << op + QtKvlWord::tr("Greater or Equal to") + "..." << 0
                                          << QStringList{">="};
        QTest::newRow("is equal") << 77 << op + QtKvlWord::tr("Is equal to") + "..." << 0 << QStringList{"=="};
        QTest::newRow("beyond") << 78 << QtKvlWord::tr("Unknown") << -1 << QStringList();
    }

    void labelsCategoriesAndAliases()
    {
        QFETCH(int, index);
        QFETCH(QString, label);
        QFETCH(int, category);
        QFETCH(QStringList, aliases);
        QCOMPARE(QtKvlVariableManager::expressionTokenCatalogue(index), label);
        QCOMPARE(QtKvlVariableManager::expressionTokenCategory(index), category);
        QCOMPARE(QtKvlVariableManager::expressionTokenAliases(index), aliases);
    }

    void longerListGivesUnknownTokens()
    {
        QtKvlVariableManager manager;
        manager.loadExpressionTokens();
        const int known = manager.expressionTokenCount();
        manager.addExpressionToken("later", "later()");
        const sExpressionToken *token = manager.expressionTokenAt(known);
        QVERIFY(token);
        QCOMPARE(token->index, known);
        QCOMPARE(token->label, QtKvlWord::tr("Unknown"));
        QCOMPARE(token->category, -1);
        QVERIFY(token->aliases.isEmpty());
        QVERIFY(manager.tokensOfCategory(-1).contains(token));
    }

    void normalisesAliases_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");
        QTest::newRow("equality") << "a == 2" << "a eq 2";
        QTest::newRow("equality packed") << "a==2" << "a eq 2";
        QTest::newRow("two-character first") << "a<=b && c>=d" << "a le b and c ge d";
        QTest::newRow("single equals") << "a = b || c" << "a equals b or c";
        QTest::newRow("symbols untouched") << "(a + 1) * 2 << 3" << "(a + 1) * 2 << 3";
    }

    void normalisesAliases()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        QtKvlVariableManager manager;
        manager.loadExpressionTokens();
        QCOMPARE(manager.normaliseExpression(text), normalised);
    }

    void shortCatalogueLeavesTextAlone()
    {
        QtKvlVariableManager manager;
        manager.addExpressionToken("not", "not a");
        QCOMPARE(manager.normaliseExpression("a == b"), QString("a == b"));
        QString error;
        QVERIFY(!manager.checkExpression(nullptr, "a == b", error));
        QVERIFY(!error.isEmpty());
    }

    void checksExpressions_data()
    {
        QTest::addColumn<int>("typeId");
        QTest::addColumn<int>("productCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("alias parses") << -1 << -1 << "clock_Hour() == 8" << true << "";
        QTest::newRow("all aliases") << -1 << -1 << "(a <= 3) && (b >= 4) || c = 1" << true << "";
        QTest::newRow("dmx in without model") << -1 << -1 << "hard_DmxIn(1,2) + 1" << true << "";
        QTest::newRow("empty") << -1 << -1 << "" << false << "The expression is empty";
        QTest::newRow("unknown symbol") << -1 << -1 << "a $ b" << false << "Unknown symbol <b>$</b>";
        QTest::newRow("missing bracket") << -1 << -1 << "(a + 1" << false << "Missing <b>)</b>";
        QTest::newRow("arguments") << -1 << -1 << "pow(2)" << false << "takes 2 argument(s), not 1";
        QTest::newRow("big model relay") << 61 << 51 << "hard_Relay(1)" << true << "";
        QTest::newRow("model without expressions") << 33 << 24 << "1 + 1" << false
                                                   << "This device does not evaluate expressions";
        QTest::newRow("model without relays") << 57 << 51 << "hard_Relay(1)" << false
                                              << "<b>hard_Relay</b> is not available on this device";
    }

    void checksExpressions()
    {
        QFETCH(int, typeId);
        QFETCH(int, productCode);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, errorPart);
        QtKvlVariableManager manager;
        manager.loadExpressionTokens();
        std::unique_ptr<Frlk_TsaCapabilities> capabilities;
        if (typeId >= 0) {
            capabilities.reset(Frlk_GetTsaCapabilitiesForDevice(typeId, productCode));
            QVERIFY(capabilities);
        }
        QString error = "stale";
        QCOMPARE(manager.checkExpression(capabilities.get(), text, error), ok);
        if (ok) {
            QVERIFY(error.isEmpty());
        } else {
            QVERIFY2(error.contains("<br>"), qPrintable(error));
            QVERIFY2(error.contains(errorPart), qPrintable(error));
            // The library's own description comes first, escaped.
            QVERIFY(!error.section("<br>", 0, 0).contains('<'));
        }
    }
};

QTEST_GUILESS_MAIN(TestExpressionTokens)
#include "tst_expressiontokens.moc"
