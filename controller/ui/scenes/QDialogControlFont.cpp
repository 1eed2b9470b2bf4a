/*
 * Builds a font chooser from linked lists and reports the choice through onPreviewFont. The
 * writing system decides the families and the chosen family decides the styles; a new row or a
 * toggled effect ends in previewFont(), which restyles the sample. The lists and switches hold the
 * choice, and selectedFont() reads them and rewrites the three read-only fields. The constructor
 * has to create the widgets, fill the lists, connect them and only then select the given font, as
 * the later stages rely on the earlier ones.
 */
#include "QDialogControlFont.h"

#include "QButtonCheckBox.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
int controlFontScaled(float value)
{
    return int(QKvlStyle::scaledValue(value));
}
} // namespace

// The bits of features are tested separately: 5 is 1 + 4, so family and size stay usable while
// style, strikeout and underline are disabled. A disabled list is still filled and still takes the
// row set by selectFont(), so selectedFont() returns its value as well.
QDialogControlFont::QDialogControlFont(const QFont &font, int features, QWidget *parent)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel), m_features(features)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setTitle(tr("Customize Font"));

    auto *grid = new QGridLayout;
    grid->setContentsMargins(controlFontScaled(8), controlFontScaled(8), controlFontScaled(8), controlFontScaled(8));
    grid->setSpacing(controlFontScaled(12));
    // fieldOverList() assigns both member pointers through its reference parameters, so these
    // calls must come before any code that touches the lists.
    grid->addWidget(group(tr("Font"), fieldOverList(m_familyField, m_familyList), features & 1), 0, 0);
    QWidget *styleGroup = group(tr("Style"), fieldOverList(m_styleField, m_styleList), features & 2);
    styleGroup->setFixedWidth(controlFontScaled(150));
    grid->addWidget(styleGroup, 0, 1);
    QWidget *sizeGroup = group(tr("Size"), fieldOverList(m_sizeField, m_sizeList), features & 4);
    sizeGroup->setFixedWidth(controlFontScaled(50));
    grid->addWidget(sizeGroup, 0, 2);

    auto *effects = new QWidget(this);
    auto *effectsLayout = new QVBoxLayout(effects);
    effectsLayout->setContentsMargins(0, 0, 0, 0);
    effectsLayout->setSpacing(0);
    effectsLayout->addWidget(effectRow(m_strikeout, tr("Strikeout"), features & 8));
    effectsLayout->addWidget(effectRow(m_underline, tr("Underline"), features & 16));
    auto *leftColumn = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(leftColumn);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(controlFontScaled(10));
    leftLayout->addWidget(group(tr("Effects"), effects, true));
    m_writingSystem = new QKvlComboBox(this);
    leftLayout->addWidget(group(tr("Writing System"), m_writingSystem, true));
    grid->addWidget(leftColumn, 1, 0);

    m_sample = new QLineEdit(this);
    m_sample->setObjectName(QStringLiteral("Preview"));
    m_sample->setReadOnly(true);
    m_sample->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_sample->setText(QStringLiteral("AaBbYyZz"));
    m_sample->setAlignment(Qt::AlignCenter);
    grid->addWidget(group(tr("Sample"), m_sample, true), 1, 1, 1, -1);
    setContentLayout(grid);

    {
        // The first item added to an empty combo box becomes current, so index 0 is selected once
        // this loop has run. updateStyles(0) below depends on that, because currentFamilies()
        // reads the current index.
        const QSignalBlocker blocker(m_writingSystem);
        m_writingSystem->clear();
        for (QFontDatabase::WritingSystem system : QFontDatabase().writingSystems())
            m_writingSystem->addItem(QFontDatabase::writingSystemName(system));
    }
    updateFamilies(0);
    updateStyles(0);
    fillSizes();
    // The connections must exist before selectFont() runs: selecting the family row has to refill
    // the style list through updateStyles() before a style row is set. No outside object can be
    // connected to onPreviewFont until the constructor has returned.
    connectAll();
    selectFont(font);
}

