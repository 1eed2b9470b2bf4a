/*
 * Shows one scene entry of a stand-alone controller page and turns edits of it into undo commands.
 * The constructor builds the rows; updateProperties copies the entry's values into them and hides
 * those that the scene kind, the device or the loop count rule out. An edit goes the other way: a
 * slot checks that the entry still exists, changes a copy of its values, pushes a command and
 * refreshes the rows. The refresh runs between disconnectEditors and connectEditors, because
 * filling an editor would otherwise count as a user edit. A null m_name means that no rows were
 * built.
 */
#include "QWidgetPropertiesConfigScene.h"

#include "CSAConfigScene.h"
#include "CSAControllerDevice.h"
#include "CSADevicePage.h"
#include "CSceneArchi.h"
#include "CTLSceneKeyTimeComputer.h"
#include "ChangeSceneCommand.h"
#include "EditSASceneCommand.h"
#include "KvlUndoStack.h"
#include "QClearableButton.h"
#include "QImageButton.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "QKvlTimeEdit.h"
#include "QPortTriggerGrid.h"
#include "QSliderCustom.h"
#include "QTrovaPro2MainWindow.h"
#include "QWidgetPropertiesListItem.h"
#include "QWidgetPropertiesView.h"
#include "QtKvlStandAloneManager.h"
#include "QtKvlTimeTriggerCreationDialog.h"
#include "QtKvlWord.h"
#include "RemoveTimeTriggerCommand.h"
#include "StandAlonePanelKit.h"
#include "StandAlonePanelLookup.h"
#include "sStandAloneModelInfo.h"

#include <QDebug>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <cmath>

namespace {

// Scene kind 2: a DALI sequence.
bool isDaliScene(const CSAConfigScene *entry)
{
    // The scene's own kind decides when it is a CSceneArchi. An entry without a scene, or with a
    // scene of another class, answers with the kind stored in the entry, and a null entry is not a
    // DALI scene.
    auto *scene = entry ? dynamic_cast<CSceneArchi *>(entry->scene()) : nullptr;
    return scene ? scene->kind() == 2 : (entry && entry->sceneKind() == 2);
}

} // namespace

