#pragma once

#include "sExpressionToken.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class Frlk_TsaCapabilities;

// The catalogue of the device expression language: every token the hardware
// library knows, with a translated label, a group and its accepted aliases,
// and the check of an expression text against a device model. Filled once
// at start-up (loadExpressionTokens) on the GUI thread; afterwards only read,
// also from the show writer's worker.
class QtKvlVariableManager
{
public:
    // Tokens the catalogue's rules are tied to: the library's list has at
    // least this many.
    static constexpr int KnownTokenCount = 78;
    // The "Is equal to" operator.
    static constexpr int EqualityToken = 77;

    QtKvlVariableManager() = default;
    virtual ~QtKvlVariableManager();
    QtKvlVariableManager(const QtKvlVariableManager &) = delete;
    QtKvlVariableManager &operator=(const QtKvlVariableManager &) = delete;

    // Fills the catalogue from the library's token list (once).
    void loadExpressionTokens();
    // Appends the record of the next index.
    void addExpressionToken(const QString &name, const QString &info);

    static QString expressionTokenCatalogue(int index);
    static int expressionTokenCategory(int index);
    static QStringList expressionTokenAliases(int index);

    int expressionTokenCount() const { return m_tokens.size(); }
    // The record at that index; null outside the catalogue.
    const sExpressionToken *expressionTokenAt(int index) const;
    // The records of a category in index order.
    QList<const sExpressionToken *> tokensOfCategory(int category) const;
    // The canonical name of a token; empty outside the catalogue.
    QString expressionTokenName(int index) const;

    // The text with every alias replaced by its token's canonical name: the
    // two-character operators first, then the single "=", then every other
    // alias. A canonical name made of letters is put between blanks so that
    // it stays apart from its neighbours ("a==b" -> "a eq b").
    QString normaliseExpression(const QString &text) const;

    // True when the library parses the text for that model (null: no model
    // check); otherwise false and errorHtml holds the library's description
    // of its last error, "<br>" and the HTML message of the parse.
    bool checkExpression(const Frlk_TsaCapabilities *capabilities, const QString &text,
                         QString &errorHtml) const;

private:
    QString replaceAlias(const QString &text, const QString &alias, const QString &name) const;

    QList<sExpressionToken *> m_tokens;
    QMap<int, QList<sExpressionToken *>> m_tokensByCategory;
};
