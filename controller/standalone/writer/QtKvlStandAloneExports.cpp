/*
 * Builds the lists as strings and writes no file itself. Each public method gathers one
 * QStringList per table row, and framedTable measures the columns and draws the frame;
 * triggerListText draws its own frame, since each rule gets a block of its own at one common
 * width. The texts pass through centredCell, which brings them to the exact width of their column,
 * so the bars stay aligned. Sorting by channel reads the address of each fixture, so the fixtures
 * are filtered before they are sorted.
 */
#include "QtKvlStandAloneExports.h"

#include "CArea.h"
#include "CDaliAddr.h"
#include "CFXLFixture.h"
#include "CFixture.h"
#include "CFixtureAddr.h"
#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSATrigger.h"
#include "CSATriggerAction.h"
#include "CSATriggerCondition.h"
#include "CScene.h"
#include "CShowArchi.h"
#include "QtKvlWord.h"
#include "sStandAloneModelInfo.h"

#include <algorithm>

namespace {

QString exportWord(const char *text)
{
    return QtKvlWord::tr(QString::fromLatin1(text));
}

// Each column takes its width, a space on either side and the bar to its left; the 1 is the
// closing bar. Widths 5 and 10 give 1 + 8 + 13 = 22, which is what exportDataRow draws with cells
// of 7 and 12 and three bars. Change the two together, or rows and frame lines no longer match.
int exportTableWidth(const QList<int> &widths)
{
    int total = 1;
    for (int w : widths)
        total += w + 3;
    return total;
}

QString exportSeparator(int total)
{
    return QString(total, QLatin1Char('-')) + QLatin1Char('\n');
}

QString exportTitleRow(const QString &title, int total)
{
    // The title gets the room between the outer bars and never widens the table: in a table 22
    // wide, a title longer than 20 characters is cut.
    return QStringLiteral("|%1|\n").arg(QtKvlStandAloneExports::centredCell(title, total - 2));
}

QString exportDataRow(const QStringList &cells, const QList<int> &widths)
{
    QString row;
    // The widths decide how many cells are drawn. value() gives an empty text for a cell the row
    // lacks, so a short row still fills the frame.
    for (int i = 0; i < widths.size(); ++i)
        row += QLatin1Char('|') + QtKvlStandAloneExports::centredCell(cells.value(i), widths.at(i) + 2);
    return row + QStringLiteral("|\n");
}

// The headers arrive translated, so a column fits the word of the current language as well as its
// longest cell. Sizes are QString sizes, the same measure centredCell pads to.
QList<int> exportColumnWidths(const QStringList &headers, const QList<QStringList> &rows)
{
    QList<int> widths;
    for (int i = 0; i < headers.size(); ++i) {
        int w = headers.at(i).size();
        for (const QStringList &row : rows)
            w = std::max(w, int(row.value(i).size()));
        widths << w;
    }
    return widths;
}

QString exportAddressCell(CFixture *fixture)
{
    const CFixtureAddr *address = fixture->getAddress();
    // A fixture without an address still shows its channel count, for example "- (4)".
    return QStringLiteral("%1 (%2)")
        .arg(address ? address->toString() : QStringLiteral("-"))
        .arg(fixture->getNumberOfChannels());
}

QString exportProfileCell(const CFixture *fixture)
{
    return fixture->getFXLFixture() ? fixture->getFXLFixture()->getFileKey() : QString();
}

QString exportZoneCell(const CFixture *fixture)
{
    return fixture->getArea() ? fixture->getArea()->getName() : exportWord("Global");
}

// Passing this test also guarantees a non-null address, which exportSortByChannel needs.
bool exportIsPatchedDmx(CFixture *fixture)
{
    return fixture && fixture->getKind() == 0 && fixture->isPatched() && fixture->getAddress();
}

// Ordered by linear channel number; fixtures on the same number keep their
// patch order, so an address conflict shows every fixture involved.
void exportSortByChannel(QList<CFixture *> &fixtures)
{
    // The comparison dereferences both addresses, so callers must drop fixtures without one first.
    std::stable_sort(fixtures.begin(), fixtures.end(), [](const CFixture *a, const CFixture *b) {
        return a->getAddress()->getAbsoluteChannel() < b->getAddress()->getAbsoluteChannel();
    });
}

} // namespace

QtKvlStandAloneExports::~QtKvlStandAloneExports() = default;