QWidgetPropertiesConfigScene::QWidgetPropertiesConfigScene(CSAConfigScene *entry, QWidgetPropertiesView *dock)
    : QWidgetProperties(dock)
    , m_dock(dock)
    , m_entry(entry)
{
    // A refused entry leaves the editor pointers null. The methods that touch the editors test
    // m_name or the entry first, so the panel can exist without rows.
    if (!entry || !StandAlonePanelLookup::containsEntry(entry)) {
        qDebug() << "QWidgetPropertiesScene initialized with NULL scene !";
        m_entry = nullptr;
        return;
    }
    m_fadeInEnabled = true;
    // Decided once for the life of the panel: updateProperties reads this flag and does not ask
    // for the scene kind again when it shows the fade-in row.
    m_fadeInShown = !isDaliScene(entry);

    m_name = new QLabel(entry->scene() ? entry->scene()->getName() : QString(), this);
    m_rows[NameRow] = addItem(QStringLiteral("Name"), m_name);

    m_fadeIn = new QKvlTimeEdit(this);
    m_fadeIn->setHoursVisible(true);
    m_rows[FadeInRow] = addItem(StandAlonePanelKit::tr("Fade In"), m_fadeIn);

    m_loop = new QKvlComboBox(this);
    m_loop->setItemDelegate(new QStyledItemDelegate(m_loop));
    // The row number is the loop count, and row 0 stands for an endless loop. The list holds at
    // least 100 rows, 0 to 99; an entry with 150 loops gets 151 rows, so that row 150 exists.
    fillLoops(qMax(entry->loopCount() + 1, 100), StandAlonePanelKit::tr("Infinite"));
    m_rows[LoopRow] = addItem(StandAlonePanelKit::tr("Loop Number"), m_loop);
    m_rows[LoopRow]->setInfo(StandAlonePanelKit::tr("Amount of times a scene will loop before finishing") + QStringLiteral(".\n")
                             + StandAlonePanelKit::manualHint());

    m_release = new QKvlComboBox(this);
    // The item data is the release mode itself: false for pause, true for stop. Reading and
    // selecting go through this data, not through the row number.
    m_release->addItem(StandAlonePanelKit::tr("Pause"), false);
    m_release->addItem(StandAlonePanelKit::tr("Stop"), true);
    m_rows[ReleaseRow] = addItem(StandAlonePanelKit::tr("Release at end"), m_release);
    m_rows[ReleaseRow]->setInfo(StandAlonePanelKit::tr("Defines what happens when a scene reaches its total number of loops")
                                + QStringLiteral(".\n") + StandAlonePanelKit::manualHint());

    m_jump = new QKvlComboBox(this);
    m_jump->setObjectName(QStringLiteral("QClickableLabel"));
    m_rows[JumpRow] = addItem(StandAlonePanelKit::tr("Jump to..."), m_jump);

    m_port = new QPortTriggerGrid(this, false, 0);
    m_port->setLabelsVisible(false);
    m_port->setPortCount(8);
    m_port->setMaskVisible(false);
    // 255 has its eight low bits set, as many as the grid has ports.
    m_port->setMask(255);
    m_rows[PortRow] = addItem(StandAlonePanelKit::tr("Port"), m_port);

    m_clock = makeClearable();
    m_rows[ClockRow] = addItem(StandAlonePanelKit::tr("Clock trigger"), m_clock);

    m_picture = makeClearable();
    m_rows[PictureRow] = addItem(QStringLiteral("Picture"), m_picture);
    // The picture row depends on the device model alone, so its visibility is settled here;
    // updateProperties refreshes the button but leaves the row shown or hidden as it is.
    CSAControllerDevice *device = controller();
    const bool pictureModel = device && sStandAloneModelInfo::hasScenePictures(device->deviceType());
    m_picture->setEnabled(pictureModel);
    m_rows[PictureRow]->setVisible(pictureModel);

    m_steps = new QLineEdit(this);
    m_steps->setReadOnly(true);
    m_rows[StepsRow] = addItem(StandAlonePanelKit::tr("Steps") + QStringLiteral(" (") + StandAlonePanelKit::tr("pre-compression")
                                   + QStringLiteral(")"),
                               m_steps);

    m_useCompression = StandAlonePanelKit::checkButton(this);
    m_rows[UseCompressionRow] = addItem(StandAlonePanelKit::tr("Use compression"), m_useCompression);
    m_rows[UseCompressionRow]->setItemStyle(1);
    m_rows[UseCompressionRow]->setInfo(
        StandAlonePanelKit::tr("Enable step compression during standalone writing") + QStringLiteral(".\n")
        + StandAlonePanelKit::tr("Useful if you are working with a large project or devices with limited storage capacity")
        + QStringLiteral(".\n") + StandAlonePanelKit::tr("A slider dictates how compressed your scene will be")
        + QStringLiteral(".\n") + StandAlonePanelKit::manualHint());

    // Slider and number field share one container, so that enabling or disabling the compression
    // row acts on both.
    auto *compression = new QWidget(this);
    auto *layout = new QHBoxLayout(compression);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(QKvlStyle::scaledValue(10)));
    m_slider = new QSliderCustom(compression);
    m_slider->setOrientation(Qt::Horizontal);
    // The slider counts whole percent, while the entry stores a fraction: position 7 is stored as
    // 0.07.
    m_slider->setRange(0, 10);
    layout->addWidget(m_slider, 1);
    m_sliderValue = new QLineEdit(compression);
    m_sliderValue->setObjectName(QStringLiteral("SliderValueEdit"));
    m_sliderValue->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_sliderValue->setFixedSize(int(QKvlStyle::scaledValue(30)), int(QKvlStyle::scaledValue(20)));
    layout->addWidget(m_sliderValue);
    m_rows[CompressionRow] = addItem(StandAlonePanelKit::tr("Compression") + QStringLiteral(" (%)"), compression);
    m_rows[CompressionRow]->setItemStyle(3);

    // Set before the editors are connected, so that showing the stored loop count does not push a
    // command.
    m_loop->setCurrentIndex(entry->loopCount());
    connectEditors();
    updateProperties();
}

