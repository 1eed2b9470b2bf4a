/*
 * Shows one broken link as a file name and a shortened path, and lets the user choose a
 * replacement. refresh() reads everything from the entry, so each change goes into the entry first
 * and is then shown by another refresh(). Of two path labels, one for an existing file and one for
 * a missing one, a single one is visible. The file and question dialogs can be replaced by
 * functions shared by all rows.
 */
#include "QtKvlBrokenLinkFixerTableItem.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVBoxLayout>

#include "BrokenLinkEntry.h"
#include "QBorderlessMessageBox.h"
#include "QKvlStyle.h"
#include "QtKvlWord.h"

namespace {
QString brokenLinkItemTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text), 0, -1, false);
}

int brokenLinkItemScaled(int v)
{
    return QKvlStyle::instance() ? int(QKvlStyle::instance()->scaled(v)) : v;
}

// The text elided in its middle to the width. Eliding lays out the whole
// text, and a path read from a project may be thousands of folders long;
// only as much of each end as the width holds can show, so a longer text is
// cut to its two ends first (the cut itself is never shown).
QString brokenLinkElided(const QFontMetrics &metrics, const QString &text, int width)
{
    // Doubles the kept length until both ends are wide enough. For 5000 characters in a width that
    // holds 40, the first round already does: 64 from each end, so 128 characters are laid out
    // instead of 5000. Texts of up to 128 characters skip the loop.
    for (int keep = 64; 2 * keep < text.size(); keep *= 2) {
        int head = keep;
        // A character outside the basic plane takes two code units. If the cut falls between them,
        // the end grows by one so that no half is left; the tail does the same below.
        if (text.at(head - 1).isHighSurrogate())
            ++head;
        int tail = keep;
        if (text.at(text.size() - tail).isLowSurrogate())
            ++tail;
        const QString left = text.left(head);
        const QString right = text.right(tail);
        // Both ends must exceed the width on their own. Then the seam between them lies inside the
        // part that eliding removes.
        if (metrics.horizontalAdvance(left) > width && metrics.horizontalAdvance(right) > width)
            return metrics.elidedText(left + right, Qt::ElideMiddle, width);
    }
    return metrics.elidedText(text, Qt::ElideMiddle, width);
}

// Shared by all rows. While they are empty, onEditClicked() opens the real dialogs.
QtKvlBrokenLinkFixerTableItem::FileChooser g_brokenLinkChooser;
QtKvlBrokenLinkFixerTableItem::Question g_brokenLinkQuestion;
} // namespace

QtKvlBrokenLinkFixerTableItem::QtKvlBrokenLinkFixerTableItem(BrokenLinkEntry *entry, QWidget *parent)
    : QWidget(parent)
    , m_entry(entry)
{
    auto *row = new QHBoxLayout(this);
    const int m = brokenLinkItemScaled(10);
    row->setContentsMargins(m, m, m, m);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(brokenLinkItemScaled(5));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Name"));
    // The maximum widths set here are also the widths to which refresh() elides the texts.
    m_name->setMaximumWidth(brokenLinkItemScaled(200));
    m_pathOk = new QLabel(this);
    m_pathOk->setObjectName(QStringLiteral("PathOK"));
    m_pathOk->setMaximumWidth(brokenLinkItemScaled(250));
    m_pathKo = new QLabel(this);
    m_pathKo->setObjectName(QStringLiteral("PathKO"));
    m_pathKo->setMaximumWidth(brokenLinkItemScaled(250));
    texts->addWidget(m_name);
    texts->addWidget(m_pathOk);
    texts->addWidget(m_pathKo);
    row->addLayout(texts);
    row->addStretch(1);
    m_edit = new QPushButton(brokenLinkItemTr("Edit"), this);
    m_edit->setObjectName(QStringLiteral("StandardButton"));
    m_edit->setFixedSize(brokenLinkItemScaled(60), brokenLinkItemScaled(20));
    row->addWidget(m_edit);
    setMinimumHeight(brokenLinkItemScaled(55));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_edit, &QPushButton::clicked, this, &QtKvlBrokenLinkFixerTableItem::onEditClicked);
    // Comes last because it writes to the labels created above.
    refresh();
}

QtKvlBrokenLinkFixerTableItem::~QtKvlBrokenLinkFixerTableItem() = default;

