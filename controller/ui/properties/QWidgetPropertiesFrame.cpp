/*
 * Shows the settings of the selected plan frames in one list of editors and writes each edit to
 * all of them. The frames and their snapshots are two lists with matching indexes: a snapshot
 * holds a frame's settings as of the last refresh. While a value is being dragged, typed or
 * picked, preview() changes the live frames and leaves the snapshots alone. A finished edit goes
 * through commit(), which takes the old value from the snapshot and the new one from the editor
 * and pushes one undo step. A cancel writes the snapshot values back.
 */
#include "QWidgetPropertiesFrame.h"

#include "C2DFrameItem.h"
#include "CShowArchi.h"
#include "CShowWithScene.h"
#include "EditFrameItemCommand.h"
#include "KvlUndoStack.h"
#include "PropertiesShowLookup.h"
#include "QButtonCheckBox.h"
#include "QButtonColor.h"
#include "QControlColorPalettePreset.h"
#include "QDialogControlFont.h"
#include "QFixtureView.h"
#include "QGlobalIni.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QKvlStyle.h"
#include "QSliderCustom.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesListItem.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlWord.h"
#include "WidgetKit.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>

#include <climits>
#include <cmath>

namespace {

QString framePanelTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text));
}

// The opacity in percent of a background colour (its alpha).
int framePanelOpacity(const QColor &color)
{
    // Rounds instead of truncating, because a stored alpha may lie slightly beside the percentage
    // it was set from: 0.28999 must read as 29, not 28. The opacity commit relies on this to
    // recognise an unchanged value.
    return int(std::lround(color.alphaF() * 100.0));
}

// Puts two number fields into one row. The captions are translated here, so callers pass the plain
// words. Both fields move under the returned holder, which then owns them; the stretch of 1 shares
// the spare width between the fields and leaves the captions at their natural size.
QWidget *framePanelPair(QWidget *parent, const char *first, QKvlIntEdit *a, const char *second, QKvlIntEdit *b)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label1 = new QLabel(framePanelTr(first), holder);
    label1->setContentsMargins(0, 0, 0, 0);
    auto *label2 = new QLabel(framePanelTr(second), holder);
    label2->setContentsMargins(0, 0, 0, 0);
    a->setParent(holder);
    b->setParent(holder);
    layout->addWidget(label1);
    layout->addWidget(a, 1);
    layout->addWidget(label2);
    layout->addWidget(b, 1);
    return holder;
}

} // namespace