QClearableButton *QWidgetPropertiesConfigScene::makeClearable()
{
    auto *button = new QClearableButton(this);
    button->setObjectName(QStringLiteral("QClickableLabel"));
    button->setAttribute(Qt::WA_MacShowFocusRect, false);
    return button;
}

// Rebuilds the loop list with count rows, numbered 0 to count - 1, where row 0 carries zeroText
// instead of a number. Row number and loop count must stay equal, since onLoopNumberEdited stores
// the row as the count.
void QWidgetPropertiesConfigScene::fillLoops(int count, const QString &zeroText)
{
    m_loop->clear();
    m_loop->addItem(zeroText);
    for (int i = 1; i < count; ++i)
        m_loop->addItem(QStringLiteral("%1").arg(i));
}

// Connects the editors to their slots. A call must follow a disconnectEditors or be the first one:
// connecting twice would run a slot twice for one edit.
void QWidgetPropertiesConfigScene::connectEditors()
{
    if (!m_name)
        return;
    connect(m_clock, &QClearableButton::clicked, this, &QWidgetPropertiesConfigScene::onClockTriggerPressed);
    connect(m_clock, &QClearableButton::clickedClear, this, &QWidgetPropertiesConfigScene::onClockTriggerClearPressed);
    connect(m_release, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWidgetPropertiesConfigScene::onCurrentReleaseAtEndChanged);
    connect(m_picture, &QClearableButton::clicked, this, &QWidgetPropertiesConfigScene::onPicturePathPressed);
    connect(m_picture, &QClearableButton::clickedClear, this, &QWidgetPropertiesConfigScene::onPicturePathClearPressed);
    connect(m_port, &QPortTriggerGrid::valueChanged, this, &QWidgetPropertiesConfigScene::onPortValueChanged);
    connect(m_jump, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWidgetPropertiesConfigScene::onCurrentJumpChanged);
    connect(m_loop, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QWidgetPropertiesConfigScene::onLoopNumberEdited);
    connect(m_useCompression, &QImageButton::clicked, this, &QWidgetPropertiesConfigScene::onCompressionStateEdited);
    connect(m_slider, &QSlider::valueChanged, this, &QWidgetPropertiesConfigScene::onCompressionValueChanged);
    connect(m_sliderValue, &QLineEdit::editingFinished, this,
            &QWidgetPropertiesConfigScene::onCompressionLineEditChanged);
    connect(m_fadeIn, &QKvlTimeEdit::userTimeChanged, this, &QWidgetPropertiesConfigScene::onFadeInTimeEdited);
}

// Cuts the links from the editors to this panel and leaves other receivers alone. An editor added
// to connectEditors has to be added here too, or a refresh would connect it a second time.
void QWidgetPropertiesConfigScene::disconnectEditors()
{
    if (!m_name)
        return;
    disconnect(m_clock, nullptr, this, nullptr);
    disconnect(m_release, nullptr, this, nullptr);
    disconnect(m_picture, nullptr, this, nullptr);
    disconnect(m_port, nullptr, this, nullptr);
    disconnect(m_jump, nullptr, this, nullptr);
    disconnect(m_loop, nullptr, this, nullptr);
    disconnect(m_useCompression, nullptr, this, nullptr);
    disconnect(m_slider, nullptr, this, nullptr);
    disconnect(m_sliderValue, nullptr, this, nullptr);
    disconnect(m_fadeIn, nullptr, this, nullptr);
}

