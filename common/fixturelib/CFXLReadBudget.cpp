#include "CFXLReadBudget.h"

#include <QXmlStreamReader>

namespace {

struct Totals
{
    int depth = 0;
    long long channels = 0;
    long long presets = 0;
};

thread_local Totals t_totals;

} // namespace

CFXLReadBudget::CFXLReadBudget()
{
    if (t_totals.depth++ == 0) {
        t_totals.channels = 0;
        t_totals.presets = 0;
    }
}

CFXLReadBudget::~CFXLReadBudget()
{
    --t_totals.depth;
}

bool CFXLReadBudget::check(QXmlStreamReader &xml, long long count, long long limit, const char *what)
{
    if (count <= limit)
        return true;
    if (!xml.hasError())
        xml.raiseError(QStringLiteral("%1 (more than %2)").arg(QString::fromLatin1(what)).arg(limit));
    return false;
}

bool CFXLReadBudget::takeChannel(QXmlStreamReader &xml)
{
    if (t_totals.depth == 0)
        return true;
    return check(xml, ++t_totals.channels, MaxChannels, "Too many channels in the profile");
}

bool CFXLReadBudget::takePresets(QXmlStreamReader &xml, int count)
{
    if (t_totals.depth == 0)
        return true;
    t_totals.presets += count;
    return check(xml, t_totals.presets, MaxPresets, "Too many presets in the profile");
}