// Builds only the rows that make sense for the whole selection. Editors that don't fit it are not
// created, which is why the other methods test the pointers before use. The editors get most of
// their values from updateProperties(), not here.
QWidgetPropertiesFrame::QWidgetPropertiesFrame(const QList<C2DFrameItem *> &frames, QWidgetPropertiesView *dock)
    : QWidgetProperties(dock)
    , m_dock(dock)
{
    for (C2DFrameItem *frame : frames) {
        // Null entries and repeats are skipped, so a frame takes part once in each edit. Both
        // lists grow together; everything below relies on m_snapshots[i] belonging to m_frames[i].
        if (frame && !m_frames.contains(frame)) {
            m_frames.append(frame);
            m_snapshots.append(frame->settings());
        }
    }
    updateKindFlags();
    // With no frame there are no editors at all, and m_layer stays the mark for that:
    // connectEditors() and updateProperties() return early when it is missing.
    if (m_frames.isEmpty()) {
        qDebug() << "QWidgetPropertiesFrame initialized with NULL Frame !";
        return;
    }
    const bool label = m_kindFlags & SomeLabel;
    const bool image = m_kindFlags & SomeImage;
    const bool shape = m_kindFlags & SomeShape;
    // The Some flags can be set together in a mixed selection, so the exclusive cases are worked
    // out here. A rectangle with a picture gives shape and image: size and opacity are shown, but
    // no colours, corner or picture name.
    const bool shapesOnly = shape && !image && !label;
    const bool labelsOnly = label && !image && !shape;

    m_layer = new QKvlComboBox(this);
    // The order matters: the index in this list is stored as the layer number, so 0 is the
    // background and 2 the foreground. Reordering the entries would change what saved numbers mean
    // in the panel.
    m_layer->addItems({framePanelTr("Background"), framePanelTr("Middleground"), framePanelTr("Foreground")});
    addItem(framePanelTr("Layer"), m_layer);
    m_x = new QKvlIntEdit(this);
    m_x->setObjectName(QStringLiteral("PositionX"));
    m_y = new QKvlIntEdit(this);
    for (QKvlIntEdit *edit : {m_x, m_y}) {
        edit->setRange(-INT_MAX, INT_MAX);
        // One frame that can't be moved locks the position for the whole selection, since an edit
        // is written to all of the frames.
        edit->setLocked(!(m_kindFlags & AllMovable));
    }
    addItem(framePanelTr("Position"), framePanelPair(this, "X", m_x, "Y", m_y));
    // Unlike position, which is shown locked, the angle row is left out entirely when a frame in
    // the selection can't be rotated.
    if (m_kindFlags & AllRotatable) {
        m_angle = new QKvlIntEdit(this);
        m_angle->setRange(-180, 180);
        addItem(framePanelTr("Angle"), m_angle);
    }
    if ((shape || image) && !label) {
        m_width = new QKvlIntEdit(this);
        m_height = new QKvlIntEdit(this);
        for (QKvlIntEdit *edit : {m_width, m_height}) {
            // The lower limit of 12 is the same one the width and height commits enforce; change
            // them together.
            edit->setRange(12, INT_MAX);
            edit->setEnabled(m_kindFlags & AllResizable);
        }
        addItem(framePanelTr("Size"), framePanelPair(this, "Width", m_width, "Height", m_height));
    }
    if (shapesOnly) {
        // The swatch starts with the colour of the last frame, the one whose values the panel
        // shows throughout.
        m_background = new QControlColorPalettePreset(this, 0, QKvlColor(m_frames.last()->backColor()));
        addItem(framePanelTr("Background color"), m_background);
    }
    if (image && !shape && !label) {
        m_picture = new QLabel(this);
        addItem(framePanelTr("Image"), m_picture);
    }
    if ((shape || image) && !label) {
        m_opacity = new QSliderCustom(this);
        m_opacity->setOrientation(Qt::Horizontal);
        m_opacity->setRange(0, 100);
        addItem(framePanelTr("Opacity"), m_opacity);
    }
    // A corner radius is offered only if every frame is a rectangle; one other shape in the
    // selection removes the row.
    if (shapesOnly && (m_kindFlags & AllRectangles)) {
        m_corner = new QSliderCustom(this);
        m_corner->setOrientation(Qt::Horizontal);
        m_corner->setRange(0, 100);
        addItem(framePanelTr("Corner radius"), m_corner);
    }
    if (shapesOnly) {
        m_borderColor = new QControlColorPalettePreset(this, 0, QKvlColor(m_frames.last()->borderColor()));
        addItem(framePanelTr("Border color"), m_borderColor);
        m_border = new QSliderCustom(this);
        m_border->setOrientation(Qt::Horizontal);
        m_border->setRange(0, 30);
        addItem(framePanelTr("Border thickness"), m_border);
    }
    if (labelsOnly) {
        m_textColor = new QControlColorPalettePreset(this, 0, QKvlColor(m_frames.last()->textColor()));
        addItem(framePanelTr("Text color"), m_textColor);
        // The text and, beside it, the button of the font dialog.
        auto *textRow = new QWidget(this);
        auto *textLayout = new QHBoxLayout(textRow);
        textLayout->setContentsMargins(0, 0, 0, 0);
        m_text = new QTextEdit(textRow);
        m_text->setFixedHeight(int(QKvlStyle::scaledValue(24)));
        m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // The filter lets eventFilter() see the text field lose focus, which is the moment a typed
        // text is committed.
        m_text->installEventFilter(this);
        m_fontButton = new QPushButton(QStringLiteral("F"), textRow);
        m_fontButton->setObjectName(QStringLiteral("FontButton"));
        m_fontButton->setFixedSize(int(QKvlStyle::scaledValue(16)), int(QKvlStyle::scaledValue(16)));
        m_fontButton->setToolTip(framePanelTr("Font"));
        textLayout->addWidget(m_text, 1);
        textLayout->addWidget(m_fontButton);
        addItem(framePanelTr("Text"), textRow);
        m_vertical = new QButtonCheckBox(this, QString());
        addItem(framePanelTr("Vertical"), m_vertical);
    }
    connectEditors();
}

// The kind comes from the snapshot. An empty list, as after all frames have been dropped, also
// gives "Multiple items", because only a size of exactly one is treated as a single item.
QString QWidgetPropertiesFrame::title() const
{
    if (m_frames.size() != 1)
        return QStringLiteral("Multiple items");
    const int kind = m_snapshots.value(0).kind;
    return kind == C2DFrameItem::Label ? QStringLiteral("Label")
           : kind == C2DFrameItem::Image ? QStringLiteral("Image")
                                         : QStringLiteral("Frame");
}

// Gives one entry for each row, with an empty string for a row without a label, so positions in
// the result match those in items().
QStringList QWidgetPropertiesFrame::rowLabels() const
{
    QStringList labels;
    for (QWidgetPropertiesListItem *item : items())
        labels << (item->label() ? item->label()->text() : QString());
    return labels;
}

// Sums up the selection in one set of bits. The All bits start set and are cleared by the first
// frame that fails the test; the Some bits start clear and are set by the first frame that fits. A
// rectangle plus a label ends with SomeShape and SomeLabel set and AllRectangles cleared. Kinds
// are read from the snapshots, so these must already match m_frames.
void QWidgetPropertiesFrame::updateKindFlags()
{
    int flags = AllMovable | AllRotatable | AllResizable | AllRectangles;
    for (int i = 0; i < m_frames.size(); ++i) {
        const int kind = m_snapshots.at(i).kind;
        const quint16 transform = m_frames.at(i)->transformFlags();
        if (kind == C2DFrameItem::Label)
            flags |= SomeLabel;
        else if (kind == C2DFrameItem::Image)
            flags |= SomeImage;
        else
            flags |= SomeShape;
        if (!(transform & C2DFrameItemSettings::Movable))
            flags &= ~AllMovable;
        if (!(transform & C2DFrameItemSettings::Rotatable))
            flags &= ~AllRotatable;
        if (!(transform & C2DFrameItemSettings::Resizable))
            flags &= ~AllResizable;
        if (kind != C2DFrameItem::Rectangle)
            flags &= ~AllRectangles;
    }
    m_kindFlags = flags;
}