void QtKvlBrokenLinkFixerTableItem::setFileChooser(FileChooser chooser)
{
    g_brokenLinkChooser = std::move(chooser);
}

void QtKvlBrokenLinkFixerTableItem::setQuestion(Question question)
{
    g_brokenLinkQuestion = std::move(question);
}

// Keeps the first two parts and the last two and replaces each one between by "...", so the depth
// stays visible: "/home/a/b/c/d.wav" becomes "/home/.../.../c/d.wav", the empty part before the
// first slash counting as one. Paths of up to four parts come back unchanged.
QString QtKvlBrokenLinkFixerTableItem::shortenedPath(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    QString result = parts.value(0);
    for (int i = 1; i < parts.size(); ++i) {
        result += QLatin1Char('/');
        result += (i < 2 || i > parts.size() - 3) ? parts.at(i) : QStringLiteral("...");
    }
    return result;
}

void QtKvlBrokenLinkFixerTableItem::refresh()
{
    if (!m_entry)
        return;
    const QString shown = m_entry->shownPath();
    m_shortPath = shortenedPath(shown);
    m_nameText = m_entry->recordedFileName();
    // A folder of that name does not count as existing. The test uses the full path, not the
    // shortened one.
    m_exists = QFileInfo(shown).isFile();
    m_name->setText(brokenLinkElided(QFontMetrics(m_name->font()), m_nameText, m_name->maximumWidth()));
    m_name->setToolTip(m_nameText);
    // Both path labels have one font and one width: the path is elided once.
    QString elided;
    for (QLabel *label : {m_pathKo, m_pathOk}) {
        // The first label always elides, as the string is still null. The second reuses the result
        // unless its font or maximum width differs.
        if (elided.isNull() || label->font() != m_pathKo->font() || label->maximumWidth() != m_pathKo->maximumWidth())
            elided = brokenLinkElided(QFontMetrics(label->font()), m_shortPath, label->maximumWidth());
        label->setText(elided);
        label->setToolTip(m_shortPath);
    }
    m_pathOk->setVisible(m_exists);
    m_pathKo->setVisible(!m_exists);
}

void QtKvlBrokenLinkFixerTableItem::onEditClicked()
{
    if (!m_entry)
        return;
    const QString name = m_entry->recordedFileName();
    // A second edit starts from the path chosen before, a first one from the current folder.
    const QString folder = m_entry->isFixed() ? m_entry->newPath() : QDir::currentPath();
    // Takes what follows the last dot: "take.2.wav" gives "*.wav".
    const QString filter = QStringLiteral("*.%1").arg(name.section(QLatin1Char('.'), -1));
    const QString caption = brokenLinkItemTr("Open File") + QStringLiteral(" : ") + name;
    const QString chosen = g_brokenLinkChooser ? g_brokenLinkChooser(caption, folder, filter)
                                               : QFileDialog::getOpenFileName(this, caption, folder, filter);
    // An empty result means the dialog was cancelled; the entry stays as it is.
    if (chosen.isEmpty())
        return;
    const QFileInfo file(chosen);
    // An exact comparison, case included: "Clip.wav" for "clip.wav" leads to the question below.
    if (file.fileName() == name) {
        m_entry->setNewPath(file.absoluteDir().filePath(name));
        refresh();
        return;
    }
    const QString text = brokenLinkItemTr("The selected file has a different name from the original file")
                         + QStringLiteral(".\n")
                         + QStringLiteral("%1 : %2\n%3 : %4\n\n")
                               .arg(brokenLinkItemTr("Original file name"), name, brokenLinkItemTr("Chosen file name"),
                                    file.fileName())
                         + brokenLinkItemTr("Do you still wish to use this new path") + QStringLiteral(" ?");
    const bool yes = g_brokenLinkQuestion ? g_brokenLinkQuestion(caption, text)
                                          : QBorderlessMessageBox::question(this, caption, text);
    if (!yes)
        return;
    // Stored only after the user agrees; refresh() then shows the new path and tests it.
    m_entry->setNewPath(chosen);
    refresh();
}

// A plain QWidget subclass does not paint its style-sheet background by itself; drawing PE_Widget
// through the style does it.
void QtKvlBrokenLinkFixerTableItem::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
