/*
 * Makes and copies the controls of this kind of page. The copy constructor runs every source
 * control through duplicateControl(), which may refuse one, and appends what it gets, so the
 * copied page can hold fewer controls than its source.
 */
#include "CTrovaPro2TouchPage.h"

#include "CTrovaPro2TouchControl.h"

#include <QVariant>

CTrovaPro2TouchPage::CTrovaPro2TouchPage(const QString &name) : CTouchPage(name)
{
}

CTrovaPro2TouchPage::CTrovaPro2TouchPage(const CTrovaPro2TouchPage &source) : CTouchPage(source.name())
{
    setGridSize(source.gridWidth(), source.gridHeight());
    setParams(source.getParams());
    copyKeptFrom(source);
    for (const CTouchControl *control : source.controls()) {
        CTouchControl *copy = duplicateControl(control, true);
        if (!copy)
            continue;
        // A source without this property yields false, so the copy has it set either way.
        copy->setProperty("AutoNavButton", control->property("AutoNavButton").toBool());
        appendControl(copy);
    }
}

CTouchControl *CTrovaPro2TouchPage::duplicateControl(const CTouchControl *source, bool newIdentity)
{
    if (!source)
        return nullptr;
    const int target = source->target();
    if (target == 9 || target == 10 || target == 11) {
        // The search covers this page, not the source's: copying a control with target 9 within
        // its own page returns null, because the search meets the source itself.
        for (const CTouchControl *c : controls()) {
            if (c->target() == target)
                return nullptr;
        }
    }
    CTouchControl *copy;
    if (auto *trova = qobject_cast<const CTrovaPro2TouchControl *>(source))
        copy = new CTrovaPro2TouchControl(*trova, newIdentity);
    else
        copy = new CTouchControl(*source, newIdentity);
    copy->setPage(this);
    return copy;
}

CTouchControl *CTrovaPro2TouchPage::createControl(int type)
{
    return new CTrovaPro2TouchControl(type, this);
}
