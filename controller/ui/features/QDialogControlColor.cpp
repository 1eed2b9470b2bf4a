/*
 * Builds a colour dialog in which the sliders hold the colour being edited and the palette strip
 * holds the list it belongs to. A colour picked in a grid goes into the sliders first;
 * onSliderEdited then copies the slider colour to the current strip entry and emits colorEdited
 * for followers. Picking a strip entry runs the other way, from strip to sliders. Code that loads
 * the sliders blocks their signals, so that loading is not mistaken for an edit. m_color follows
 * the sliders only on accept, and custom colours are read from and written to the global settings
 * at each use.
 */
#include "QDialogControlColor.h"

#include "QControlColorPaletteEditable.h"
#include "QGlobalIni.h"
#include "QKvlStyle.h"
#include "QWidgetControlColorFavorites.h"
#include "QWidgetControlColorSliders.h"
#include "QWidgetGridColor.h"
#include "QtFeatureManager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QStringList>
#include <QVBoxLayout>

namespace {
const char *const CONTROL_COLOR_KEY = "colors";

// A missing key gives an empty list, so callers need no separate check for a first run.
QStringList controlColorStoredTexts()
{
    QGlobalIni settings;
    return settings.value(QString::fromLatin1(CONTROL_COLOR_KEY)).toStringList();
}

// Replaces the whole stored list, so callers read it, change it and pass all of it back, entries
// that do not read as colours included.
void controlColorStoreTexts(const QStringList &texts)
{
    QGlobalIni settings;
    settings.setValue(QString::fromLatin1(CONTROL_COLOR_KEY), texts);
}
} // namespace

QDialogControlColor::QDialogControlColor(QWidget *parent, QDialogButtonBox::StandardButtons buttons, int mode,
                                         bool palette)
    : QDialogColorEditBase(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel), m_mode(mode)
{
    // The base is built with Ok and Cancel, and this replaces them with the set asked for.
    // Replacing the set creates new button widgets, so polishButtons has to run afterwards.
    buttonBox()->setStandardButtons(buttons);
    polishButtons();
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    setTitle(tr("Color"));

    auto *content = new QVBoxLayout;
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);

    // The strip is created even when it is not to be seen, because onSliderEdited, applyColor and
    // paletteColors use it without a null check. getColors relies on this: it opens the dialog
    // with the strip hidden and still reads its result from it.
    m_palette = new QControlColorPaletteEditable(this);
    connect(m_palette, &QControlColorPaletteEditable::currentColorIndexChanged, this,
            &QDialogControlColor::onPalletteButtonClicked);
    content->addWidget(m_palette);
    if (palette) {
        auto *line = new QFrame(this);
        line->setObjectName(QStringLiteral("HLine"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        content->addWidget(line);
    } else {
        m_palette->hide();
    }

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sliders = new QWidgetControlColorSliders(this, mode);
    row->addWidget(m_sliders);
    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("VLine"));
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Plain);
    separator->setFixedWidth(int(QKvlStyle::scaledValue(float(2 * devicePixelRatioF()))));
    row->addWidget(separator);
    m_favorites = new QWidgetControlColorFavorites(this);
    row->addWidget(m_favorites);
    content->addLayout(row);

    const QtFeatureManager *featureManager = QtFeatureManager::instance();
    // Without a feature manager instance the static setting decides between a range of 100 and one
    // of 255.
    if (featureManager ? featureManager->isPercentMode() : QtFeatureManager::percentModeSetting())
        m_sliders->setRange(100, true);
    else
        m_sliders->setRange(255, false);

    m_basicGrid = new QWidgetGridColor(m_favorites);
    m_basicGrid->setTitle(tr("Basic colors"));
    m_basicGrid->fillBasicColors();
    m_favorites->addGrid(m_basicGrid);
    // In other modes m_temperatureGrid stays null, which the connection loop below allows for and
    // users of temperatureGrid() must check.
    if (mode == 0) {
        m_temperatureGrid = new QWidgetGridColor(m_favorites);
        m_temperatureGrid->setTitle(tr("Color temp"));
        m_temperatureGrid->fillTemperatureColors();
        m_favorites->addGrid(m_temperatureGrid);
    }
    m_customGrid = new QWidgetGridColor(m_favorites);
    m_customGrid->setTitle(tr("Custom Colors"));
    // Entries that do not read as colours are left out here and when one
    // is deleted (see onDeleteCustomColor).
    for (const QKvlColor &stored : storedCustomColors())
        m_customGrid->addCustomColor(stored);
    m_favorites->addGrid(m_customGrid);

    for (QWidgetGridColor *grid : {m_basicGrid, m_temperatureGrid, m_customGrid}) {
        if (!grid)
            continue;
        // Order matters: directly connected slots run in the order they were connected. The
        // sliders must take the clicked colour first, since onSliderEdited ignores the signal's
        // argument and reads the colour back from them.
        connect(grid, &QWidgetGridColor::gridButtonColorToggled, m_sliders,
                qOverload<QKvlColor>(&QWidgetControlColorSliders::setColor));
        connect(grid, &QWidgetGridColor::gridButtonColorToggled, this, &QDialogControlColor::onSliderEdited);
    }
    connect(m_sliders, qOverload<>(&QWidgetControlColorSliders::colorChanged), this,
            &QDialogControlColor::onSliderEdited);
    connect(m_favorites, &QWidgetControlColorFavorites::deleteCustomColor, this,
            &QDialogControlColor::onDeleteCustomColor);
    connect(m_favorites, &QWidgetControlColorFavorites::addCustomColor, this,
            &QDialogControlColor::onAddCustomColor);

    setContentLayout(content);
}

QDialogControlColor::~QDialogControlColor() = default;