// Does nothing unless the selection consists of labels only, as the text field exists just then.
// The text is selected so that typing replaces it.
void QWidgetPropertiesFrame::focusText()
{
    if (!m_text)
        return;
    m_text->setFocus();
    m_text->selectAll();
}

// Wires each editor in pairs: the signal for a value still changing goes to a preview slot, the
// one for the final value to an edit slot. Calling this twice without disconnectEditors() in
// between would run each slot twice per change.
void QWidgetPropertiesFrame::connectEditors()
{
    if (!m_layer)
        return;
    connect(m_layer, qOverload<int>(&QKvlComboBox::currentIndexChanged), this, &QWidgetPropertiesFrame::onLayerChanged);
    connect(m_x, &QKvlIntEdit::valueChanging, this, &QWidgetPropertiesFrame::onXPosPreview);
    connect(m_x, &QKvlIntEdit::valueChanged, this, &QWidgetPropertiesFrame::onXPosEdited);
    connect(m_y, &QKvlIntEdit::valueChanging, this, &QWidgetPropertiesFrame::onYPosPreview);
    connect(m_y, &QKvlIntEdit::valueChanged, this, &QWidgetPropertiesFrame::onYPosEdited);
    if (m_angle) {
        connect(m_angle, &QKvlIntEdit::valueChanging, this, &QWidgetPropertiesFrame::onAnglePreview);
        connect(m_angle, &QKvlIntEdit::valueChanged, this, &QWidgetPropertiesFrame::onAngleEdited);
    }
    if (m_width) {
        connect(m_width, &QKvlIntEdit::valueChanging, this, &QWidgetPropertiesFrame::onWidthPreview);
        connect(m_width, &QKvlIntEdit::valueChanged, this, &QWidgetPropertiesFrame::onWidthEdited);
        connect(m_height, &QKvlIntEdit::valueChanging, this, &QWidgetPropertiesFrame::onHeightPreview);
        connect(m_height, &QKvlIntEdit::valueChanged, this, &QWidgetPropertiesFrame::onHeightEdited);
    }
    // A slider also sends valueChanged while it is dragged. The edit slots ignore that as long as
    // the slider is down, and the release then calls them with the final value, so a drag makes
    // one undo step. Changes by key or wheel come with the slider up and are committed at once.
    // The lambda is bound to this object, so disconnectEditors() removes it too.
    auto slider = [this](QSliderCustom *s, void (QWidgetPropertiesFrame::*preview)(int),
                         void (QWidgetPropertiesFrame::*edited)(int)) {
        if (!s)
            return;
        connect(s, &QSliderCustom::sliderMoved, this, preview);
        connect(s, &QSliderCustom::valueChanged, this, edited);
        connect(s, &QSliderCustom::sliderReleased, this, [this, s, edited] { (this->*edited)(s->value()); });
    };
    slider(m_opacity, &QWidgetPropertiesFrame::onBackgroundOpacityPreview,
           &QWidgetPropertiesFrame::onBackgroundOpacityEdited);
    slider(m_corner, &QWidgetPropertiesFrame::onCornerRadiusPreview, &QWidgetPropertiesFrame::onCornerRadiusEdited);
    slider(m_border, &QWidgetPropertiesFrame::onBorderThicknessPreview,
           &QWidgetPropertiesFrame::onBorderThicknessEdited);
    // Colour pickers have a third outcome besides changing and changed: on cancel the previewed
    // colour has to be taken back from the frames.
    auto colours = [this](QControlColorPalettePreset *control, void (QWidgetPropertiesFrame::*preview)(QKvlColor),
                          void (QWidgetPropertiesFrame::*edited)(QKvlColor), void (QWidgetPropertiesFrame::*cancel)()) {
        if (!control)
            return;
        connect(control, &QControlColorPalettePreset::onPickerColorChanging, this, preview);
        connect(control, &QControlColorPalettePreset::onPickerColorChanged, this, edited);
        connect(control, &QControlColorPalettePreset::onPickerColorCanceled, this, cancel);
    };
    colours(m_background, &QWidgetPropertiesFrame::onColorBackgroundPreview,
            &QWidgetPropertiesFrame::onColorBackgroundEdited, &QWidgetPropertiesFrame::onColorBackgroundCancel);
    colours(m_borderColor, &QWidgetPropertiesFrame::onColorBorderPreview, &QWidgetPropertiesFrame::onColorBorderEdited,
            &QWidgetPropertiesFrame::onColorBorderCancel);
    colours(m_textColor, &QWidgetPropertiesFrame::onTextColorPreview, &QWidgetPropertiesFrame::onTextColorEdited,
            &QWidgetPropertiesFrame::onTextColorCancel);
    if (m_text) {
        // Only the preview is connected here. The commit of a text comes from eventFilter(), so
        // that typing a word doesn't leave one undo step per letter.
        connect(m_text, &QTextEdit::textChanged, this, &QWidgetPropertiesFrame::onTextPreview);
        connect(m_fontButton, &QPushButton::clicked, this, &QWidgetPropertiesFrame::onOpenFontDialog);
        connect(m_vertical, &QButtonCheckBox::toggled, this, &QWidgetPropertiesFrame::onChangeOrientation);
    }
}