// The slots call this first, and again after a file dialog. The lookup by pointer comes before the
// entry is used, so page() is asked only of an entry that was found. Once cleared, m_entry is not
// set again.
bool QWidgetPropertiesConfigScene::checkEntry()
{
    // An undo took the entry (its page, its controller) out: the panel
    // empties for good.
    if (m_entry && (!StandAlonePanelLookup::containsEntry(m_entry) || !m_entry->page()
                    || m_entry->page()->indexOfEntry(m_entry) < 0))
        m_entry = nullptr;
    return m_entry != nullptr;
}

// Gives null once the entry is forgotten. Callers have to allow for that, and for a page whose
// controller the lookup does not find.
CSAControllerDevice *QWidgetPropertiesConfigScene::controller() const
{
    return m_entry ? StandAlonePanelLookup::controllerOfPage(m_entry->page()) : nullptr;
}

// Lists the entries in the zone of this entry's page. The jump list rests on the order:
// updateProperties makes its rows from this list, and onCurrentJumpChanged looks the chosen row up
// in a freshly read one. Without a controller or a page the list is empty.
QList<CSAConfigScene *> QWidgetPropertiesConfigScene::zoneEntries() const
{
    CSAControllerDevice *device = controller();
    if (!device || !m_entry->page())
        return {};
    return device->entriesOfZone(m_entry->page()->zone());
}