// Entries that do not parse are only skipped, not removed from the settings, so positions in this
// list can be lower than positions in the stored texts.
QList<QKvlColor> QDialogControlColor::storedCustomColors()
{
    QList<QKvlColor> colors;
    for (const QString &text : controlColorStoredTexts()) {
        const QKvlColor color(text);
        if (color.isValid())
            colors.append(color);
    }
    return colors;
}

void QDialogControlColor::showResult()
{
    {
        // Without the blocker, colorChanged would reach onSliderEdited, which would mark the
        // dialog as edited and write the colour to the strip again.
        const QSignalBlocker blocker(m_sliders);
        m_sliders->setColor(m_color);
    }
    if (!m_color.isValid())
        m_palette->updateColors();
    // Followers get the colour as the sliders hold it, not m_color itself.
    emit colorEdited(m_sliders->color());
}

// Tells the opener's load from later changes: the first call records the colour to restore on
// cancel, and further calls count as edits. Callers must set m_color beforehand, because it is
// what gets recorded.
void QDialogControlColor::noteLoaded()
{
    if (m_loaded) {
        m_edited = true;
        return;
    }
    m_loaded = true;
    m_loadedColor = m_color;
}

void QDialogControlColor::applyColor(const QKvlColor &color)
{
    m_color = color;
    noteLoaded();
    // An empty strip has no entry to overwrite, so the colour becomes its single entry. Otherwise
    // only the current entry changes and the rest of the list is kept.
    if (m_palette->colors().isEmpty())
        m_palette->setSingleColor(color);
    else
        m_palette->setColorAt(m_palette->currentIndex(), color);
    showResult();
}

void QDialogControlColor::setColors(const QList<QKvlColor> &colors)
{
    // An empty list is shown as one invalid colour, so the strip is given an entry in this case
    // too.
    if (colors.isEmpty()) {
        m_color = QKvlColor();
        m_palette->setSingleColor(m_color);
    } else {
        // The first colour is the one loaded into the sliders and, on the first load, the one
        // restored on cancel.
        m_color = colors.first();
        m_palette->setColors(colors);
    }
    noteLoaded();
    showResult();
}

QList<QKvlColor> QDialogControlColor::paletteColors() const
{
    return m_palette->colors();
}

QKvlColor QDialogControlColor::getColor(const QKvlColor &color, QWidget *parent)
{
    QDialogControlColor dialog(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, 0, false);
    dialog.applyColor(color);
    if (dialog.exec() == QDialog::Accepted)
        return dialog.color();
    return QKvlColor();
}

QList<QKvlColor> QDialogControlColor::getColors(const QList<QKvlColor> &colors, QWidget *parent)
{
    QDialogControlColor dialog(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel, 0, false);
    dialog.setColors(colors);
    if (dialog.exec() == QDialog::Accepted)
        return dialog.paletteColors();
    return colors;
}

void QDialogControlColor::accept()
{
    // Slider edits do not touch m_color while the dialog is open, so color() would return an
    // outdated value without this copy.
    m_color = m_sliders->color();
    QDialogColorEditBase::accept();
}

void QDialogControlColor::reject()
{
    // Followers previewing the edits get the loaded colour back.
    if (m_edited)
        emit colorEdited(m_loadedColor);
    QDialogColorEditBase::reject();
}

// Updates the strip and the followers but leaves m_color alone until accept.
void QDialogControlColor::onSliderEdited()
{
    const QKvlColor edited = m_sliders->color();
    m_edited = true;
    m_palette->setColorAt(m_palette->currentIndex(), edited);
    emit colorEdited(edited);
}

void QDialogControlColor::onPalletteButtonClicked(int index)
{
    const QList<QKvlColor> colors = m_palette->colors();
    // The strip reports -1 when an entry goes while the first is current.
    if (index < 0 || index >= colors.size())
        return;
    m_color = colors.at(index);
    // Merely switching entries counts as an edit, because followers are now shown another colour
    // and need the loaded one back on cancel.
    m_edited = true;
    {
        // Unblocked, this load would run onSliderEdited and write to the strip in the middle of a
        // selection change. Followers are told once, by the emit below.
        const QSignalBlocker blocker(m_sliders);
        m_sliders->setColor(m_color);
    }
    emit colorEdited(m_color);
}

void QDialogControlColor::onAddCustomColor()
{
    const QKvlColor color = m_sliders->color();
    // A colour without any component would not read back as a colour.
    if (!color.isValid())
        return;
    // The text goes at the end of the stored list, the same order in which the constructor fills
    // the grid. onDeleteCustomColor matches swatch and text by position and depends on that order.
    QStringList texts = controlColorStoredTexts();
    texts.append(color.toString());
    controlColorStoreTexts(texts);
    m_customGrid->addCustomColor(color);
}

void QDialogControlColor::onDeleteCustomColor()
{
    QStringList texts = controlColorStoredTexts();
    // Read before removeSelectedColor changes the grid. A negative index keeps the loop from
    // running, and the stored list is written back as it was.
    const int selected = m_customGrid->selectedIndex();
    // The grid lists only the entries that read as colours: find the stored
    // entry of the selected swatch.
    int shown = -1;
    for (int i = 0; i < texts.size() && selected >= 0; ++i) {
        if (!QKvlColor(texts.at(i)).isValid())
            continue;
        // shown counts readable entries only. With the stored texts colour, unreadable, colour and
        // swatch 1 selected, i = 0 gives shown 0, i = 1 is skipped, and i = 2 gives shown 1, so
        // text 2 is removed.
        if (++shown == selected) {
            texts.removeAt(i);
            break;
        }
    }
    controlColorStoreTexts(texts);
    m_customGrid->removeSelectedColor();
}