QDialogControlFont::~QDialogControlFont() = default;

QWidget *QDialogControlFont::group(const QString &title, QWidget *content, bool enabled)
{
    auto *widget = new QWidget(this);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(controlFontScaled(4));
    layout->addWidget(new QLabel(title, widget));
    layout->addWidget(content);
    // Only the content is disabled; the title label above it keeps its normal look.
    if (!enabled) {
        content->setEnabled(false);
        content->setToolTip(tr("This feature is not available"));
    }
    return widget;
}

QWidget *QDialogControlFont::fieldOverList(QLineEdit *&field, QListWidget *&list)
{
    auto *widget = new QWidget(this);
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    field = new QLineEdit(widget);
    field->setReadOnly(true);
    list = new QListWidget(widget);
    layout->addWidget(field);
    layout->addWidget(list);
    return widget;
}

QWidget *QDialogControlFont::effectRow(QButtonCheckBox *&box, const QString &text, bool enabled)
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    box = new QButtonCheckBox(row, QString());
    layout->addWidget(box);
    layout->addWidget(new QLabel(text, row));
    layout->addStretch(1);
    if (!enabled) {
        row->setEnabled(false);
        row->setToolTip(tr("This feature is not available"));
    }
    return row;
}

// The combo box index is used directly as a position in writingSystems(), so the box must keep the
// order in which the constructor filled it. Without a valid index the list is empty.
QStringList QDialogControlFont::currentFamilies() const
{
    const QFontDatabase database;
    const QList<QFontDatabase::WritingSystem> systems = database.writingSystems();
    const int index = m_writingSystem->currentIndex();
    if (index < 0 || index >= systems.size())
        return QStringList();
    return database.families(systems.at(index));
}

void QDialogControlFont::updateFamilies(int writingSystem)
{
    const QFontDatabase database;
    const QList<QFontDatabase::WritingSystem> systems = database.writingSystems();
    {
        // Clearing the list would otherwise report row -1 and run updateStyles() and a preview on
        // a half-filled list.
        const QSignalBlocker blocker(m_familyList);
        m_familyList->clear();
        if (writingSystem >= 0 && writingSystem < systems.size())
            m_familyList->addItems(database.families(systems.at(writingSystem)));
    }
    // The blocker is gone by now, so once the lists are connected, the step from no row to row 0
    // refills the styles and updates the preview.
    m_familyList->setCurrentRow(0);
    if (m_familyList->currentItem())
        m_familyField->setText(m_familyList->currentItem()->text());
}

// The index is a family row, looked up in currentFamilies(), which gives the same order as the
// family list. With -1, for no family, the style list is left empty and its field is blanked.
void QDialogControlFont::updateStyles(int index)
{
    const QStringList families = currentFamilies();
    {
        const QSignalBlocker blocker(m_styleList);
        m_styleList->clear();
        if (index >= 0 && index < families.size())
            m_styleList->addItems(QFontDatabase().styles(families.at(index)));
    }
    m_styleList->setCurrentRow(0);
    m_styleField->setText(m_styleList->currentItem() ? m_styleList->currentItem()->text() : QString());
}

void QDialogControlFont::fillSizes()
{
    {
        const QSignalBlocker blocker(m_sizeList);
        m_sizeList->clear();
        // The rows follow standardSizes() one to one; selectFont() uses a position in that list as
        // the row, and selectedFont() turns the row's text back into a number.
        for (int size : QFontDatabase::standardSizes())
            m_sizeList->addItem(QString::number(size));
    }
    m_sizeList->setCurrentRow(0);
    if (m_sizeList->currentItem())
        m_sizeField->setText(m_sizeList->currentItem()->text());
}