void QWidgetPropertiesConfigScene::updateProperties()
{
    if (!m_name || !m_entry || !m_entry->scene() || !checkEntry()) {
        update();
        return;
    }
    disconnectEditors();
    CSAControllerDevice *device = controller();
    const bool native = device && device->nativeTsa();
    // True when the user may choose between pause and stop: on a native device, or on one that
    // does not stop looped scenes by itself. Where it is false, the release row stays hidden and
    // the jump row does not depend on the release mode.
    const bool freeRelease = native || !(device && device->stopLoopedScenesAtEnd());
    CScene *scene = m_entry->scene();
    const int loops = m_entry->loopCount();

    m_clock->setFilled(m_entry->triggerCount() > 0);
    m_picture->setFilled(!m_entry->mediaPath().isEmpty());
    m_name->setText(scene->getName());

    m_rows[FadeInRow]->setVisible(m_fadeInShown);
    if (m_fadeInShown) {
        m_fadeIn->setTime(scene->getFadeIn().toQTime());
        m_fadeIn->setEnabled(m_fadeInEnabled);
    }

    if (m_loop->count() < loops)
        fillLoops(qMax(loops + 1, 100), QStringLiteral("-"));
    m_loop->setCurrentIndex(loops);

    m_jump->clear();
    // A jump needs an end to jump from. Endless scenes (0 loops) have none, and a scene that
    // pauses on a device with free release does not leave either. With 3 loops and stop chosen the
    // row appears; with 3 loops and pause it is hidden.
    if (loops != 0 && (!freeRelease || m_entry->releaseMode())) {
        m_jump->addItem(StandAlonePanelKit::tr("None"), -1);
        m_jump->addItem(StandAlonePanelKit::tr("Previous"), 0);
        m_jump->addItem(StandAlonePanelKit::tr("Next"), 1);
        const QList<CSAConfigScene *> entries = zoneEntries();
        // Entry i lands in row i + 3, after None, Previous and Next, and is labelled from 1 with
        // two digits: i = 0 becomes "01 - " plus the name, in row 3. The item data does not tell
        // the rows apart, as Previous and the first entry both carry 0, so the code goes by row
        // number.
        for (int i = 0; i < entries.size(); ++i) {
            CSAConfigScene *other = entries.at(i);
            const QString name = other && other->scene() ? other->scene()->getName() : QString();
            m_jump->addItem(QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(name), i);
        }
        int index = 0;
        const int type = m_entry->jumpMode();
        // Modes 0 to 2 are the row numbers of None, Previous and Next. A jump to a scene selects 3
        // plus its place in the zone: the third entry has index 2 and so row 5. Without a target
        // scene the row is None.
        if (type >= 0 && type <= 2)
            index = type;
        else if (type == CSAConfigScene::JumpToScene)
            index = m_entry->jumpScene() ? 3 + qMax(entries.indexOf(m_entry->jumpScene()), 0) : 0;
        // The editors are already disconnected from this panel; the blocker also keeps the change
        // from any other listener of the combo box.
        const QSignalBlocker blocker(m_jump);
        m_jump->setCurrentIndex(index);
        m_rows[JumpRow]->show();
    } else {
        m_rows[JumpRow]->hide();
    }

    if (native) {
        m_rows[PortRow]->hide();
    } else {
        CSAConfigSceneSettings settings;
        m_entry->getSettings(settings);
        // The port value is shown for kind 4, the kind onPortValueChanged writes. With another
        // kind the grid shows 0, no port chosen, and the stored settings stay as they are.
        m_port->setValue(settings.portKind == 4 ? uint16_t(settings.portCode & 0xFFFF) : 0);
        m_port->setMask(255);
        m_rows[PortRow]->show();
    }

    // A release mode without a matching item would give -1; qMax turns that into row 0, Pause.
    auto selectRelease = [this] {
        const int index = m_release->findData(m_entry->releaseMode());
        m_release->setCurrentIndex(qMax(index, 0));
    };
    // This has to come after the jump and port blocks, which may have shown their rows: a DALI
    // scene hides them again and keeps the release row whatever its loop count.
    if (isDaliScene(m_entry)) {
        for (Row r : {LoopRow, JumpRow, PortRow, ClockRow, StepsRow, UseCompressionRow, CompressionRow})
            m_rows[r]->hide();
        m_rows[ReleaseRow]->show();
        selectRelease();
    } else {
        m_rows[StepsRow]->show();
        auto *archi = dynamic_cast<CSceneArchi *>(scene);
        int keys = 0;
        if (archi) {
            // The step count is the number of key times computed for the scene. It is worked out
            // anew at each refresh, and a scene that is not a CSceneArchi shows 0.
            CTLSceneKeyTimeComputer computer(archi);
            keys = computer.keys().size();
        }
        m_steps->setText(QString::number(keys));
        m_rows[LoopRow]->show();
        // An endless scene never reaches its end, so the release choice is offered from 1 loop
        // upwards.
        m_rows[ReleaseRow]->setVisible(freeRelease && loops > 0);
        selectRelease();
        QtKvlStandAloneManager *manager = QtKvlStandAloneManager::instance();
        m_rows[ClockRow]->setVisible(!native && manager && manager->hasClock(device));
        const float compression = m_entry->compression();
        // A negative value means that compression is off, while 0 means on at 0 percent. The check
        // button, the row state and the text below follow from this.
        const bool on = compression >= 0.0f;
        m_rows[UseCompressionRow]->show();
        m_useCompression->setChecked(on);
        m_useCompression->updateIcon(false);
        m_rows[CompressionRow]->show();
        m_rows[CompressionRow]->setEnabled(on);
        // When compression is off, -1 becomes -100, and the slider's range pulls that up to 0. The
        // text field is left blank in that case, so that off and 0 percent look different.
        m_slider->setValue(int(compression * 100.0f));
        // Six significant digits hide the float's rounding: 0.03 held as a float is about
        // 0.0299999993, which times 100 still prints as "3".
        m_sliderValue->setText(on ? QString::number(double(compression) * 100.0, 'g', 6) : QString());
    }
    connectEditors();
    update();
}

// Makes one undo step out of a complete set of settings, so a caller must start from getSettings
// and change only its own fields. The dock is connected before the push, so that it does not miss
// an update the push sets off. The view argument goes to the command and differs between callers.
void QWidgetPropertiesConfigScene::pushSettings(const CSAConfigSceneSettings &settings, QObject *view)
{
    auto *command = new EditSASceneCommand(m_entry, settings, nullptr, view);
    connectUpdateView(command, m_dock);
    pushUndoCommand(command);
}