QString QtKvlStandAloneExports::centredCell(const QString &text, int width)
{
    if (width <= 0)
        return QString();
    // A text from a file may hold line breaks and other controls: each
    // becomes a space, so that the row keeps its width and its line; a pair
    // cut in two leaves no half behind.
    QString cut = text.left(width);
    for (int i = 0; i < cut.size(); ++i) {
        const QChar c = cut.at(i);
        // left() may cut between the halves of a pair: the high half then stands last and the i +
        // 1 test finds it. A low half at the start, or after anything but a high half, is lone
        // too.
        const bool lone = c.isHighSurrogate() ? i + 1 >= cut.size() || !cut.at(i + 1).isLowSurrogate()
                                              : c.isLowSurrogate() && (i == 0 || !cut.at(i - 1).isHighSurrogate());
        // The line and paragraph separators have Unicode categories of their own, so the control
        // test alone would let them through.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator
            || lone)
            cut[i] = QLatin1Char(' ');
    }
    // "abc" in a width of 10 leaves 7 spaces: 3 on the left, 4 on the right.
    const int left = (width - cut.size()) / 2;
    const int right = width - cut.size() - left;
    return QString(left, QLatin1Char(' ')) + cut + QString(right, QLatin1Char(' '));
}

QString QtKvlStandAloneExports::framedTable(const QString &title, const QStringList &headers,
                                            const QList<QStringList> &rows)
{
    // No rows means no text at all rather than an empty frame; the lists get their empty result
    // from here.
    if (rows.isEmpty())
        return QString();
    const QList<int> widths = exportColumnWidths(headers, rows);
    const int total = exportTableWidth(widths);
    const QString sep = exportSeparator(total);
    QString text = sep + exportTitleRow(title, total) + sep + QStringLiteral("\n\n") + sep + exportDataRow(headers, widths) + sep;
    for (const QStringList &row : rows)
        text += exportDataRow(row, widths);
    return text + sep;
}

QString QtKvlStandAloneExports::sceneListText(const CSAControllerDevice *controller) const
{
    if (!controller)
        return QString();
    QList<QStringList> rows;
    int counter = sStandAloneModelInfo::listsScenesFromOne(controller->deviceType()) ? 1 : 0;
    for (int p = 0; p < controller->pageCount(); ++p) {
        const CSADevicePage *page = controller->pageAt(p);
        // The counter runs on from page to page, so the index numbers the entries of the whole
        // controller. A null page is passed over, while a null entry still takes a row and a
        // number.
        for (int i = 0; page && i < page->sceneCount(); ++i, ++counter) {
            const CSAConfigScene *entry = page->sceneAt(i);
            const int number = controller->sceneNumber(entry);
            // The device number is written as two lower-case hexadecimal digits, so 10 reads 0a; a
            // negative one, for an entry without a number, reads "-".
            rows << QStringList{QString::number(counter + 1),
                                number < 0 ? QStringLiteral("-")
                                           : QStringLiteral("%1").arg(number, 2, 16, QLatin1Char('0')),
                                entry && entry->scene() ? entry->scene()->getName() : QString(),
                                page->name() + QStringLiteral(" (%1)").arg(p + 1)};
        }
    }
    return framedTable(controller->name() + QStringLiteral(" : ") + exportWord("Scenes"),
                       {exportWord("Index"), exportWord("Hexadecimal"), exportWord("Scene"), exportWord("Zone")}, rows);
}