// Cuts the connections from the editors to this panel, leaving those to other objects and the
// event filter on the text field in place. An editor newly wired in connectEditors() has to be
// added to this list, or each refresh would connect it once more and treat the filled-in value as
// an edit.
void QWidgetPropertiesFrame::disconnectEditors()
{
    for (QObject *editor : {static_cast<QObject *>(m_layer), static_cast<QObject *>(m_x),
                            static_cast<QObject *>(m_y), static_cast<QObject *>(m_angle),
                            static_cast<QObject *>(m_width), static_cast<QObject *>(m_height),
                            static_cast<QObject *>(m_opacity), static_cast<QObject *>(m_corner),
                            static_cast<QObject *>(m_border), static_cast<QObject *>(m_text),
                            static_cast<QObject *>(m_fontButton),
                            static_cast<QObject *>(m_vertical), static_cast<QObject *>(m_background),
                            static_cast<QObject *>(m_borderColor), static_cast<QObject *>(m_textColor)}) {
        if (editor)
            disconnect(editor, nullptr, this, nullptr);
    }
}

void QWidgetPropertiesFrame::dropStaleFrames()
{
    // Items an undo took off the plan drop out (searched by pointer).
    auto *show = dynamic_cast<CShowWithScene *>(PropertiesShowLookup::show());
    // Runs backwards so that a removal doesn't shift entries still to be visited. Both lists lose
    // the same index to stay matched. Without a show, all frames are dropped. Call this before
    // reading from a stored frame pointer, as the frame may have left the plan since the last
    // refresh.
    for (int i = m_frames.size() - 1; i >= 0; --i) {
        if (!show || !show->getFrames().contains(m_frames.at(i))) {
            m_frames.removeAt(i);
            m_snapshots.removeAt(i);
        }
    }
}

// Reloads snapshots and editors from the live frames. The order counts: stale frames go first,
// then the snapshots are taken, then the editors are filled while disconnected, so that setting a
// value isn't mistaken for a user's edit.
void QWidgetPropertiesFrame::updateProperties()
{
    dropStaleFrames();
    if (m_frames.isEmpty() || !m_layer)
        return;
    // From here on these values are the starting point: cancels return to them and the next undo
    // steps use them as the old state.
    for (int i = 0; i < m_frames.size(); ++i)
        m_snapshots[i] = m_frames.at(i)->settings();
    disconnectEditors();
    updateKindFlags();
    // With several frames the fields show the last one's values, though an edit goes to all of
    // them.
    const C2DFrameItemSettings &last = m_snapshots.last();
    m_layer->setCurrentIndex(last.layer);
    // The fraction is cut off for display: 10.6 shows as 10. The commit compares the same way, so
    // the hidden fraction alone doesn't count as a change.
    m_x->setValue(int(last.position.x()));
    m_y->setValue(int(last.position.y()));
    if (m_angle && (m_frames.last()->transformFlags() & C2DFrameItemSettings::Rotatable))
        m_angle->setValue(int(last.angle));
    if (m_width) {
        m_width->setValue(last.size.width());
        m_height->setValue(last.size.height());
    }
    // A frame without a valid background colour is shown as fully opaque, since black stands in
    // for it with an alpha of 1.
    if (m_opacity)
        m_opacity->setValue(framePanelOpacity(last.backColor.isValid() ? last.backColor : QColor(Qt::black)));
    if (m_corner)
        m_corner->setValue(int(last.cornerRoundness));
    if (m_border)
        m_border->setValue(int(last.borderThickness));
    // Background and border swatches show the pure colour. The alpha of the background appears in
    // the opacity slider instead, and a half transparent red still shows as red.
    auto opaque = [](QColor color) {
        color.setAlpha(255);
        return QKvlColor(color);
    };
    if (m_background)
        m_background->paintSwatch()->setColor(opaque(last.backColor), false);
    if (m_borderColor)
        m_borderColor->paintSwatch()->setColor(opaque(last.borderColor), false);
    if (m_textColor)
        m_textColor->paintSwatch()->setColor(QKvlColor(last.textColor), false);
    if (m_picture) {
        // Takes the part after the last slash, so "pictures/logo.png" shows as "logo.png"; the
        // tooltip keeps the whole path.
        m_picture->setText(last.mediaPath.section(QLatin1Char('/'), -1));
        m_picture->setToolTip(last.mediaPath);
    }
    if (m_text) {
        m_text->setPlainText(last.text);
        m_vertical->setChecked(last.fontFlags & C2DFrameItemSettings::VerticalText);
    }
    connectEditors();
}

