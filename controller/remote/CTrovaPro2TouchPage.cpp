/*
 * Both constructors only forward to CTouchPage, which does the work.
 */
#include "CTrovaPro2TouchPage.h"

CTrovaPro2TouchPage::CTrovaPro2TouchPage(const QString &name) : CTouchPage(name)
{
}

CTrovaPro2TouchPage::CTrovaPro2TouchPage(const CTrovaPro2TouchPage &other) : CTouchPage(other)
{
}