QString QtKvlStandAloneExports::triggerListText(const CSAControllerDevice *controller) const
{
    if (!controller)
        return QString();
    // With false the port and jump rules come along with the time rules. The list is kept apart
    // from triggers because this method must delete these rules, but not the controller's own.
    QList<CSATrigger *> owned = deviceSceneTriggers(controller, false);
    QList<const CSATrigger *> triggers;
    for (const CSATrigger *t : owned)
        triggers << t;
    // With another engine the controller's list can hold time rules derived from the same entries,
    // which would then be listed twice.
    if (controller->nativeTsa()) {
        for (int i = 0; i < controller->triggerCount(false); ++i) {
            const CSATrigger *t = controller->triggerAt(i);
            if (t && t->isActive())
                triggers << t;
        }
    }
    QString text;
    if (!triggers.isEmpty()) {
        // All texts are gathered before anything is drawn, so that every rule's block gets the
        // width of the longest line of all. lines.at(k) belongs to triggers.at(k).
        QList<QStringList> lines;
        int longest = 0;
        for (const CSATrigger *t : triggers) {
            QStringList own;
            if (t->event())
                own << t->event()->description();
            for (int i = 0; i < t->conditionCount(); ++i)
                own << t->conditionAt(i)->description();
            for (int i = 0; i < t->actionCount(); ++i)
                own << t->actionAt(i)->description();
            for (const QString &line : own)
                longest = std::max(longest, int(line.size()));
            lines << own;
        }
        const QString event = exportWord("Event");
        const QString condition = exportWord("Condition");
        const QString action = exportWord("Action");
        const QList<int> widths{std::max({int(event.size()), int(action.size()), int(condition.size())}), longest};
        const int total = exportTableWidth(widths);
        const QString sep = exportSeparator(total);
        text = sep + exportTitleRow(controller->name() + QStringLiteral(" : ") + exportWord("Triggers"), total) + sep
               + QStringLiteral("\n\n");
        for (int k = 0; k < triggers.size(); ++k) {
            const CSATrigger *t = triggers.at(k);
            text += sep + exportTitleRow(t->name(), total) + sep;
            const QStringList &own = lines.at(k);
            // The texts lie in the order event, conditions, actions. With an event and two
            // conditions firstAction is 3: row 0 is the event, rows 1 and 2 are conditions, and
            // actions start at row 3. Without an event it is 2 and row 0 is a condition.
            const int firstAction = (t->event() ? 1 : 0) + t->conditionCount();
            for (int i = 0; i < own.size(); ++i) {
                const QString &label = (i == 0 && t->event()) ? event : (i < firstAction ? condition : action);
                text += exportDataRow({label, own.at(i)}, widths);
            }
            text += sep + QLatin1Char('\n');
        }
    }
    // Must stay after the last use of triggers, which holds the same pointers.
    qDeleteAll(owned);
    return text;
}

QString QtKvlStandAloneExports::patchTableText(const CShowArchi *show, bool byAddress, bool byZone)
{
    if (!show || (!byAddress && !byZone))
        return QString();
    QList<QStringList> rows;
    if (byAddress) {
        QList<CFixture *> fixtures;
        for (CFixture *f : const_cast<CShowArchi *>(show)->getFixtures()->toList()) {
            if (exportIsPatchedDmx(f))
                fixtures << f;
        }
        exportSortByChannel(fixtures);
        for (CFixture *f : fixtures)
            rows << QStringList{exportAddressCell(f), f->getDisplayName(), exportProfileCell(f), exportZoneCell(f)};
        return framedTable(exportWord("Patch"), {exportWord("Address"), exportWord("Name"), exportWord("Profile"), exportWord("Zone")}, rows);
    }
    for (int a = 0; a < show->getNumberOfAreas(); ++a) {
        CArea *area = show->getArea(a);
        if (!area)
            continue;
        QList<CFixture *> fixtures;
        for (CFixture *f : area->getFixtures().toList()) {
            if (!exportIsPatchedDmx(f))
                continue;
            // A fixture is taken under the area it names itself; one that names none is taken
            // under area 0, where its zone cell reads "Global".
            if (f->getArea() == area || (a == 0 && !f->getArea()))
                fixtures << f;
        }
        exportSortByChannel(fixtures);
        for (CFixture *f : fixtures)
            rows << QStringList{exportZoneCell(f), exportAddressCell(f), f->getDisplayName(), exportProfileCell(f)};
    }
    return framedTable(exportWord("Patch"), {exportWord("Zone"), exportWord("Address"), exportWord("Name"), exportWord("Profile")}, rows);
}

QString QtKvlStandAloneExports::patchText(const QList<CFixture *> &daliFixtures)
{
    QList<CFixture *> fixtures;
    // A default CDaliAddr stands for "no address yet": a fixture that equals it is left out like
    // one with a null address.
    const CDaliAddr unaddressed;
    for (CFixture *f : daliFixtures) {
        if (f && f->getAddress() && !(*f->getAddress() == unaddressed))
            fixtures << f;
    }
    exportSortByChannel(fixtures);
    QList<QStringList> rows;
    for (CFixture *f : fixtures)
        rows << QStringList{f->getAddress()->toString(), f->getDisplayName()};
    return framedTable(exportWord("Patch"), {exportWord("Address"), exportWord("Name")}, rows);
}
