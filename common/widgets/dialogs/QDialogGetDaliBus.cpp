/*
 * Offers the DALI lines found through QDaliBusAccess and runs one reading for the chosen line. OK
 * does not close the dialog at once: accept raises the overlay, starts the reading and returns,
 * and the daliBusRefreshed signal later closes it through onDaliRefreshFinished. m_reading spans
 * that time, guarding against a second start and against refreshes that belong to others. The
 * access object is held in a QPointer and checked before use, as it may vanish while the dialog is
 * open.
 */
#include "QDialogGetDaliBus.h"

#include <QCoreApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "QBusyIndicator.h"
#include "QKvlComboBox.h"
#include "QKvlStyle.h"
#include "WidgetKit.h"

namespace {
// Compared with the kind of a device; the second constant is compared with the first number of
// each universe pair.
constexpr int getDaliBusControllerKind = 0;
constexpr int getDaliBusDaliOutput = 4;
} // namespace

QDialogGetDaliBus::QDialogGetDaliBus(QWidget *parent, int targetBus, QDaliBusAccess *access)
    : QDialogBorderless(parent, QDialogButtonBox::Ok | QDialogButtonBox::Cancel)
    , m_targetBus(targetBus)
    , m_access(access)
{
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setContentsMargins(0, 0, 0, 0);
    const int m = int(QKvlStyle::scaledValue(5));
    m_layout = new QVBoxLayout;
    m_layout->setContentsMargins(m, m, m, m);
    m_layout->setSpacing(m);
    m_label = new QLabel(kvlTr("Dali Bus"), this);
    m_lineList = new QKvlComboBox(this);
    m_lineList->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_layout->addWidget(m_label);
    m_layout->addWidget(m_lineList);
    setContentLayout(m_layout);
    m_busy = new QBusyIndicator(this);
    m_busy->hide();
    fillLines();
    if (m_access)
        connect(m_access.data(), &QDaliBusAccess::daliBusRefreshed, this, &QDialogGetDaliBus::onDaliRefreshFinished);
}

void QDialogGetDaliBus::fillLines()
{
    m_lines.clear();
    m_lineList->clear();
    // The placeholder takes index 0, so combo entry n belongs to m_lines[n - 1]. selectedLine
    // relies on this, and both lists must grow together.
    m_lineList->addItem(QStringLiteral("-"));
    if (!m_access)
        return;
    const int devices = m_access->deviceCount();
    for (int d = 0; d < devices; ++d) {
        const QDaliBusAccess::Device device = m_access->deviceAt(d);
        if (device.kind != getDaliBusControllerKind || !device.active || device.universes.isEmpty())
            continue;
        for (int u = 0; u < device.universes.size(); ++u) {
            if (device.universes.at(u).first != getDaliBusDaliOutput)
                continue;
            // Stores positions, not numbers shown to the user. If device 0 has universes of types
            // 4, 2 and 4, the pairs are (0, 0) and (0, 2), and combo entry 2 leads to (0, 2). The
            // label counts from one, so a stored number 0 reads as 1.
            m_lines.append(qMakePair(d, u));
            m_lineList->addItem(QStringLiteral("%1 (%2): %3 %4")
                                    .arg(device.name, device.serial, kvlTr("Dali BUS"))
                                    .arg(device.universes.at(u).second + 1));
        }
    }
}

QPair<int, int> QDialogGetDaliBus::selectedLine() const
{
    const int entry = m_lineList->currentIndex() - 1;
    if (entry < 0 || entry >= m_lines.size())
        return qMakePair(-1, -1);
    return m_lines.at(entry);
}

void QDialogGetDaliBus::report(const QString &title, const QString &text)
{
    if (m_access)
        m_access->showMessage(title, text);
}

void QDialogGetDaliBus::accept()
{
    // A second Ok while the overlay is up (events are processed to show it)
    // must not start another reading.
    if (m_reading)
        return;
    const QPair<int, int> line = selectedLine();
    // OK on the placeholder, or without an access object, ends like Cancel, so the caller does not
    // see an accepted dialog.
    if (line.first < 0 || !m_access) {
        QDialog::reject();
        return;
    }
    // Set before events are processed and before the reading starts, so a refresh arriving during
    // either is recognised.
    m_reading = true;
    m_busy->setGeometry(rect());
    m_busy->start(kvlTr("Reading Dali BUS") + QStringLiteral("..."));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Processing events may have destroyed the access object, so the check made above no longer
    // holds.
    if (!m_access) {
        m_reading = false;
        m_busy->stop();
        return;
    }
    // A negative target bus is read into bus 0. When the reading has started, the overlay stays up
    // and the dialog remains open.
    const QDaliBusAccess::ReadStart started = m_access->startReading(line.first, line.second, qMax(0, m_targetBus));
    if (started == QDaliBusAccess::ReadStarted)
        return;
    // No reading runs, so no refresh will come: take the overlay away, say
    // why and let the user try another line.
    m_reading = false;
    m_busy->stop();
    m_busy->hide();
    switch (started) {
    case QDaliBusAccess::NoDaliInterface:
        report(kvlTr("Error"), kvlTr("The device has no Dali interface"));
        break;
    case QDaliBusAccess::LineMissing:
        report(kvlTr("Error"), kvlTr("The device has no such Dali line"));
        break;
    default:
        report(kvlTr("Error"), kvlTr("Unable to open device"));
        break;
    }
}

void QDialogGetDaliBus::reject()
{
    // Clearing the flag makes a refresh that arrives after Cancel go by without a message or a
    // second closing.
    m_reading = false;
    QDialog::reject();
}

void QDialogGetDaliBus::onDaliRefreshFinished(int, bool success, const QString &error)
{
    // Only the reading this dialog started ends it.
    if (!m_reading)
        return;
    m_reading = false;
    if (success && m_access)
        m_access->showInformation(kvlTr("Reading Dali BUS"), kvlTr("Update successful."));
    else if (success)
        report(kvlTr("Reading Dali BUS"), kvlTr("Update successful."));
    else
        report(kvlTr("Reading Dali BUS"), kvlTr("Update failed with error") + QStringLiteral(":\n") + error);
    // Calls the base directly, because this class's own accept would start another reading now
    // that the flag is clear. A failed reading closes the dialog as accepted too, so the result
    // code does not tell success.
    QDialog::accept();
}

void QDialogGetDaliBus::resizeEvent(QResizeEvent *)
{
    // The overlay is in no layout, so its size must follow the dialog by hand.
    m_busy->setGeometry(rect());
    m_busy->move(0, 0);
}