// Redraws the plan if the main window has one open; without a window or with another kind of view
// it does nothing.
void QWidgetPropertiesFrame::refreshPlan()
{
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    if (auto *plan = qobject_cast<QFixtureView *>(window ? window->fixtureView() : nullptr))
        plan->updateView();
}

// Applies a passing value to the live frames and redraws, with no undo step. The snapshots stay
// untouched, which is what lets commit() and the cancel methods find the value from before the
// preview.
template <class Preview>
void QWidgetPropertiesFrame::preview(QWidget *editor, Preview apply)
{
    dropStaleFrames();
    for (C2DFrameItem *frame : qAsConst(m_frames)) {
        // Keeps the editor quiet while a frame changes, so an update that comes back to it can't
        // start another preview. The font preview has no editor and passes null, which
        // QSignalBlocker accepts.
        QSignalBlocker blocker(editor);
        apply(frame);
    }
    refreshPlan();
}

// Turns a finished edit into one undo step for all frames. The change function gets the snapshot,
// the old record and the new record, and returns whether this frame needs the step. Example: x was
// 100 at the last refresh and a preview moved it to 140. The live frame already says 140, so the
// function puts 100 into the old record and 140 into the new one; undo then goes back to 100.
template <class Change>
void QWidgetPropertiesFrame::commit(QWidget *editor, Change change)
{
    dropStaleFrames();
    if (m_frames.isEmpty())
        return;
    QList<C2DFrameItemSettings> olds;
    QList<C2DFrameItemSettings> news;
    bool any = false;
    for (int i = 0; i < m_frames.size(); ++i) {
        // Both records start as the live settings, so fields the edit doesn't touch are equal in
        // old and new and the step leaves them alone.
        C2DFrameItemSettings before = m_frames.at(i)->settings();
        C2DFrameItemSettings after = before;
        if (change(m_snapshots.at(i), before, after))
            any = true;
        // Unchanged frames are recorded as well, since the command matches frames, old and new
        // records by index.
        olds.append(before);
        news.append(after);
    }
    // Nothing changed: no step (and the previews are already undone).
    if (!any) {
        refreshPlan();
        return;
    }
    // Lasts until the end of the method and so covers the push: what the command does to this
    // editor is not taken for a new edit.
    QSignalBlocker blocker(editor);
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    auto *command = new EditFrameItemCommand(m_frames, olds, news, nullptr, window ? window->fixtureView() : nullptr);
    connectUpdateView(command, m_dock);
    pushUndoCommand(command);
}

void QWidgetPropertiesFrame::onLayerChanged(int index)
{
    commit(m_layer, [index](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        // An index of -1 means the combo box has no selection and must not be stored as a layer.
        if (index < 0 || index == snap.layer)
            return false;
        old.layer = snap.layer;
        now.layer = index;
        return true;
    });
}

// Sets x alone and keeps each frame's own y. Frames at (10, 5) and (40, 9) given x 20 land at (20,
// 5) and (20, 9), so they line up.
void QWidgetPropertiesFrame::onXPosPreview(int value)
{
    preview(m_x, [value](C2DFrameItem *f) { f->setPosition(QPointF(value, f->position().y())); });
}

void QWidgetPropertiesFrame::onXPosEdited(int value)
{
    commit(m_x, [value](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        // The old position has to come from the snapshot, because a preview may already have moved
        // the live frame. The other commits with a preview do the same for their field.
        old.position = snap.position;
        // The comparison is in whole numbers, as the field shows them: a frame at 10.6 with 10 in
        // the field, and no preview in between, gives no step and keeps its fraction.
        if (int(snap.position.x()) == value)
            return old.position != now.position;
        now.position = QPointF(value, now.position.y());
        return true;
    });
}

void QWidgetPropertiesFrame::onYPosPreview(int value)
{
    preview(m_y, [value](C2DFrameItem *f) { f->setPosition(QPointF(f->position().x(), value)); });
}

// Mirrors the x commit: y is replaced and each frame keeps its own x.
void QWidgetPropertiesFrame::onYPosEdited(int value)
{
    commit(m_y, [value](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        old.position = snap.position;
        if (int(snap.position.y()) == value)
            return old.position != now.position;
        now.position = QPointF(now.position.x(), value);
        return true;
    });
}

void QWidgetPropertiesFrame::onAnglePreview(int value)
{
    preview(m_angle, [value](C2DFrameItem *f) { f->setAngle(float(value)); });
}

void QWidgetPropertiesFrame::onAngleEdited(int value)
{
    commit(m_angle, [value](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        old.angle = snap.angle;
        // The angle is a float but edited in whole degrees, so 45.5 counts as equal to an entered
        // 45.
        if (int(snap.angle) == value)
            return old.angle != now.angle;
        now.angle = float(value);
        return true;
    });
}

// Pictures are sized like shapes: the plan keeps no picture size to hold
// their ratio to.
void QWidgetPropertiesFrame::onWidthPreview(int value)
{
    preview(m_width, [value](C2DFrameItem *f) { f->setSize(QSize(value, f->size().height())); });
}