void QWidgetPropertiesConfigScene::onLoopNumberEdited(int index)
{
    if (!checkEntry())
        return;
    // The row number is the new loop count. Row -1 means no selection, and for a DALI scene the
    // loop count is not edited here. The refresh below runs in either case, as release and jump
    // rows depend on the loops.
    if (index >= 0 && index != m_entry->loopCount() && !isDaliScene(m_entry)) {
        CSAConfigSceneSettings settings;
        m_entry->getSettings(settings);
        settings.loop = index;
        QTrovaPro2MainWindow *window = m_dock->mainWindow();
        pushSettings(settings, window ? window->standAlonePageView() : nullptr);
    }
    updateProperties();
}

void QWidgetPropertiesConfigScene::onCurrentReleaseAtEndChanged(int index)
{
    if (!checkEntry() || index < 0)
        return;
    const bool stop = m_release->itemData(index).toBool();
    if (stop != m_entry->releaseMode()) {
        CSAConfigSceneSettings settings;
        m_entry->getSettings(settings);
        settings.releaseMode = stop;
        pushSettings(settings, m_dock);
    }
    // The jump row follows the release choice.
    updateProperties();
}

void QWidgetPropertiesConfigScene::onCurrentJumpChanged(int index)
{
    if (!checkEntry() || index < 0)
        return;
    CSAConfigSceneSettings settings;
    m_entry->getSettings(settings);
    // Rows 0 to 2 are modes of their own and drop an earlier target scene. From row 3 on, row - 3
    // is the place in the zone: row 5 picks entry 2, the third. A place past the end of the list
    // yields a null target.
    if (index <= 2) {
        settings.jumpMode = index;
        settings.jumpScene = nullptr;
    } else {
        settings.jumpMode = CSAConfigScene::JumpToScene;
        settings.jumpScene = zoneEntries().value(index - 3, nullptr);
    }
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    pushSettings(settings, window ? window->standAlonePageView() : nullptr);
    updateProperties();
}

void QWidgetPropertiesConfigScene::onPortValueChanged(uint16_t value)
{
    if (!checkEntry())
        return;
    CSAConfigSceneSettings settings;
    m_entry->getSettings(settings);
    // A port chosen in the grid replaces the whole port trigger: the kind becomes 4 and the two
    // remaining fields are zeroed, so nothing of an earlier kind survives.
    settings.portKind = 4;
    settings.portCode = value;
    settings.portValue = 0;
    settings.portExtra = 0;
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    pushSettings(settings, window ? window->standAlonePageView() : nullptr);
    updateProperties();
}

// Stores a fraction, not a percentage. An unchanged value pushes nothing, which keeps the undo
// list free of empty steps; a stored NaN counts as changed.
void QWidgetPropertiesConfigScene::pushCompression(float value)
{
    const float current = m_entry->compression();
    if (!std::isnan(current) && value == current)
        return;
    CSAConfigSceneSettings settings;
    m_entry->getSettings(settings);
    settings.compression = value;
    pushSettings(settings, m_dock);
}

void QWidgetPropertiesConfigScene::onCompressionStateEdited()
{
    if (!checkEntry())
        return;
    CSAConfigSceneSettings settings;
    m_entry->getSettings(settings);
    // Switching on starts at 0 percent, and the earlier percentage is not remembered: 0.07
    // switched off becomes -1, and switched on again becomes 0.
    settings.compression = m_useCompression->isChecked() ? 0.0f : -1.0f;
    if (settings.compression != m_entry->compression())
        pushSettings(settings, m_dock->mainWindow());
    updateProperties();
}

void QWidgetPropertiesConfigScene::onCompressionValueChanged(int value)
{
    if (!checkEntry())
        return;
    pushCompression(float(value) / 100.0f);
    updateProperties();
}

