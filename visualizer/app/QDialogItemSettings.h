#pragma once

#include "KVLTime.h"
#include "QDialogBorderless.h"

class QTimeEditor;

// The fade and hold times of the chosen stops of a camera tour.
class QDialogItemSettings : public QDialogBorderless
{
    Q_OBJECT

public:
    QDialogItemSettings(const KVLTime &fade, const KVLTime &hold);

    KVLTime fadeTime() const { return m_fadeTime; }
    KVLTime holdTime() const { return m_holdTime; }
    QTimeEditor *fadeEditor() const { return m_fade; }
    QTimeEditor *holdEditor() const { return m_hold; }

    void accept() override;

private:
    QTimeEditor *m_fade = nullptr;
    QTimeEditor *m_hold = nullptr;
    KVLTime m_fadeTime;
    KVLTime m_holdTime;
};