void QDialogControlFont::connectAll()
{
    m_connections << connect(m_writingSystem, qOverload<int>(&QComboBox::currentIndexChanged), this,
                             &QDialogControlFont::updateFamilies);
    // This connection has to precede the family list's preview connection below. Slots run in the
    // order they were connected, so the styles belong to the new family by the time previewFont()
    // reads them.
    m_connections << connect(m_familyList, &QListWidget::currentRowChanged, this, &QDialogControlFont::updateStyles);
    for (QListWidget *list : {m_familyList, m_styleList, m_sizeList})
        m_connections << connect(list, &QListWidget::currentRowChanged, this,
                                 qOverload<int>(&QDialogControlFont::previewFont));
    for (QButtonCheckBox *box : {m_strikeout, m_underline})
        m_connections << connect(box, &QButtonCheckBox::toggled, this,
                                 qOverload<bool>(&QDialogControlFont::previewFont));
}

// Afterwards a new row neither refills the styles nor sends a preview, though the slots can still
// be called directly. Emptying the list makes a second call do nothing.
void QDialogControlFont::disconnectAll()
{
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
}

// Starts from the default QFont and sets just the parts that have a current row, so a missing
// family, style or size keeps the default.
QFont QDialogControlFont::selectedFont()
{
    QFont font;
    const QString family = m_familyList->currentItem() ? m_familyList->currentItem()->text() : QString();
    const QString style = m_styleList->currentItem() ? m_styleList->currentItem()->text() : QString();
    const int size = m_sizeList->currentItem() ? m_sizeList->currentItem()->text().toInt() : 0;
    if (!family.isEmpty())
        font.setFamily(family);
    if (!style.isEmpty())
        font.setStyleName(style);
    // QFont needs a point size above zero; 0 stands for no current size row.
    if (size > 0)
        font.setPointSize(size);
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeout->isChecked());
    m_familyField->setText(family);
    m_styleField->setText(style);
    m_sizeField->setText(size > 0 ? QString::number(size) : QString());
    return font;
}

void QDialogControlFont::selectFont(const QFont &font)
{
    const QStringList families = currentFamilies();
    // A family that the current writing system lacks gives -1, which clears the row and leaves no
    // styles to search. The writing system itself is not switched.
    m_familyList->setCurrentRow(families.indexOf(font.family()));
    const QStringList styles = m_familyList->currentRow() >= 0
                                   ? QFontDatabase().styles(families.at(m_familyList->currentRow()))
                                   : QStringList();
    m_styleList->setCurrentRow(styles.indexOf(QFontDatabase().styleString(font)));
    // A size that is not listed (or a font sized in pixels) takes the
    // nearest listed size, so that the dialog always has a size to give.
    const QList<int> sizes = QFontDatabase::standardSizes();
    // pointSizeF() is -1 for a font sized in pixels, so the search then looks for 12 points.
    const double wanted = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    int sizeRow = -1;
    for (int i = 0; i < sizes.size(); ++i) {
        // The strict comparison keeps the earlier size on a tie: 13 lies as far from 12 as from
        // 14, so it takes the 12 row.
        if (sizeRow < 0 || qAbs(sizes.at(i) - wanted) < qAbs(sizes.at(sizeRow) - wanted))
            sizeRow = i;
    }
    m_sizeList->setCurrentRow(sizeRow);
    m_strikeout->setChecked(font.strikeOut());
    m_underline->setChecked(font.underline());
}

// The argument is ignored, since the state is read from the widgets; it only lets the row signals
// connect here.
void QDialogControlFont::previewFont(int)
{
    const QFont chosen = selectedFont();
    // The sample is drawn at 12 points whatever size is chosen, so it shows family, style and
    // effects. The chosen size travels only in the signal.
    QFont sampleFont = QFontDatabase().font(chosen.family(), chosen.styleName(), 12);
    sampleFont.setUnderline(chosen.underline());
    sampleFont.setStrikeOut(chosen.strikeOut());
    m_sample->setFont(sampleFont);
    emit onPreviewFont(chosen);
}

void QDialogControlFont::previewFont(bool)
{
    previewFont(0);
}