void QWidgetPropertiesConfigScene::onCompressionLineEditChanged()
{
    if (!checkEntry())
        return;
    bool ok = false;
    // Text that is not a whole number, such as "7.5" or an empty field, counts as 0. "12" is cut
    // to 10 by the bound below and stored as 0.10.
    int value = m_sliderValue->text().trimmed().toInt(&ok);
    if (!ok)
        value = 0;
    // The slider's range: 0 to 10 %.
    value = qBound(0, value, 10);
    pushCompression(float(value) / 100.0f);
    if (m_sliderValue->hasFocus())
        m_sliderValue->clearFocus();
    updateProperties();
}

void QWidgetPropertiesConfigScene::onPicturePathPressed()
{
    if (!checkEntry())
        return;
    QString path;
    // A chooser set through setFileChooser takes the place of the dialog. Either way an empty path
    // means cancelled and leaves the picture alone; removing it is the job of
    // onPicturePathClearPressed.
    if (m_fileChooser) {
        path = m_fileChooser();
    } else {
        path = QFileDialog::getOpenFileName(m_dock->mainWindow(), StandAlonePanelKit::tr("Open Image"), QString(),
                                            StandAlonePanelKit::tr("Image Files (*.png *.jpg *.bmp)"));
    }
    // The dialog ran events: look again.
    if (!checkEntry())
        return;
    if (!path.isEmpty() && path != m_entry->mediaPath()) {
        CSAConfigSceneSettings settings;
        m_entry->getSettings(settings);
        settings.mediaPath = path;
        pushSettings(settings, m_dock);
    }
    updateProperties();
}

void QWidgetPropertiesConfigScene::onPicturePathClearPressed()
{
    if (!checkEntry())
        return;
    if (!m_entry->mediaPath().isEmpty()) {
        CSAConfigSceneSettings settings;
        m_entry->getSettings(settings);
        settings.mediaPath.clear();
        pushSettings(settings, m_dock);
    }
    updateProperties();
}

void QWidgetPropertiesConfigScene::onFadeInTimeEdited(QTime time)
{
    if (!checkEntry() || !m_entry->scene())
        return;
    CScene *scene = m_entry->scene();
    const KVLTime fadeIn(time);
    // The fade-in belongs to the scene, not to the entry, so this edit changes the scene's
    // parameters through ChangeSceneCommand and links the scene view to it. An invalid time pushes
    // nothing, and the refresh puts the stored time back.
    if (fadeIn.isValid() && fadeIn != scene->getFadeIn()) {
        CScene::Params params = scene->getParams();
        params.fadeIn = fadeIn;
        QTrovaPro2MainWindow *window = m_dock->mainWindow();
        auto *command = new ChangeSceneCommand(QList<CScene *>{scene}, QList<CScene::Params>{params}, nullptr,
                                               m_dock);
        if (window)
            connectUpdateView(command, window->sceneView());
        pushUndoCommand(command);
    }
    updateProperties();
}

void QWidgetPropertiesConfigScene::onClockTriggerPressed()
{
    if (!checkEntry())
        return;
    QTrovaPro2MainWindow *window = m_dock->mainWindow();
    QPointer<QtKvlTimeTriggerCreationDialog> dialog = new QtKvlTimeTriggerCreationDialog(m_entry, window);
    // The dialog is deleted when it closes, so nothing may use it after exec returns.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setSizeGripEnabled(false);
    dialog->show();
    dialog->exec();
}

void QWidgetPropertiesConfigScene::onClockTriggerClearPressed()
{
    if (!checkEntry())
        return;
    if (m_entry->triggerCount() > 0) {
        // One click removes one trigger, the last of the list. With three triggers, index 2 goes
        // and the button stays filled for the other two.
        auto *command = new RemoveTimeTriggerCommand(m_entry->triggerAt(m_entry->triggerCount() - 1), m_entry,
                                                     nullptr, m_dock->mainWindow());
        connectUpdateView(command, m_dock);
        pushUndoCommand(command);
    }
    updateProperties();
}
