#pragma once

#include "QKvlWidgetHost.h"

// Makes the colour control dialog the dialog of the widget kit's colour
// swatches. It stands in front of the host installed before it and hands
// every other question on to that host.
class QDialogControlColorHost : public QKvlWidgetHost
{
public:
    // next: the host answering everything else (not owned; null: the kit's
    // defaults).
    explicit QDialogControlColorHost(QKvlWidgetHost *next);
    ~QDialogControlColorHost() override;

    std::unique_ptr<QSettings> settings() const override;
    QWidget *mainWindow() const override;
    QWidget *mainView() const override;
    QDialogColorEditBase *createColorDialog(QWidget *parent, QDialogButtonBox::StandardButtons buttons, int mode,
                                            bool palette) const override;

    // Installs a process-wide host in front of the current one (once).
    static void install();

private:
    QKvlWidgetHost *m_next;
};
