/*
 * Edits the driver profile of one LED-pixel bus. refresh copies the bus's profile from the manager
 * into m_assignment and from there into the controls, with their signals disconnected meanwhile. A
 * change in a control copies m_assignment, alters the copy and pushes it as a command;
 * m_assignment itself changes only when refresh reads the manager again. The controls are built
 * once, and refresh shows either the baud rate or the bit timings, depending on the profile's
 * protocol.
 */
#include "QLedPixelProfileWidget.h"

#include "CLedPixelProfileManager.h"
#include "EditLedPixelUniverseProfileCommand.h"
#include "KvlUndoStack.h"
#include "QKvlComboBox.h"
#include "QKvlIntEdit.h"
#include "QtKvlWord.h"
#include "StyleLookup.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString profileTr(const char *text)
{
    return QtKvlWord::tr(QString::fromUtf8(text));
}

} // namespace

QLedPixelProfileWidget::QLedPixelProfileWidget(QWidget *parent)
    : QWidget(parent)
{
    // refresh writes into the controls, so they have to exist first. With m_bus starting at 0, the
    // editor opens on the first bus.
    buildLayout();
    refresh();
}

void QLedPixelProfileWidget::buildLayout()
{
    auto scaled = [](int v) { return StyleLookup::scaled(v); };
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *driverBlock = new QHBoxLayout;
    driverBlock->setContentsMargins(scaled(5), scaled(5), scaled(5), scaled(5));
    driverBlock->setSpacing(scaled(10));
    driverBlock->setAlignment(Qt::AlignTop);
    m_driverLabel = new QLabel(profileTr("Driver"), this);
    m_driver = new QKvlComboBox(this);
    m_driver->setFixedWidth(scaled(150));
    StyleLookup::useStyledDelegate(m_driver);
    driverBlock->addWidget(m_driverLabel);
    driverBlock->addStretch();
    driverBlock->addWidget(m_driver);
    outer->addLayout(driverBlock, 0);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("VLine"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    outer->addWidget(line, 1);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(scaled(5), scaled(5), scaled(5), scaled(5));
    grid->setSpacing(scaled(10));
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    auto field = [this](int maximum) {
        auto *edit = new QKvlIntEdit(this);
        edit->setRange(0, maximum);
        return edit;
    };
    const QString ns = QStringLiteral(" (ns)");
    m_baudrateLabel = new QLabel(profileTr("Baudrate"), this);
    m_baudrate = field(50000000);
    m_bit0HighLabel = new QLabel(profileTr("0L High time") + ns, this);
    m_bit0High = field(500000);
    m_bit1HighLabel = new QLabel(profileTr("1L High time") + ns, this);
    m_bit1High = field(500000);
    m_bitTimeLabel = new QLabel(profileTr("Overall bit time") + ns, this);
    m_bitTime = field(100000);
    // The field holds nanoseconds like the other timings, and says so.
    m_resetTimeLabel = new QLabel(profileTr("Reset time") + ns, this);
    m_resetTime = field(1000000);
    // The baud rate and the first bit timing share row 0 of the grid. They don't collide because
    // refresh shows one of the two and hides the other.
    grid->addWidget(m_baudrateLabel, 0, 0);
    grid->addWidget(m_baudrate, 0, 1);
    grid->addWidget(m_bit0HighLabel, 0, 0);
    grid->addWidget(m_bit0High, 0, 1);
    grid->addWidget(m_bit1HighLabel, 1, 0);
    grid->addWidget(m_bit1High, 1, 1);
    grid->addWidget(m_bitTimeLabel, 2, 0);
    grid->addWidget(m_bitTime, 2, 1);
    grid->addWidget(m_resetTimeLabel, 3, 0);
    grid->addWidget(m_resetTime, 3, 1);
    right->addLayout(grid);
    right->addStretch();
    outer->addLayout(right, 1);

    if (CLedPixelProfileManager *manager = CLedPixelProfileManager::instance()) {
        // One pass per protocol puts the timed profiles (0) before the clocked ones (1), each
        // group in the manager's order. The item data holds the profile's index in the manager,
        // since the list position can differ: with protocols 1, 0 at indexes 0, 1, the first entry
        // carries 1.
        for (int protocol : {0, 1}) {
            for (int i = 0; i < manager->builtinProfileCount(); ++i) {
                const CSpiDriverProfile &profile = manager->builtinProfile(i);
                if (profile.protocol == protocol)
                    m_driver->addItem(profile.name, i);
            }
        }
    }
}

void QLedPixelProfileWidget::setUniverse(int bus)
{
    // A negative bus is stored as well, but refresh then returns early, so the controls and
    // m_assignment keep what they last showed.
    m_bus = bus;
    refresh();
}

void QLedPixelProfileWidget::OnUpdateView()
{
    // An edit's redo and undo lead here, so the controls follow the manager in both directions.
    refresh();
}

void QLedPixelProfileWidget::refresh()
{
    CLedPixelProfileManager *manager = CLedPixelProfileManager::instance();
    if (m_bus < 0 || !manager)
        return;
    // Handlers copy the whole assignment, so the bus must be set in it along with the profile.
    m_assignment.bus = m_bus;
    // Shown, not assigned: looking at a bus adds nothing to the project.
    m_assignment.profile = manager->profileOf(m_bus);
    // Setting values below would otherwise run the handlers and push a command for each value
    // merely shown. This comes after the early return above, which therefore leaves existing
    // connections in place.
    disconnectControls();
    const CSpiDriverProfile &profile = m_assignment.profile;
    const bool clocked = profile.protocol != 0;
    m_baudrateLabel->setVisible(clocked);
    m_baudrate->setVisible(clocked);
    for (QWidget *w : QList<QWidget *>{m_bit0HighLabel, m_bit0High, m_bit1HighLabel, m_bit1High, m_bitTimeLabel,
                                       m_bitTime, m_resetTimeLabel, m_resetTime})
        w->setVisible(!clocked);
    // An edited profile keeps the name of the driver it came from: that
    // entry shows, also in an editor opened after the edit (else the list
    // would show its first driver, and choosing it would change nothing).
    int builtin = manager->findBuiltinProfile(profile, true);
    if (builtin < 0)
        builtin = manager->findBuiltinProfileByName(profile.name);
    // If neither the values nor the name match a built-in profile, the list keeps its previous
    // entry.
    if (builtin >= 0) {
        const int entry = m_driver->findData(builtin, Qt::UserRole, Qt::MatchExactly);
        if (entry >= 0)
            m_driver->setCurrentIndex(entry);
    }
    // The profile holds unsigned 32-bit values and the fields take int: 3000000000 becomes
    // 2147483647 here instead of turning negative.
    auto clamp = [](quint32 v) { return int(qMin<quint32>(v, quint32(std::numeric_limits<int>::max()))); };
    // Only the visible fields are written. The hidden ones may hold values of an earlier profile,
    // which do no harm because a field is pushed on its own and not read together with the others.
    if (clocked) {
        m_baudrate->setValue(clamp(profile.baudRate));
    } else {
        m_bit0High->setValue(clamp(profile.bit0HighTime));
        m_bit1High->setValue(clamp(profile.bit1HighTime));
        m_bitTime->setValue(clamp(profile.bitTime));
        m_resetTime->setValue(clamp(profile.resetTime));
    }
    connectControls();
    update();
}

void QLedPixelProfileWidget::connectControls()
{
    // Qt doesn't merge repeated connections: calling this twice without disconnectControls in
    // between would push two commands per change. A new control needs an entry in both methods.
    connect(m_driver, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QLedPixelProfileWidget::onDriverIndexChanged);
    connect(m_baudrate, &QKvlIntEdit::valueChanged, this, &QLedPixelProfileWidget::onBaudrateValueChanged);
    connect(m_bit0High, &QKvlIntEdit::valueChanged, this, &QLedPixelProfileWidget::on0LHTimeValueChanged);
    connect(m_bit1High, &QKvlIntEdit::valueChanged, this, &QLedPixelProfileWidget::on1LHTimeValueChanged);
    connect(m_bitTime, &QKvlIntEdit::valueChanged, this, &QLedPixelProfileWidget::onTimeValueChanged);
    connect(m_resetTime, &QKvlIntEdit::valueChanged, this, &QLedPixelProfileWidget::onResetTimeValueChanged);
}

void QLedPixelProfileWidget::disconnectControls()
{
    // Null for signal and slot cuts every connection from the control to this widget, and leaves
    // those to other receivers alone.
    for (QObject *control : QList<QObject *>{m_driver, m_baudrate, m_bit0High, m_bit1High, m_bitTime, m_resetTime})
        disconnect(control, nullptr, this, nullptr);
}

void QLedPixelProfileWidget::push(const CLedPixelProfileAssignment &assignment)
{
    auto *command = new EditLedPixelUniverseProfileCommand(m_bus, assignment, nullptr, this);
    // The plan view is connected before the command is handed over, so that the first redo can
    // refresh it too. m_planView is a QPointer and turns null once the view is destroyed.
    if (m_planView)
        connectUpdateView(command, m_planView);
    pushUndoCommand(command);
}

void QLedPixelProfileWidget::pushField(quint32 CSpiDriverProfile::*field, int value)
{
    // Working on a copy keeps the other profile fields, among them the name by which refresh finds
    // the driver entry after an edit. A negative value is stored as 0, since converting it
    // directly to unsigned would give a huge number.
    CLedPixelProfileAssignment copy = m_assignment;
    copy.profile.*field = quint32(qMax(0, value));
    push(copy);
}

void QLedPixelProfileWidget::onDriverIndexChanged(int index)
{
    CLedPixelProfileManager *manager = CLedPixelProfileManager::instance();
    bool ok = false;
    const int builtin = m_driver->itemData(index, Qt::UserRole).toInt(&ok);
    // An emptied selection arrives as index -1; its item data is invalid, ok becomes false and
    // nothing is pushed.
    if (!manager || !ok || builtin < 0 || builtin >= manager->builtinProfileCount())
        return;
    CLedPixelProfileAssignment copy = m_assignment;
    // Choosing a driver replaces the whole profile, so earlier edits of its timings or baud rate
    // are dropped from the new assignment.
    copy.profile = manager->builtinProfile(builtin);
    push(copy);
}

void QLedPixelProfileWidget::onBaudrateValueChanged(int value)
{
    // This handler and the four below differ only in the profile member they name; each edit
    // changes that one value and is its own command.
    pushField(&CSpiDriverProfile::baudRate, value);
}

void QLedPixelProfileWidget::on0LHTimeValueChanged(int value)
{
    pushField(&CSpiDriverProfile::bit0HighTime, value);
}

void QLedPixelProfileWidget::on1LHTimeValueChanged(int value)
{
    pushField(&CSpiDriverProfile::bit1HighTime, value);
}

void QLedPixelProfileWidget::onTimeValueChanged(int value)
{
    // The overall bit time is stored as entered; the two high times aren't adjusted to it.
    pushField(&CSpiDriverProfile::bitTime, value);
}

void QLedPixelProfileWidget::onResetTimeValueChanged(int value)
{
    pushField(&CSpiDriverProfile::resetTime, value);
}
