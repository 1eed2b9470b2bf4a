#pragma once

#include <QString>
#include <QStringList>

// One token of the device expression language as the variable editor offers
// it: its place in the library's list, a display label, a group and the
// other written forms that mean the same token.
struct sExpressionToken
{
    // Group of the token (QtKvlVariableManager::expressionTokenCategory);
    // -1 for none.
    int category = -1;
    // Position in the library's token list, from 0.
    int index = 0;
    QString label;
    // The form the library parses, which the editor inserts.
    QString name;
    // The library's usage text of the token.
    QString info;
    // Written forms rewritten to name before parsing.
    QStringList aliases;
};
