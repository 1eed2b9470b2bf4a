#pragma once

#include "QWidgetProperties.h"

#include <QTime>

class CTimeLineBlockArchi;
struct CTimeLineBlockParams;
class QDoubleSpinBox;
class QImageButton;
class QKvlTimeEdit;
class QLineEdit;
class QWidgetPropertiesListItem;
class QWidgetPropertiesView;

// The block panel of the "General" tab: name, duration, start and end
// time, fades, crossfade, automatic loop, loop number and static flag. The
// rows depend on the rack type and on the scene kind; every change is one
// undo step.
class QWidgetPropertiesBlock : public QWidgetProperties
{
    Q_OBJECT
public:
    enum Row { NameRow, DurationRow, StartRow, EndRow, FadeInRow, FadeOutRow, LoopNumberRow, AutoLoopRow,
               StaticRow, CrossfadeRow };

    QWidgetPropertiesBlock(CTimeLineBlockArchi *block, QWidgetPropertiesView *dock);

    CTimeLineBlockArchi *shownObject() const { return m_block; }
    // Whether the row is built for a block of that rack type in a scene of
    // that kind.
    static bool hasRow(int row, int rackType, int sceneKind);

    QLineEdit *nameEdit() const { return m_name; }
    QKvlTimeEdit *durationEdit() const { return m_duration; }
    QKvlTimeEdit *startEdit() const { return m_start; }
    QKvlTimeEdit *endEdit() const { return m_end; }
    QKvlTimeEdit *fadeInEdit() const { return m_fadeIn; }
    QKvlTimeEdit *fadeOutEdit() const { return m_fadeOut; }
    QDoubleSpinBox *loopNumberEdit() const { return m_loopNumber; }
    QImageButton *autoLoopButton() const { return m_autoLoop; }
    QImageButton *staticButton() const { return m_static; }
    QImageButton *crossfadeButton() const { return m_crossfade; }
    QWidgetPropertiesListItem *loopNumberRow() const { return m_loopNumberRow; }

    QString title() const override { return QStringLiteral("Block"); }
    void disconnectEditors() override;
    void updateProperties() override;
    bool isEmpty() const override { return !m_block; }

public slots:
    void onNameEdited();
    void onDurationEdited(QTime time);
    void onStartTimeEdited(QTime time);
    void onEndTimeEdited(QTime time);
    void onFadeInTimeEdited(QTime time);
    void onFadeOutTimeEdited(QTime time);
    void onLoopNumberEdited(double value);
    void onCustomLoopStateEdited();
    void onStaticStateEdited();
    void onFadeLinkStateEdited();

private:
    void connectEditors();
    bool checkBlock();
    QImageButton *makeCheckButton();
    QKvlTimeEdit *makeTimeEdit();
    // Reads the block's record, lets change() alter the new one, and pushes
    // one block command when compare() says it changed.
    template <class Change>
    void editBlock(QWidget *editor, Change change, bool alwaysRecord, const QList<QObject *> &extraViews);

    QWidgetPropertiesView *m_dock;
    CTimeLineBlockArchi *m_block;
    QLineEdit *m_name = nullptr;
    QKvlTimeEdit *m_duration = nullptr;
    QKvlTimeEdit *m_start = nullptr;
    QKvlTimeEdit *m_end = nullptr;
    QKvlTimeEdit *m_fadeIn = nullptr;
    QKvlTimeEdit *m_fadeOut = nullptr;
    QDoubleSpinBox *m_loopNumber = nullptr;
    QImageButton *m_autoLoop = nullptr;
    QImageButton *m_static = nullptr;
    QImageButton *m_crossfade = nullptr;
    QWidgetPropertiesListItem *m_loopNumberRow = nullptr;
};