void QWidgetPropertiesFrame::onWidthEdited(int value)
{
    commit(m_width, [value](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        old.size = snap.size;
        if (snap.size.width() == value)
            return old.size != now.size;
        // Both sides are held at 12 or more, not just the edited one: a 40 by 8 frame given width
        // 60 becomes 60 by 12.
        now.size = QSize(qMax(value, 12), qMax(now.size.height(), 12));
        return true;
    });
}

void QWidgetPropertiesFrame::onHeightPreview(int value)
{
    preview(m_height, [value](C2DFrameItem *f) { f->setSize(QSize(f->size().width(), value)); });
}

void QWidgetPropertiesFrame::onHeightEdited(int value)
{
    commit(m_height, [value](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        old.size = snap.size;
        if (snap.size.height() == value)
            return old.size != now.size;
        now.size = QSize(qMax(now.size.width(), 12), qMax(value, 12));
        return true;
    });
}

// Changes only the alpha and keeps each frame's own colour, so differently coloured frames stay
// different.
void QWidgetPropertiesFrame::onBackgroundOpacityPreview(int value)
{
    preview(m_opacity, [value](C2DFrameItem *f) {
        QColor color = f->backColor();
        color.setAlphaF(value * 0.01);
        f->setBackColor(color);
    });
}

void QWidgetPropertiesFrame::onBackgroundOpacityEdited(int value)
{
    // During a drag the preview does the work; the release calls this again with the slider up.
    // Without this check a drag would push a step for each value it passes.
    if (m_opacity && m_opacity->isSliderDown())
        return;
    commit(m_opacity, [value](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        old.backColor = snap.backColor;
        // Compared in percent, the slider's own precision. An alpha of 128 out of 255 reads as 50,
        // so leaving the slider at 50 doesn't rewrite it as exactly 0.5.
        if (framePanelOpacity(snap.backColor) == value)
            return old.backColor != now.backColor;
        // Starts from the snapshot's colour, so only the alpha differs between the old and the new
        // record.
        QColor color = snap.backColor;
        color.setAlphaF(value * 0.01);
        now.backColor = color;
        return true;
    });
}

void QWidgetPropertiesFrame::onCornerRadiusPreview(int value)
{
    preview(m_corner, [value](C2DFrameItem *f) { f->setCornerRoundness(float(value)); });
}

void QWidgetPropertiesFrame::onCornerRadiusEdited(int value)
{
    // As with opacity, a drag is committed on release only.
    if (m_corner && m_corner->isSliderDown())
        return;
    commit(m_corner, [value](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        old.cornerRoundness = snap.cornerRoundness;
        if (int(snap.cornerRoundness) == value)
            return old.cornerRoundness != now.cornerRoundness;
        now.cornerRoundness = float(value);
        return true;
    });
}

void QWidgetPropertiesFrame::onBorderThicknessPreview(int value)
{
    preview(m_border, [value](C2DFrameItem *f) { f->setBorderThickness(float(value)); });
}

void QWidgetPropertiesFrame::onBorderThicknessEdited(int value)
{
    if (m_border && m_border->isSliderDown())
        return;
    commit(m_border, [value](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        old.borderThickness = snap.borderThickness;
        if (int(snap.borderThickness) == value)
            return old.borderThickness != now.borderThickness;
        now.borderThickness = float(value);
        return true;
    });
}

// Runs on each change of the text field and gives all selected labels the same text.
void QWidgetPropertiesFrame::onTextPreview()
{
    const QString text = m_text->toPlainText();
    preview(m_text, [text](C2DFrameItem *f) { f->setText(text); });
}

// Called when the field loses focus. The snapshot still holds the text from before typing began,
// so the whole typing session becomes one undo step, or none if the text ended up as it was.
void QWidgetPropertiesFrame::onTextEdited()
{
    if (!m_text)
        return;
    const QString text = m_text->toPlainText();
    commit(m_text, [text](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        old.text = snap.text;
        if (snap.text == text)
            return old.text != now.text;
        now.text = text;
        return true;
    });
}

// A check box has no preview, so the live settings are still the old state and the snapshot isn't
// needed. Only the vertical bit changes; underline and strike-out stay. Labels that already have
// the wanted direction report no change.
void QWidgetPropertiesFrame::onChangeOrientation(bool vertical)
{
    commit(m_vertical, [vertical](const C2DFrameItemSettings &, C2DFrameItemSettings &, C2DFrameItemSettings &now) {
        const quint8 flags = vertical ? quint8(now.fontFlags | C2DFrameItemSettings::VerticalText)
                                      : quint8(now.fontFlags & ~C2DFrameItemSettings::VerticalText);
        const bool changed = flags != now.fontFlags;
        now.fontFlags = flags;
        return changed;
    });
}

// --- font ------------------------------------------------------------------------------

