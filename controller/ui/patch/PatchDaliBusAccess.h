#pragma once

#include "QDaliBusAccess.h"

#include <QPointer>

class HardwareOutputManager;

// The hardware side of "Read BUS configuration" for the widget kit's bus
// dialog: the connected devices of the output manager with their DALI
// lines, its message channel and its bus-refresh signal.
class PatchDaliBusAccess : public QDaliBusAccess
{
public:
    explicit PatchDaliBusAccess(HardwareOutputManager *manager, QObject *parent = nullptr);

    int deviceCount() const override;
    Device deviceAt(int index) const override;
    // Refuses a device that is not open, has no DALI interface or no such
    // line. Querying the gears of a line needs the DALI commands of the
    // controller's DALI layer; until it is there an accepted reading ends at
    // once with a failure that says so.
    ReadStart startReading(int device, int universe, int targetBus) override;
    void showMessage(const QString &title, const QString &text) override;
    // Success is told in the program's own information box, not as a warning.
    void showInformation(const QString &title, const QString &text) override;

private:
    QPointer<HardwareOutputManager> m_manager;
};
