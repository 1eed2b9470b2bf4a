/*
 * Declares the panel that shows one timeline cue and edits it through undo commands, with editors
 * that exist only if the cue was accepted.
 */
#pragma once

#include "KVLTime.h"
#include "QKvlColor.h"
#include "QWidgetProperties.h"

#include <QTime>

class CTimeLineCue;
class QButtonColor;
class QKvlTimeEdit;
class QLineEdit;
class QWidgetPropertiesView;

// The cue panel: name, colour and time of a timeline cue, each change one
// "Edit cue" step carrying all three values.
class QWidgetPropertiesCue : public QWidgetProperties
{
    Q_OBJECT
public:
    QWidgetPropertiesCue(CTimeLineCue *cue, QWidgetPropertiesView *dock);

    CTimeLineCue *shownObject() const { return m_cue; }
    QLineEdit *nameEdit() const { return m_name; }
    QButtonColor *colorButton() const { return m_color; }
    QKvlTimeEdit *timeEdit() const { return m_time; }

    QString title() const override { return QStringLiteral("Cue"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override { return !m_cue; }

public slots:
    void onNameEdited();
    void onPickerColorChanged(QKvlColor color);
    void onStartTimeEdited(QTime time);

private:
    void connectEditors();
    // Forgets the cue once the show no longer contains it; the slots and the refresh call it
    // before they use the cue.
    bool checkCue();
    void push(const QString &name, const KVLTime &time, const QColor &color);

    QWidgetPropertiesView *m_dock;
    // Not owned. It becomes null when the cue is gone, and isEmpty then returns true.
    CTimeLineCue *m_cue;
    // Null when the constructor refused the cue, which tells the other methods that there are no
    // editors.
    QLineEdit *m_name = nullptr;
    QButtonColor *m_color = nullptr;
    QKvlTimeEdit *m_time = nullptr;
};