namespace {

// The font fields of a record: family, point size, style name, and the
// underline and strike-out bits of the flags (the vertical bit untouched).
void framePanelTakeFont(C2DFrameItemSettings &record, const QFont &font)
{
    record.fontFamily = font.family();
    record.fontSize = font.pointSize();
    record.fontStyle = font.styleName();
    quint8 flags = quint8(record.fontFlags & ~(C2DFrameItemSettings::Underline | C2DFrameItemSettings::StrikeOut));
    if (font.underline())
        flags |= C2DFrameItemSettings::Underline;
    if (font.strikeOut())
        flags |= C2DFrameItemSettings::StrikeOut;
    record.fontFlags = flags;
}

// Copies the font from another record. Here the flags are taken whole, the vertical bit included,
// unlike in the overload for a QFont, which has no such bit to offer.
void framePanelTakeFont(C2DFrameItemSettings &record, const C2DFrameItemSettings &from)
{
    record.fontFamily = from.fontFamily;
    record.fontSize = from.fontSize;
    record.fontStyle = from.fontStyle;
    record.fontFlags = from.fontFlags;
}

} // namespace

// Starts the dialog with the last label's font and shows each choice on all labels while it is
// open. Accepting commits one step; anything else puts the old fonts back.
void QWidgetPropertiesFrame::onOpenFontDialog()
{
    dropStaleFrames();
    if (m_frames.isEmpty())
        return;
    C2DFrameItem *last = m_frames.last();
    QFont font(last->fontFamily(), last->fontSize());
    font.setStyleName(last->fontStyle());
    font.setUnderline(last->isUnderline());
    font.setStrikeOut(last->isStrikeOut());
    QDialogControlFont dialog(font, 31, nullptr);
    dialog.adjustSize();
    centerDialog(&dialog, m_dock->mainWindow());
    connect(&dialog, &QDialogControlFont::onPreviewFont, this, &QWidgetPropertiesFrame::previewFont);
    const int result = dialog.exec();
    // Ends the previews before the result is handled, so that a late signal from the dialog can't
    // overwrite the committed or restored font.
    dialog.disconnect(this);
    if (result != QDialog::Accepted) {
        // The previews go: every label gets back the font of the last
        // refresh.
        for (int i = 0; i < m_frames.size(); ++i) {
            // Only the font fields are replaced in the live record, so the label's other settings
            // stay as they are.
            C2DFrameItemSettings record = m_frames.at(i)->settings();
            framePanelTakeFont(record, m_snapshots.at(i));
            m_frames.at(i)->setSettings(record);
        }
        refreshPlan();
        return;
    }
    const QFont chosen = dialog.selectedFont();
    commit(m_fontButton, [&chosen](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old,
                                   C2DFrameItemSettings &now) {
        // After the previews the labels usually carry the chosen font already. Comparing with the
        // live state would find no change, so the old font is taken from the snapshot. Capturing
        // the font by reference works because commit() calls this before it returns.
        framePanelTakeFont(old, snap);
        framePanelTakeFont(now, chosen);
        return old.fontFamily != now.fontFamily || old.fontSize != now.fontSize || old.fontStyle != now.fontStyle
               || old.fontFlags != now.fontFlags;
    });
    // The chosen font is the one new labels start with.
    QGlobalIni settings;
    // Written after each accepted dialog, even if the labels already had this font and no undo
    // step was made.
    settings.setValue(QStringLiteral("frames/defaultTextFamily"), chosen.family());
    settings.setValue(QStringLiteral("frames/defaultTextStyle"), chosen.styleName());
    settings.setValue(QStringLiteral("frames/defaultTextSize"), chosen.pointSize());
    settings.setValue(QStringLiteral("frames/defaultTextStrikeout"), chosen.strikeOut());
    settings.setValue(QStringLiteral("frames/defaultTextUnderline"), chosen.underline());
}

// Goes through the full settings record, because the font consists of several fields; the vertical
// bit survives.
void QWidgetPropertiesFrame::previewFont(const QFont &font)
{
    preview(nullptr, [&font](C2DFrameItem *f) {
        C2DFrameItemSettings record = f->settings();
        framePanelTakeFont(record, font);
        f->setSettings(record);
    });
}

void QWidgetPropertiesFrame::cancelPreviews()
{
    // The items get back the values of the last refresh.
    dropStaleFrames();
    bool changed = false;
    {
        for (int i = 0; i < m_frames.size(); ++i) {
            const C2DFrameItemSettings &now = m_frames.at(i)->settings();
            const C2DFrameItemSettings &was = m_snapshots.at(i);
            // Lists the fields that can be edited here. A new editor with a preview needs its
            // field added, otherwise a preview of that field alone would not be noticed and would
            // stay on the plan.
            const bool same = now.layer == was.layer && now.position == was.position && now.size == was.size
                              && now.angle == was.angle && now.backColor == was.backColor
                              && now.borderColor == was.borderColor && now.textColor == was.textColor
                              && now.cornerRoundness == was.cornerRoundness
                              && now.borderThickness == was.borderThickness && now.text == was.text
                              && now.fontFlags == was.fontFlags && now.fontFamily == was.fontFamily
                              && now.fontSize == was.fontSize && now.fontStyle == was.fontStyle;
            if (!same) {
                // Puts back the whole record, but only on frames that differ, so with nothing
                // previewed neither frames nor plan are touched.
                m_frames.at(i)->setSettings(m_snapshots.at(i));
                changed = true;
            }
        }
    }
    if (changed)
        refreshPlan();
}

