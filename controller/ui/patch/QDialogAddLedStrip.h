#pragma once

#include "QDialogAddLightWithType.h"

// Adds one LED strip of a type: its dots share one universe (512 DMX
// channels) or one pixel bus (1536 channels).
class QDialogAddLedStrip : public QDialogAddLightWithType
{
    Q_OBJECT
public:
    // patchKind 0: DMX; any other: LED pixel.
    explicit QDialogAddLedStrip(int patchKind, QWidget *parent = nullptr);

    void updateControls() override;
    void setCurrentFixture(const QString &name, int index, CFXLFixture *fixture);
    int channelLimit() const { return m_limit; }

public slots:
    void accept() override;

private:
    int m_limit;
};