bool QWidgetPropertiesFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the text field is what completes a text edit. For selections without a text field
    // m_text is null and matches no watched object.
    if (watched == m_text && event->type() == QEvent::FocusOut) {
        onTextEdited();
        return true;
    }
    return QWidgetProperties::eventFilter(watched, event);
}

// --- colours ---------------------------------------------------------------------------
// The background's alpha is the opacity: a picked background colour takes
// the opacity slider's; the border colour is opaque.

namespace {

// Combines a picked colour with an opacity in percent. The bound keeps the result within 0 to 1,
// the range setAlphaF() accepts: 50 gives 0.5, and 120 is treated as 100.
QColor framePanelWithAlpha(const QKvlColor &color, int percent)
{
    QColor qt = color.toQColor();
    qt.setAlphaF(qBound(0, percent, 100) * 0.01);
    return qt;
}

} // namespace

void QWidgetPropertiesFrame::onColorBackgroundPreview(QKvlColor color)
{
    if (!color.isValid())
        return;
    // The alpha comes from the slider, not from the picker, so choosing a new colour keeps the
    // opacity shown in the panel. All selected frames therefore get the same opacity as well.
    const QColor qt = framePanelWithAlpha(color, m_opacity ? m_opacity->value() : 100);
    preview(m_background, [qt](C2DFrameItem *f) {
        if (f->backColor() != qt)
            f->setBackColor(qt);
    });
}

void QWidgetPropertiesFrame::onColorBackgroundEdited(QKvlColor color)
{
    if (!color.isValid())
        return;
    // Must build the colour exactly as the preview does, or the committed colour would differ from
    // the one last seen.
    const QColor qt = framePanelWithAlpha(color, m_opacity ? m_opacity->value() : 100);
    commit(m_background, [qt](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        old.backColor = snap.backColor;
        if (snap.backColor == qt)
            return old.backColor != now.backColor;
        now.backColor = qt;
        return true;
    });
}

// Restores the background colour alone and makes no undo step, as the preview made none either.
// The plan is redrawn only if a frame had really changed.
void QWidgetPropertiesFrame::onColorBackgroundCancel()
{
    bool changed = false;
    for (int i = 0; i < m_frames.size(); ++i) {
        if (m_frames.at(i)->backColor() != m_snapshots.at(i).backColor) {
            m_frames.at(i)->setBackColor(m_snapshots.at(i).backColor);
            changed = true;
        }
    }
    if (changed)
        refreshPlan();
}

void QWidgetPropertiesFrame::onColorBorderPreview(QKvlColor color)
{
    if (!color.isValid())
        return;
    // Borders have no opacity editor, so the colour is made fully opaque whatever alpha the picker
    // delivers.
    const QColor qt = framePanelWithAlpha(color, 100);
    preview(m_borderColor, [qt](C2DFrameItem *f) {
        if (f->borderColor() != qt)
            f->setBorderColor(qt);
    });
}

void QWidgetPropertiesFrame::onColorBorderEdited(QKvlColor color)
{
    if (!color.isValid())
        return;
    const QColor qt = framePanelWithAlpha(color, 100);
    commit(m_borderColor, [qt](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        old.borderColor = snap.borderColor;
        if (snap.borderColor == qt)
            return old.borderColor != now.borderColor;
        now.borderColor = qt;
        return true;
    });
}

// Works like the background cancel, on the border colour only.
void QWidgetPropertiesFrame::onColorBorderCancel()
{
    bool changed = false;
    for (int i = 0; i < m_frames.size(); ++i) {
        if (m_frames.at(i)->borderColor() != m_snapshots.at(i).borderColor) {
            m_frames.at(i)->setBorderColor(m_snapshots.at(i).borderColor);
            changed = true;
        }
    }
    if (changed)
        refreshPlan();
}

void QWidgetPropertiesFrame::onTextColorPreview(QKvlColor color)
{
    if (!color.isValid())
        return;
    // The text colour is used as picked, with its own alpha; label selections have no opacity
    // slider to take one from.
    const QColor qt = color.toQColor();
    preview(m_textColor, [qt](C2DFrameItem *f) {
        if (f->textColor() != qt)
            f->setTextColor(qt);
    });
}

void QWidgetPropertiesFrame::onTextColorEdited(QKvlColor color)
{
    if (!color.isValid())
        return;
    const QColor qt = color.toQColor();
    commit(m_textColor, [qt](const C2DFrameItemSettings &snap, C2DFrameItemSettings &old, C2DFrameItemSettings &now) {
        old.textColor = snap.textColor;
        // If the colour picked is the one from the last refresh, a step is made only when the live
        // colour still differs from it.
        if (snap.textColor == qt)
            return old.textColor != now.textColor;
        now.textColor = qt;
        return true;
    });
}

// Gives each label its own former colour back, so labels that had different colours before the
// preview have them again.
void QWidgetPropertiesFrame::onTextColorCancel()
{
    bool changed = false;
    for (int i = 0; i < m_frames.size(); ++i) {
        if (m_frames.at(i)->textColor() != m_snapshots.at(i).textColor) {
            m_frames.at(i)->setTextColor(m_snapshots.at(i).textColor);
            changed = true;
        }
    }
    if (changed)
        refreshPlan();
}
